#include "shell/SuiteAcquirer.h"

#include "base/SuiteImport.h"

ai_uint16 SuiteAcquirer::useCount = 0;

namespace {

const SuiteImport& ListedTerminator()
{
    return ListedSuiteTable[CountRows(ListedSuiteTable.data())];
}

// The rows after the terminator, when the terminator announces optional suites; else null.
const SuiteImport* OptionalRows()
{
    const SuiteImport& terminator = ListedTerminator();
    return terminator.version == kOptionalSuitesMarker ? &terminator + 1 : nullptr;
}

std::span<const SuiteImport> ListedRows()
{
    return {ListedSuiteTable.data(), CountRows(ListedSuiteTable.data())};
}

} // namespace

SuiteAcquirer::SuiteAcquirer() noexcept : error(0), optionalCount(0), listedCount(0), optionalAcquired(0)
{
    error = AcquireSuites();
    listedCount = CountRows(ListedSuiteTable.data());
    if (const SuiteImport* optional = OptionalRows()) {
        optionalCount = CountRows(optional);
    }
    if (error == kNoErr) {
        AcquireOptionalSuites();
    }
}

SuiteAcquirer::~SuiteAcquirer()
{
    ReleaseSuites();
}

ASErr SuiteAcquirer::AcquireSuites() noexcept
{
    if (useCount != 0) {
        ++useCount;
        return kNoErr;
    }
    if (ASErr result = AcquireRows(BasicSuiteTable); result != kNoErr) {
        return result;
    }
    if (ASErr result = AcquireRows(ListedRows()); result != kNoErr) {
        return result;
    }
    ++useCount;
    return kNoErr;
}

ASErr SuiteAcquirer::ReleaseSuites() noexcept
{
    // A holder whose acquisition failed never counted itself; the count must not wrap around, or
    // the suites it did acquire would look shared and stay held for good.
    if (useCount > 0) {
        --useCount;
    }
    if (useCount > 0) {
        return kNoErr;
    }
    if (ASErr result = ReleaseRows(BasicSuiteTable); result != kNoErr) {
        return result;
    }
    if (ASErr result = ReleaseRows(ListedRows()); result != kNoErr) {
        return result;
    }
    if (const SuiteImport* optional = OptionalRows(); optional != nullptr && optionalAcquired > 0) {
        return ReleaseOptionalRows(optional, optionalAcquired);
    }
    return kNoErr;
}

void SuiteAcquirer::AcquireOptionalSuites() noexcept
{
    if (optionalAcquired == optionalCount) {
        return;
    }
    AcquireOptionalRows({OptionalRows(), optionalCount}, optionalAcquired);
}
