// The suite tables the host serves through its basic suite, one per suite file. The tables are
// shared by all hosts; their operations find the active host (ActiveHost.h).
#pragma once

#include <span>

#include "AIDocumentSuites.h"
#include "AIShellSuites.h"
#include "SPSuites.h"

namespace sim {

struct ServedSuite {
    const char* name;
    ai_int32 version;
    void* table;
};

// Every suite the host offers, by exact name and version.
std::span<const ServedSuite> ServedSuites();

extern SPBasicSuite gBasicSuite;
extern SPAccessSuite gAccessSuite;
extern SPPluginsSuite gPluginsSuite;
extern SPBlocksSuite gBlocksSuite;
extern AINotifierSuite gNotifierSuite;
extern AIContextSuite gContextSuite;
extern AIUserSuite gUserSuite;
extern AIFilePathSuite gFilePathSuite;
extern AIFoldersSuite gFoldersSuite;
extern AIMenuSuite gMenuSuite;
extern AIUnicodeStringSuite gUnicodeStringSuite;
extern AIPreferenceSuite gPreferenceSuite;
extern AIRuntimeSuite gRuntimeSuite;
extern AIStringFormatUtilsSuite gStringFormatUtilsSuite;
extern AIAssertionSuite gAssertionSuite;
extern AIDocumentSuite gDocumentSuite;
extern AIFileFormatSuite gFileFormatSuite;
extern AIDocumentListSuite gDocumentListSuite;
extern AIDocumentViewSuite gDocumentViewSuite;
extern AILayerSuite gLayerSuite;
extern AIArtSuite gArtSuite;
extern AIArtSetSuite gArtSetSuite;
extern AIPathStyleSuite gPathStyleSuite;
extern AISwatchListSuite gSwatchListSuite;
extern AICustomColorSuite gCustomColorSuite;
extern AIArtboardSuite gArtboardSuite;
extern AIRealMathSuite gRealMathSuite;

} // namespace sim
