#include "Report.h"

#include <cctype>
#include <cstdio>
#include <map>
#include <vector>

std::string CodeText(ASErr code)
{
    if (code == kNoErr) {
        return "0 (done)";
    }
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8) {
        const auto c = static_cast<unsigned char>(static_cast<ai_uint32>(code) >> shift);
        if (!std::isprint(c)) {
            return std::to_string(code);
        }
        text += static_cast<char>(c);
    }
    return "'" + text + "'";
}

void Step(const std::string& what, ASErr result)
{
    std::printf("%-56s -> %s\n", what.c_str(), CodeText(result).c_str());
}

namespace {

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
    static const char* const kKinds[] = {"message alert", "error alert", "question", "folder dialog"};
    const std::vector<sim::UserRecord>& records = host.UserLog();
    for (std::size_t i = from; i < records.size(); ++i) {
        std::printf("  the user sees a %s:\n", kKinds[static_cast<int>(records[i].kind)]);
        std::string text = records[i].text;
        for (std::size_t at = 0; (at = text.find('\n', at)) != std::string::npos; at += 7) {
            text.replace(at, 1, "\n    | ");
        }
        std::printf("    | %s\n", text.c_str());
    }
}
