// The 26 suites the plug-in acquires, in the order it asks the host for them: the seven basic
// suites, then the listed ones. Written out here rather than taken from the plug-in, so the tests
// check its tables instead of repeating them.
#pragma once

#include <string>
#include <vector>

inline const std::vector<std::string> kSuitesInOrder = {
    "SP Access Suite",        "SP Plug-ins Suite",
    "AI Notifier Suite",      "AI Context Suite",
    "AI User Suite",          "AI File Path Suite",
    "AI Folders Suite",       "SP Blocks Suite",
    "AI Menu Suite",          "AI Unicode String Suite",
    "AI Document Suite",      "AI File Format Suite",
    "AI Layer Suite",         "AI Art Suite",
    "AI Art Set Suite",       "AI Swatch List Suite",
    "AI Custom Color Suite",  "AI Path Style Suite",
    "AI Preference Suite",    "AI Artboard Suite",
    "AI Real Math Suite",     "AI String Format Utils Suite",
    "AI Runtime Suite",       "AI Document List Suite",
    "AI Document View Suite", "AI Assertion Suite",
};
