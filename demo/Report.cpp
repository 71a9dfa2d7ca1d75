/*
 * Turns result codes, menus, user records, documents and panel payloads into indented console
 * text. Menus and layers are trees, printed by functions that call themselves one level deeper.
 * PayloadItems is the one reader of payloads, and both the lookup and the printing go through it.
 * Nothing is remembered between calls, so a caller that wants only new user records passes the log
 * length it noted before.
 */
#include "Report.h"

#include <cctype>
#include <cstdio>
#include <map>
#include <vector>

#include "ColourText.h"

// Reads the code as four bytes, highest first: 0x43414E54 gives 'CANT'. One unprintable byte turns
// the whole code into a decimal number, as with 1, whose top byte is 0.
std::string CodeText(ASErr code)
{
    if (code == kNoErr) {
        return "0 (done)";
    }
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8) {
        // The shift is done unsigned so that a negative code brings in no sign bits, and isprint
        // must get a value in the range of unsigned char.
        const auto c = static_cast<unsigned char>(static_cast<ai_uint32>(code) >> shift);
        if (!std::isprint(c)) {
            return std::to_string(code);
        }
        text += static_cast<char>(c);
    }
    return "'" + text + "'";
}

// The text is padded to 56 characters to line up the results; a longer one is not cut but pushes
// its result to the right.
void Step(const std::string& what, ASErr result)
{
    std::printf("%-56s -> %s\n", what.c_str(), CodeText(result).c_str());
}

namespace {

// Prints a group's items in the order they were added, each followed by its subgroup. A group
// without items prints nothing, and the groups must not contain each other in a circle, or the
// recursion would not end.
void PrintGroup(const std::map<std::string, std::vector<sim::Host::MenuItem>>& byGroup,
                const std::string& group, int depth)
{
    const auto items = byGroup.find(group);
    if (items == byGroup.end()) {
        return;
    }
    for (const sim::Host::MenuItem& item : items->second) {
        std::printf("  %*s%s%s  [%s]\n", depth * 4, "", item.checked ? "(checked) " : "", item.text.c_str(),
                    item.key.c_str());
        if (!item.subGroup.empty()) {
            PrintGroup(byGroup, item.subGroup, depth + 1);
        }
    }
}

} // namespace

void PrintPluginMenus(const sim::Host& host)
{
    // Sorting the items by group first lets PrintGroup find a subgroup wherever its items stand in
    // the host's list.
    std::map<std::string, std::vector<sim::Host::MenuItem>> byGroup;
    for (const sim::Host::MenuItem& item : host.MenuItems()) {
        if (item.owner != "host") {
            byGroup[item.group].push_back(item);
        }
    }
    std::printf("  Tool Palettes\n");
    PrintGroup(byGroup, "Tool Palettes", 1);
}

void PrintUserRecords(const sim::Host& host, std::size_t from)
{
    // Indexed by the numeric value of the record's kind, so the order here must follow that
    // enumeration.
    static const char* const kKinds[] = {"a message alert", "an error alert", "a question",
                                         "a folder dialog"};
    const std::vector<sim::UserRecord>& records = host.UserLog();
    for (std::size_t i = from; i < records.size(); ++i) {
        std::printf("  the user sees %s:\n", kKinds[static_cast<int>(records[i].kind)]);
        std::string text = records[i].text;
        // The replacement is 7 characters long and itself begins with a line break, so the search
        // must resume behind it or it would find the same break for ever. In "a\nb" the break is
        // at 1 and the search goes on at 8, where "b" now stands.
        for (std::size_t at = 0; (at = text.find('\n', at)) != std::string::npos; at += 7) {
            text.replace(at, 1, "\n    | ");
        }
        std::printf("    | %s\n", text.c_str());
    }
}

