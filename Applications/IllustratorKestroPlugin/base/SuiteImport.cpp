/*
 * Ties each host suite to its global pointer in two constant tables and walks such rows to acquire
 * or release the suites. The tables never change: whether a suite is held is read back from the
 * global pointer itself, so null there means not held. Every walk ends in AcquireRow or
 * ReleaseRow, which call the host through sSPBasic, so that pointer must be set before any walk
 * that reaches the host.
 */
#include "base/SuiteImport.h"

#include <cstring>

#include "base/Suites.h"

// No terminator row here, so this table must not go to CountRows or ReleaseOptionalRows, which
// look for a null name.
constinit const std::array<SuiteImport, 7> BasicSuiteTable = {{
    ImportSuite(kSPAccessSuite, kSPAccessSuiteVersion, &sSPAccess),
    ImportSuite(kSPPluginsSuite, kSPPluginsSuiteVersion, &sSPPlugins),
    ImportSuite(kAINotifierSuite, kAINotifierSuiteVersion, &sAINotifier),
    ImportSuite(kAIContextSuite, kAIContextSuiteVersion, &sAIContext),
    ImportSuite(kAIUserSuite, kAIUserSuiteVersion, &sAIUser),
    ImportSuite(kAIFilePathSuite, kAIFilePathSuiteVersion, &sAIFilePath),
    ImportSuite(kAIFoldersSuite, kAIFoldersSuiteVersion, &sAIFolders),
}};

// Nineteen suites and a terminator. Its version is 0, not kOptionalSuitesMarker, so no optional
// rows follow.
constinit const std::array<SuiteImport, 20> ListedSuiteTable = {{
    ImportSuite(kSPBlocksSuite, kSPBlocksSuiteVersion, &sSPBlocks),
    ImportSuite(kAIMenuSuite, kAIMenuSuiteVersion, &sAIMenu),
    ImportSuite(kAIUnicodeStringSuite, kAIUnicodeStringSuiteVersion, &sAIUnicodeString),
    ImportSuite(kAIDocumentSuite, kAIDocumentSuiteVersion, &sAIDocument),
    ImportSuite(kAIFileFormatSuite, kAIFileFormatSuiteVersion, &sAIFileFormat),
    ImportSuite(kAILayerSuite, kAILayerSuiteVersion, &sAILayer),
    ImportSuite(kAIArtSuite, kAIArtSuiteVersion, &sAIArt),
    ImportSuite(kAIArtSetSuite, kAIArtSetSuiteVersion, &sAIArtSet),
    ImportSuite(kAISwatchListSuite, kAISwatchListSuiteVersion, &sAISwatchList),
    ImportSuite(kAICustomColorSuite, kAICustomColorSuiteVersion, &sAICustomColor),
    ImportSuite(kAIPathStyleSuite, kAIPathStyleSuiteVersion, &sAIPathStyle),
    ImportSuite(kAIPreferenceSuite, kAIPreferenceSuiteVersion, &sAIPreference),
    ImportSuite(kAIArtboardSuite, kAIArtboardSuiteVersion, &sAIArtboard),
    ImportSuite(kAIRealMathSuite, kAIRealMathSuiteVersion, &sAIRealMath),
    ImportSuite(kAIStringFormatUtilsSuite, kAIStringFormatUtilsSuiteVersion, &sAIStringFormatUtils),
    ImportSuite(kAIRuntimeSuite, kAIRuntimeSuiteVersion, &sAIRuntime),
    ImportSuite(kAIDocumentListSuite, kAIDocumentListSuiteVersion, &sAIDocumentList),
    ImportSuite(kAIDocumentViewSuite, kAIDocumentViewSuiteVersion, &sAIDocumentView),
    ImportSuite(kAIAssertionSuite, kAIAssertionSuiteVersion, &sAIAssertion),
    {nullptr, 0, nullptr},
}};

namespace {

// The globals are typed suite pointers; they are read and written as bytes so that a typed pointer
// is never accessed through a `const void*` lvalue.
static_assert(sizeof(SPAccessSuite*) == sizeof(const void*));

void StoreSuite(const SuiteImport& row, const void* suite) noexcept
{
    // Copies the pointer's own bytes, not what it points to; row.global must not be null here.
    std::memcpy(row.global, &suite, sizeof suite);
}

// A failed acquisition also writes null, so the global never keeps an older pointer.
SPErr AcquireRow(const SuiteImport& row) noexcept
{
    const void* suite = nullptr;
    SPErr result = sSPBasic->AcquireSuite(row.name, row.version, &suite);
    StoreSuite(row, result == kNoErr ? suite : nullptr);
    return result;
}

SPErr ReleaseRow(const SuiteImport& row) noexcept
{
    // The global is cleared even when the host reports a failure, so a repeated walk does not
    // release this row again.
    SPErr result = sSPBasic->ReleaseSuite(row.name, row.version);
    StoreSuite(row, nullptr);
    return result;
}

} // namespace

const void* HeldSuite(const SuiteImport& row) noexcept
{
    const void* suite = nullptr;
    // A terminator row has no global and so counts as not held, which lets ReleaseRows pass over
    // it.
    if (row.global != nullptr) {
        std::memcpy(&suite, row.global, sizeof suite);
    }
    return suite;
}

ai_uint16 CountRows(const SuiteImport* rows) noexcept
{
    ai_uint16 count = 0;
    // For ListedSuiteTable this stops at the twentieth row and gives 19.
    while (rows[count].name != nullptr) {
        ++count;
    }
    return count;
}

SPErr AcquireRows(std::span<const SuiteImport> rows) noexcept
{
    for (const SuiteImport& row : rows) {
        // Skips a terminator inside the span, whose null name must not reach the host.
        if (row.global == nullptr) {
            continue;
        }
        // Unlike AcquireOptionalRows, this does not check whether the suite is already held.
        if (SPErr result = AcquireRow(row); result != kNoErr) {
            return result;
        }
    }
    return kNoErr;
}

SPErr ReleaseRows(std::span<const SuiteImport> rows) noexcept
{
    for (const SuiteImport& row : rows) {
        if (HeldSuite(row) == nullptr) {
            continue;
        }
        // The failed row is already cleared, so calling again goes on with the rows after it.
        if (SPErr result = ReleaseRow(row); result != kNoErr) {
            return result;
        }
    }
    return kNoErr;
}

void AcquireOptionalRows(std::span<const SuiteImport> rows, ai_uint16& acquired) noexcept
{
    for (const SuiteImport& row : rows) {
        if (row.global == nullptr) {
            return;
        }
        // Passing over held rows keeps a repeated call from counting a suite twice.
        if (HeldSuite(row) == nullptr && AcquireRow(row) == kNoErr) {
            ++acquired;
        }
    }
}

SPErr ReleaseOptionalRows(const SuiteImport* rows, ai_uint16& acquired) noexcept
{
    for (const SuiteImport* row = rows; acquired > 0 && row->name != nullptr; ++row) {
        SPErr result = HeldSuite(*row) != nullptr ? ReleaseRow(*row) : kNoErr;
        // Counted down before the result is checked, because ReleaseRow has cleared the pointer
        // even on failure.
        --acquired;
        if (result != kNoErr) {
            return result;
        }
    }
    return kNoErr;
}
