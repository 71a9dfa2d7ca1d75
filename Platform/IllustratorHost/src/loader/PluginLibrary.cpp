/*
 * Opens a plug-in library and looks up its entry point, returning an object that owns the handle
 * and closes it when destroyed.
 */
#include "loader/PluginLibrary.h"

#include <dlfcn.h>

namespace sim {

std::unique_ptr<PluginLibrary> PluginLibrary::Open(const std::string& file, const std::string& entryName,
                                                   std::string* why)
{
    // RTLD_NOW makes unresolved functions fail here, with a reason, rather than during a later
    // call into the plug-in.
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        if (why != nullptr) {
            const char* error = dlerror();
            *why = error == nullptr ? "cannot load " + file : error;
        }
        return nullptr;
    }
    void* symbol = dlsym(handle, entryName.c_str());
    if (symbol == nullptr) {
        dlclose(handle);
        if (why != nullptr) {
            *why = "entry point \"" + entryName + "\" not found in " + file;
        }
        return nullptr;
    }
    return std::unique_ptr<PluginLibrary>(new PluginLibrary(handle, reinterpret_cast<PluginEntry>(symbol)));
}

PluginLibrary::~PluginLibrary()
{
    dlclose(handle_);
}

} // namespace sim
