/*
 * Turns the refused calls that Book has counted into one line naming the first, or an empty string
 * if there were none.
 */
#include "ThreadBook.h"

namespace sim {

std::string ThreadBook::Report() const
{
    const int calls = calls_.load();
    if (calls == 0) {
        return {};
    }
    const CallSite site = SiteOf(first_.load());
    return "calls from another thread: " + std::to_string(calls) + " (first: " +
           (site.suite == nullptr ? std::string("unknown")
                                  : site.suite + (' ' + std::to_string(site.position))) +
           ")\n";
}

} // namespace sim
