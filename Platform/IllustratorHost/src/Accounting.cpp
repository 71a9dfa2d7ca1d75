// The host objects the plug-in still holds, by kind.
#include <array>
#include <sstream>

#include "HostImpl.h"

namespace sim {

namespace {

// The order here is the order of the lines in Outstanding. A kind missing from this list is still
// counted by Live but never reported, so a new HostObject value needs an entry here as well as a
// case in both switches.
constexpr std::array<HostObject, 8> kAllKinds = {
    HostObject::UnicodeString, HostObject::FilePath, HostObject::ArtboardList, HostObject::ArtboardProperties,
    HostObject::ArtSet,        HostObject::Block,    HostObject::AppContext,   HostObject::Suite,
};

} // namespace

const char* ToString(HostObject kind)
{
    switch (kind) {
    case HostObject::UnicodeString:
        return "UnicodeString";
    case HostObject::FilePath:
        return "FilePath";
    case HostObject::ArtboardList:
        return "ArtboardList";
    case HostObject::ArtboardProperties:
        return "ArtboardProperties";
    case HostObject::ArtSet:
        return "ArtSet";
    case HostObject::Block:
        return "Block";
    case HostObject::AppContext:
        return "AppContext";
    case HostObject::Suite:
        return "Suite";
    }
    // Reached only by a value that matches no case, such as an integer cast to HostObject; Live
    // answers 0 for the same value.
    return "unknown";
}

int Host::Live(HostObject kind) const
{
    const HostState& state = impl_->state;
    switch (kind) {
    case HostObject::UnicodeString:
        return state.strings.Count();
    case HostObject::FilePath:
        return state.filePaths.Count();
    case HostObject::ArtboardList:
        return state.documents.artboardLists.Count();
    case HostObject::ArtboardProperties:
        return state.documents.artboardProperties.Count();
    case HostObject::ArtSet:
        return state.documents.artSets.Count();
    case HostObject::Block:
        return state.blocks.Count();
    case HostObject::AppContext:
        return state.appContexts.Count();
    case HostObject::Suite:
        // Suites are counted by the state itself, not by a table's Count as the other kinds are.
        return state.HeldSuiteCount();
    }
    return 0;
}

std::string Host::Outstanding() const
{
    std::ostringstream lines;
    for (HostObject kind : kAllKinds) {
        // Kinds with nothing live get no line: two art sets and one block give "ArtSet: 2" and
        // then "Block: 1".
        if (int live = Live(kind); live != 0) {
            lines << ToString(kind) << ": " << live << '\n';
        }
    }
    return lines.str() + impl_->state.handles.Report() + impl_->state.threads.Report();
}

} // namespace sim
