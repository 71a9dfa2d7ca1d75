/*
 * Gathers the suite tables defined in the separate suite files into one list, where each entry
 * ties a suite name and version to the address of its table. A suite that is defined but not
 * entered here is absent from what ServedSuites returns. The basic suite is declared beside the
 * others but is not in the list.
 */
#include "suites/SuiteTables.h"

#include <array>

namespace sim {

std::span<const ServedSuite> ServedSuites()
{
    // The list is static because the returned span only points into it. Entries hold table
    // addresses, not contents, so the list stays right even if it is built before a table's own
    // initialiser has run. The size must follow the entries: one too many does not compile, while
    // one too few leaves a trailing entry with a null name and table.
    static const std::array<ServedSuite, 26> served = {{
        {kSPAccessSuite, kSPAccessSuiteVersion, &gAccessSuite},
        {kSPPluginsSuite, kSPPluginsSuiteVersion, &gPluginsSuite},
        {kAINotifierSuite, kAINotifierSuiteVersion, &gNotifierSuite},
        {kAIContextSuite, kAIContextSuiteVersion, &gContextSuite},
        {kAIUserSuite, kAIUserSuiteVersion, &gUserSuite},
        {kAIFilePathSuite, kAIFilePathSuiteVersion, &gFilePathSuite},
        {kAIFoldersSuite, kAIFoldersSuiteVersion, &gFoldersSuite},
        {kSPBlocksSuite, kSPBlocksSuiteVersion, &gBlocksSuite},
        {kAIMenuSuite, kAIMenuSuiteVersion, &gMenuSuite},
        {kAIUnicodeStringSuite, kAIUnicodeStringSuiteVersion, &gUnicodeStringSuite},
        {kAIDocumentSuite, kAIDocumentSuiteVersion, &gDocumentSuite},
        {kAIFileFormatSuite, kAIFileFormatSuiteVersion, &gFileFormatSuite},
        {kAILayerSuite, kAILayerSuiteVersion, &gLayerSuite},
        {kAIArtSuite, kAIArtSuiteVersion, &gArtSuite},
        {kAIArtSetSuite, kAIArtSetSuiteVersion, &gArtSetSuite},
        {kAISwatchListSuite, kAISwatchListSuiteVersion, &gSwatchListSuite},
        {kAICustomColorSuite, kAICustomColorSuiteVersion, &gCustomColorSuite},
        {kAIPathStyleSuite, kAIPathStyleSuiteVersion, &gPathStyleSuite},
        {kAIPreferenceSuite, kAIPreferenceSuiteVersion, &gPreferenceSuite},
        {kAIArtboardSuite, kAIArtboardSuiteVersion, &gArtboardSuite},
        {kAIRealMathSuite, kAIRealMathSuiteVersion, &gRealMathSuite},
        {kAIStringFormatUtilsSuite, kAIStringFormatUtilsSuiteVersion, &gStringFormatUtilsSuite},
        {kAIRuntimeSuite, kAIRuntimeSuiteVersion, &gRuntimeSuite},
        {kAIDocumentListSuite, kAIDocumentListSuiteVersion, &gDocumentListSuite},
        {kAIDocumentViewSuite, kAIDocumentViewSuiteVersion, &gDocumentViewSuite},
        {kAIAssertionSuite, kAIAssertionSuiteVersion, &gAssertionSuite},
    }};
    return served;
}

} // namespace sim
