/*
 * Defines the suite pointers, with the C linkage their declarations have. They start null and are
 * filled and cleared through the row addresses in the suite tables.
 */
#include "base/Suites.h"

extern "C" {
// Has no table row: the other suites are acquired through it.
SPBasicSuite* sSPBasic = nullptr;

// This group follows the rows of BasicSuiteTable.
SPAccessSuite* sSPAccess = nullptr;
SPPluginsSuite* sSPPlugins = nullptr;
AINotifierSuite* sAINotifier = nullptr;
AIContextSuite* sAIContext = nullptr;
AIUserSuite* sAIUser = nullptr;
AIFilePathSuite* sAIFilePath = nullptr;
AIFoldersSuite* sAIFolders = nullptr;

// This group follows the suite rows of ListedSuiteTable.
SPBlocksSuite* sSPBlocks = nullptr;
AIMenuSuite* sAIMenu = nullptr;
AIUnicodeStringSuite* sAIUnicodeString = nullptr;
AIDocumentSuite* sAIDocument = nullptr;
AIFileFormatSuite* sAIFileFormat = nullptr;
AILayerSuite* sAILayer = nullptr;
AIArtSuite* sAIArt = nullptr;
AIArtSetSuite* sAIArtSet = nullptr;
AISwatchListSuite* sAISwatchList = nullptr;
AICustomColorSuite* sAICustomColor = nullptr;
AIPathStyleSuite* sAIPathStyle = nullptr;
AIPreferenceSuite* sAIPreference = nullptr;
AIArtboardSuite* sAIArtboard = nullptr;
AIRealMathSuite* sAIRealMath = nullptr;
AIStringFormatUtilsSuite* sAIStringFormatUtils = nullptr;
AIRuntimeSuite* sAIRuntime = nullptr;
AIDocumentListSuite* sAIDocumentList = nullptr;
AIDocumentViewSuite* sAIDocumentView = nullptr;
AIAssertionSuite* sAIAssertion = nullptr;
}
