// The 26 suites the plug-in acquires, in the order it asks the host for them: the seven basic
// suites, then the listed ones, each with the version it asks for. Written out here rather than
// taken from the plug-in, so the tests check its tables instead of repeating them.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "AITypes.h"

struct PluginSuite {
    const char* name;
    ai_int32 version;
};

inline constexpr std::array<PluginSuite, 26> kPluginSuites = {{
    {"SP Access Suite", 3},         {"SP Plug-ins Suite", 6},
    {"AI Notifier Suite", 4},       {"AI Context Suite", 10},
    {"AI User Suite", 21},          {"AI File Path Suite", 8},
    {"AI Folders Suite", 5},        {"SP Blocks Suite", 2},
    {"AI Menu Suite", 11},          {"AI Unicode String Suite", 9},
    {"AI Document Suite", 20},      {"AI File Format Suite", 15},
    {"AI Layer Suite", 13},         {"AI Art Suite", 21},
    {"AI Art Set Suite", 9},        {"AI Swatch List Suite", 7},
    {"AI Custom Color Suite", 8},   {"AI Path Style Suite", 14},
    {"AI Preference Suite", 7},     {"AI Artboard Suite", 6},
    {"AI Real Math Suite", 5},      {"AI String Format Utils Suite", 3},
    {"AI Runtime Suite", 14},       {"AI Document List Suite", 11},
    {"AI Document View Suite", 15}, {"AI Assertion Suite", 1},
}};

// The names alone, as the host's acquire and release logs list them.
inline const std::vector<std::string> kSuitesInOrder = [] {
    std::vector<std::string> names;
    for (const PluginSuite& suite : kPluginSuites) {
        names.emplace_back(suite.name);
    }
    return names;
}();

// How many suites the plug-in asks for before the named one.
inline std::size_t SuitesBefore(std::string_view name)
{
    const auto found = std::find_if(kPluginSuites.begin(), kPluginSuites.end(),
                                    [name](const PluginSuite& suite) { return suite.name == name; });
    return static_cast<std::size_t>(found - kPluginSuites.begin());
}

// The first `count` names of the order.
inline std::vector<std::string> FirstSuites(std::size_t count)
{
    return {kSuitesInOrder.begin(), kSuitesInOrder.begin() + static_cast<std::ptrdiff_t>(count)};
}
