/*
 * Maps a suite name and position to a small number that is also its index in the list of sites.
 * Both functions take the registry's one mutex, and entries are never removed, so a number stays
 * valid once given.
 */
#include "CallSites.h"

#include <deque>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace sim {

namespace {

struct Registry {
    std::mutex mutex;
    std::deque<std::string> names; // stable addresses for CallSite::suite
    std::vector<CallSite> sites;   // by CallId
    std::map<std::pair<std::string, int>, CallId, std::less<>> ids;
};

Registry& TheRegistry()
{
    static Registry registry;
    return registry;
}

} // namespace

CallId InternCall(std::string_view suite, int position, CallKind kind)
{
    Registry& registry = TheRegistry();
    const std::lock_guard lock(registry.mutex);
    auto found = registry.ids.find(std::pair<std::string, int>(suite, position));
    if (found == registry.ids.end()) {
        // The last number given is kNoCall - 1, so no operation can be mistaken for "no call".
        if (registry.sites.size() >= kNoCall) {
            throw std::length_error("too many suite operations");
        }
        const std::string& name = registry.names.emplace_back(suite);
        registry.sites.push_back({name.c_str(), position, CallKind::Unknown});
        found =
            registry.ids.emplace(std::pair(name, position), static_cast<CallId>(registry.sites.size() - 1))
                .first;
    }
    // Unknown never overwrites a kind recorded earlier.
    if (kind != CallKind::Unknown) {
        registry.sites[found->second].kind = kind;
    }
    return found->second;
}

CallSite SiteOf(CallId id)
{
    Registry& registry = TheRegistry();
    const std::lock_guard lock(registry.mutex);
    // kNoCall is always out of range and yields a null suite.
    return id < registry.sites.size() ? registry.sites[id] : CallSite{};
}

} // namespace sim
