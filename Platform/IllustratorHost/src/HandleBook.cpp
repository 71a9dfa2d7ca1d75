/*
 * Counts handle misuses by kind in two books, dead and foreign, and turns them into text. Only the
 * first misuse of a kind keeps its suite operation, taken from the call table at that moment, so a
 * report points to where the trouble began.
 */
#include "HandleBook.h"

#include <sstream>

namespace sim {

namespace {

// Indexed by HandleKind, so the order must match the enum. A name left off the end would still
// compile and leave a null pointer for Report to print.
constexpr std::array<const char*, static_cast<std::size_t>(HandleKind::Count)> kNames = {
    "PluginRef",
    "AccessRef",
    "Notifier",
    "AppContext",
    "UnicodeString",
    "FilePath",
    "Block",
    "MenuItem",
    "MenuGroup",
    "Document",
    "FileFormat",
    "Layer",
    "Art",
    "Swatch",
    "SwatchList",
    "CustomColour",
    "ArtSet",
    "ArtboardList",
    "ArtboardProperties",
};

std::uint8_t NextHostNumber()
{
    static std::uint8_t next = 0;
    // Incremented before use, so the first host gets 1.
    return ++next; // wraps after 256 hosts; a handle kept that long is beyond this check
}

} // namespace

HandleBook::HandleBook(const CallTable& calls) : calls_(calls), host_(NextHostNumber()) {}

void HandleBook::Book(Misuses& misuses, HandleKind kind)
{
    Misuse& misuse = misuses[Index(kind)];
    if (misuse.uses++ == 0) {
        misuse.first = calls_.Current();
    }
}

std::string HandleBook::Report() const
{
    std::ostringstream lines;
    const auto report = [&](const char* what, const Misuses& misuses) {
        for (std::size_t kind = 0; kind < misuses.size(); ++kind) {
            const Misuse& misuse = misuses[kind];
            if (misuse.uses == 0) {
                continue;
            }
            lines << what << ' ' << kNames[kind] << ": " << misuse.uses << " (first: ";
            // A misuse booked while no operation was in progress holds kNoCall, for which SiteOf
            // gives a null suite.
            if (const CallSite site = SiteOf(misuse.first); site.suite != nullptr) {
                lines << site.suite << ' ' << site.position;
            } else {
                lines << "outside a suite call";
            }
            lines << ")\n";
        }
    };
    report("dead", dead_);
    report("foreign", foreign_);
    return lines.str();
}

} // namespace sim