namespace {

const char* ArtKind(ai_int16 type)
{
    switch (type) {
    case kGroupArt:
        return "group";
    case kPathArt:
        return "path";
    case kCompoundPathArt:
        return "compound path";
    case kPlacedArt:
        return "placed image";
    case kRasterArt:
        return "raster";
    case kSymbolArt:
        return "symbol";
    case kTextFrameArt:
        return "text frame";
    default:
        return "art";
    }
}

// Prints a layer, then its own art, then its sublayers one level further in.
void PrintLayers(const std::vector<sim::LayerState>& layers, int depth)
{
    for (const sim::LayerState& layer : layers) {
        std::printf("  %*slayer \"%s\"  colour %s%s%s\n", depth * 4, "", layer.title.c_str(),
                    ColourText(layer.colour).c_str(), layer.editable ? "" : "  locked",
                    layer.isTemplate ? "  template" : "");
        for (const sim::ArtState& art : layer.art) {
            // Art read from a file has no name; where it lies tells it apart.
            char bounds[96];
            std::snprintf(bounds, sizeof bounds, "(%g, %g) - (%g, %g)", art.bounds.left, art.bounds.bottom,
                          art.bounds.right, art.bounds.top);
            const std::string label = art.name.empty() ? std::string(bounds) : "\"" + art.name + "\"";
            std::printf("  %*s- %s %s%s\n", depth * 4 + 4, "", ArtKind(art.type), label.c_str(),
                        (art.userAttributes & kArtLocked) != 0 ? "  locked" : "");
        }
        PrintLayers(layer.sublayers, depth + 1);
    }
}

} // namespace

void PrintDocument(const sim::DocumentState& document)
{
    PrintLayers(document.layers, 1);
    // Every model other than RGB is printed as CMYK.
    std::printf("    current layer: \"%s\", colour model: %s\n", document.currentLayer.c_str(),
                document.colourModel == kDocRGBColor ? "RGB" : "CMYK");
    const AIRealRect& board = document.artboards.at(static_cast<std::size_t>(document.activeArtboard));
    std::printf("    artboard: left %.1f, top %.1f, right %.1f, bottom %.1f\n", board.left, board.top,
                board.right, board.bottom);
    std::printf("    view: zoom %.3f, centre (%.1f, %.1f)\n", document.zoom, document.centre.h,
                document.centre.v);
}

std::vector<std::pair<std::string, std::string>> PayloadItems(const std::string& payload)
{
    // <payload><key>value</key>...</payload>: values hold no "<", as the panels' payloads never do.
    std::vector<std::pair<std::string, std::string>> items;
    // Without the outer tag, reading starts at the beginning of the text.
    const std::string open = "<payload>";
    std::size_t at = payload.find(open);
    at = at == std::string::npos ? 0 : at + open.size();
    while (true) {
        const std::size_t keyStart = payload.find('<', at);
        // A closing tag where a key should start is the end of the payload; so is the lack of any
        // further tag.
        if (keyStart == std::string::npos || payload.compare(keyStart, 2, "</") == 0) {
            break;
        }
        const std::size_t keyEnd = payload.find('>', keyStart);
        if (keyEnd == std::string::npos) {
            break;
        }
        const std::string key = payload.substr(keyStart + 1, keyEnd - keyStart - 1);
        const std::size_t close = payload.find("</" + key + ">", keyEnd);
        // An item without its closing tag ends the reading; the items before it are kept.
        if (close == std::string::npos) {
            break;
        }
        items.emplace_back(key, payload.substr(keyEnd + 1, close - keyEnd - 1));
        // The 3 covers "</" and ">". In "<payload><a>1</a></payload>" the closing tag of a is at
        // 13, so reading goes on at 13 + 1 + 3 = 17, the start of "</payload>".
        at = close + key.size() + 3;
    }
    return items;
}

// The first item wins if a key occurs twice. An item with an empty value and a missing item give
// the same result.
std::string PayloadValue(const std::string& payload, const std::string& key)
{
    for (const auto& [itemKey, value] : PayloadItems(payload)) {
        if (itemKey == key) {
            return value;
        }
    }
    return {};
}

void PrintPayload(const std::string& payload)
{
    for (const auto& [key, value] : PayloadItems(payload)) {
        std::printf("    %-28s = %s\n", key.c_str(), value.c_str());
    }
}
