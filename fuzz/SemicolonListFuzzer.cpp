// SplitSemicolonList against the list walk as the design describes it, step by step, and the
// meaning of the result: writing each name with its ";" doubled and joining the names with ";"
// gives the text back, less a single trailing ";".
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "base/TextConversions.h"

namespace {

// Cut at every ";", then walk from the second item: an empty item goes, and unless it was the last
// one, ";" and the item after it join the item before it.
std::vector<std::string> ListWalk(const std::string& text)
{
    std::vector<std::string> items(1);
    for (char c : text) {
        if (c == ';') {
            items.emplace_back();
        } else {
            items.back() += c;
        }
    }
    for (std::size_t i = 1; i < items.size();) {
        if (!items[i].empty()) {
            ++i;
        } else if (i + 1 < items.size()) {
            items[i - 1] += ';' + items[i + 1];
            items.erase(items.begin() + static_cast<std::ptrdiff_t>(i),
                        items.begin() + static_cast<std::ptrdiff_t>(i + 2));
        } else {
            items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    return items;
}

std::string Written(const std::vector<std::string>& names)
{
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) {
            text += ';';
        }
        for (char c : names[i]) {
            text += c;
            if (c == ';') {
                text += ';';
            }
        }
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> names = SplitSemicolonList(text);

    FUZZ_CHECK(names == ListWalk(text));
    for (std::size_t i = 1; i < names.size(); ++i) {
        FUZZ_CHECK(!names[i].empty());
    }
    const std::string written = Written(names);
    FUZZ_CHECK(written == text || written + ';' == text);
    return 0;
}
