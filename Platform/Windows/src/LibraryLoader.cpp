#include <dlfcn.h>
#include <link.h>

#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "WindowsStandIn/LibraryAccounting.h"
#include "libloaderapi.h"

namespace {

// References held per loaded library, so tests can see a handle that was never given back.
struct LibraryBooks {
    std::mutex mutex;
    std::map<void*, int> references;
    int foreignFrees = 0;
};

LibraryBooks& Books()
{
    static LibraryBooks books;
    return books;
}

// The file system takes UTF-8 where Windows takes UTF-16; an unpaired surrogate names no file.
std::optional<std::string> Utf8Of(LPCWSTR text)
{
    std::string bytes;
    for (const WCHAR* unit = text; *unit != 0; ++unit) {
        char32_t code = *unit;
        if (code >= 0xD800 && code <= 0xDBFF) {
            const char32_t low = unit[1];
            if (low < 0xDC00 || low > 0xDFFF) {
                return std::nullopt;
            }
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
            ++unit;
        } else if (code >= 0xDC00 && code <= 0xDFFF) {
            return std::nullopt;
        }
        if (code < 0x80) {
            bytes += static_cast<char>(code);
        } else if (code < 0x800) {
            bytes += static_cast<char>(0xC0 | (code >> 6));
            bytes += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            bytes += static_cast<char>(0xE0 | (code >> 12));
            bytes += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            bytes += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            bytes += static_cast<char>(0xF0 | (code >> 18));
            bytes += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            bytes += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            bytes += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return bytes;
}

} // namespace

EXTERN_C HMODULE LoadLibraryW(LPCWSTR lpLibFileName)
{
    if (lpLibFileName == nullptr) {
        return nullptr;
    }
    const std::optional<std::string> file = Utf8Of(lpLibFileName);
    if (!file || file->empty()) {
        return nullptr;
    }
    void* handle = dlopen(file->c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        return nullptr;
    }
    LibraryBooks& books = Books();
    std::lock_guard lock(books.mutex);
    ++books.references[handle];
    return static_cast<HMODULE>(handle);
}

EXTERN_C FARPROC GetProcAddress(HMODULE hModule, LPCSTR lpProcName)
{
    if (hModule == nullptr || lpProcName == nullptr) {
        return nullptr;
    }
    {
        LibraryBooks& books = Books();
        std::lock_guard lock(books.mutex);
        if (books.references.count(hModule) == 0) {
            return nullptr;
        }
    }
    // Windows finds only the module's own exports; dlsym also searches its dependencies.
    void* symbol = dlsym(hModule, lpProcName);
    link_map* module = nullptr;
    Dl_info found{};
    if (symbol == nullptr || dlinfo(hModule, RTLD_DI_LINKMAP, &module) != 0 || dladdr(symbol, &found) == 0 ||
        found.dli_fbase != reinterpret_cast<void*>(module->l_addr)) {
        return nullptr;
    }
    return reinterpret_cast<FARPROC>(symbol);
}

EXTERN_C BOOL FreeLibrary(HMODULE hLibModule)
{
    LibraryBooks& books = Books();
    {
        std::lock_guard lock(books.mutex);
        auto held = books.references.find(hLibModule);
        if (held == books.references.end()) {
            // The real OS might unload a library someone else still uses; here it is only counted.
            ++books.foreignFrees;
            return 0;
        }
        if (--held->second == 0) {
            books.references.erase(held);
        }
    }
    dlclose(hLibModule);
    return 1;
}

namespace winsim {

int LiveLibraryHandles()
{
    LibraryBooks& books = Books();
    std::lock_guard lock(books.mutex);
    int live = 0;
    for (const auto& [handle, count] : books.references) {
        live += count;
    }
    return live;
}

int ForeignLibraryFrees()
{
    LibraryBooks& books = Books();
    std::lock_guard lock(books.mutex);
    return books.foreignFrees;
}

} // namespace winsim
