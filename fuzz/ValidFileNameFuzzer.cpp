// MakeValidFileName: each of the nine characters that Windows forbids in a file name becomes "_",
// every other byte stays where it was, and a cleaned name is clean.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "base/TextConversions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static constexpr std::string_view kForbidden = "\"*/:<>?\\|";
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string name = MakeValidFileName(text);

    FUZZ_CHECK(name.size() == text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool forbidden = kForbidden.find(text[i]) != std::string_view::npos;
        FUZZ_CHECK(name[i] == (forbidden ? '_' : text[i]));
    }
    FUZZ_CHECK(MakeValidFileName(name) == name);
    return 0;
}
