// The inside of sim::Host: the host's state, its registration as the active host, and the loaded
// plug-in library with the globals pointer the host keeps for it.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "ActiveHost.h"
#include "HostState.h"
#include "IllustratorHost/Host.h"
#include "IllustratorHost/PluginProperties.h"
#include "loader/PluginLibrary.h"

namespace sim {

struct Host::Impl {
    explicit Impl(HostOptions options) : state(std::move(options)), registration(state) {}

    HostState state;
    ActiveHostRegistration registration;
    std::filesystem::path libraryFile;
    std::optional<PluginProperties> properties;
    void* globals = nullptr; // kept between messages, also while the library is closed
    // Declared last: the library is closed first, while the host still serves its suites.
    std::unique_ptr<PluginLibrary> library;
};

} // namespace sim
