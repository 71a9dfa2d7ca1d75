// An opened plug-in library and its entry point; closing it unloads the code.
#pragma once

#include <memory>
#include <string>

#include "AITypes.h"

namespace sim {

using PluginEntry = ASErr (*)(char* caller, char* selector, void* message);

class PluginLibrary {
public:
    // Null, with the reason in *why, when the library cannot be opened or lacks the entry point.
    static std::unique_ptr<PluginLibrary> Open(const std::string& file, const std::string& entryName,
                                               std::string* why);
    ~PluginLibrary();
    PluginLibrary(const PluginLibrary&) = delete;
    PluginLibrary& operator=(const PluginLibrary&) = delete;

    PluginEntry Entry() const { return entry_; }

private:
    PluginLibrary(void* handle, PluginEntry entry) : handle_(handle), entry_(entry) {}

    void* handle_;
    PluginEntry entry_;
};

} // namespace sim
