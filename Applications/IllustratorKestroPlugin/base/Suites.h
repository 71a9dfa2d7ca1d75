// One global pointer per host suite, null while the suite is not held. They are filled by the
// suite acquisition at start-up and cleared at shut-down and unload; every subsystem calls the host
// through them. [main-thread], except where the Live Link worker is said to read them.
#pragma once

#include "AIDocumentSuites.h"
#include "AIShellSuites.h"
#include "SPSuites.h"

extern "C" {
// Refreshed from every message the host sends.
extern SPBasicSuite* sSPBasic;

extern SPAccessSuite* sSPAccess;
extern SPPluginsSuite* sSPPlugins;
extern AINotifierSuite* sAINotifier;
extern AIContextSuite* sAIContext;
extern AIUserSuite* sAIUser;
extern AIFilePathSuite* sAIFilePath;
extern AIFoldersSuite* sAIFolders;

extern SPBlocksSuite* sSPBlocks;
extern AIMenuSuite* sAIMenu;
extern AIUnicodeStringSuite* sAIUnicodeString;
extern AIDocumentSuite* sAIDocument;
extern AIFileFormatSuite* sAIFileFormat;
extern AILayerSuite* sAILayer;
extern AIArtSuite* sAIArt;
extern AIArtSetSuite* sAIArtSet;
extern AISwatchListSuite* sAISwatchList;
extern AICustomColorSuite* sAICustomColor;
extern AIPathStyleSuite* sAIPathStyle;
extern AIPreferenceSuite* sAIPreference;
extern AIArtboardSuite* sAIArtboard;
extern AIRealMathSuite* sAIRealMath;
extern AIStringFormatUtilsSuite* sAIStringFormatUtils;
extern AIRuntimeSuite* sAIRuntime;
extern AIDocumentListSuite* sAIDocumentList;
extern AIDocumentViewSuite* sAIDocumentView;
extern AIAssertionSuite* sAIAssertion;
}
