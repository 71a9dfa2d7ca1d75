#include <dlfcn.h>
#include <link.h>

#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "WindowsStandIn/LibraryAccounting.h"
#include "WindowsStandIn/TextEncoding.h"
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

} // namespace

EXTERN_C HMODULE LoadLibraryW(LPCWSTR lpLibFileName)
{
    if (lpLibFileName == nullptr) {
        return nullptr;
    }
    // The file system takes UTF-8 where Windows takes UTF-16.
    const std::optional<std::string> file = winsim::Utf8OfUtf16(lpLibFileName);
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
