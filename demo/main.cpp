// A short session of the simulated host with the plug-in: the host loads the built library from
// its plug-ins folder, starts it, sends it a few messages, shuts it down and says what it holds
// afterwards. One line per step; result codes are shown as their four characters.
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <string>

#include "AIShellSuites.h"
#include "IllustratorHost/Host.h"

namespace {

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
    std::printf("%-52s -> %s\n", what.c_str(), CodeText(result).c_str());
}

} // namespace

int main()
{
    const std::filesystem::path library(KESTRO_PLUGIN_PATH);
    sim::HostOptions options;
    options.pluginsFolder = library.parent_path();
    sim::Host host(options);

    std::string why;
    if (!host.Load(library.filename(), &why)) {
        std::printf("load %s: refused (%s)\n", library.filename().c_str(), why.c_str());
        return 1;
    }
    std::printf("load %s from %s: accepted, named \"%s\"\n", library.filename().c_str(),
                options.pluginsFolder.c_str(), host.PluginName().c_str());

    Step("start-up (SP Interface / Startup)", host.Startup());
    std::printf("  suites held: %d, notifiers registered: %zu, plug-in locked: %s\n",
                host.Live(sim::HostObject::Suite), host.Notifiers().size(),
                host.HeldAccessRefs() > 0 ? "yes" : "no");

    Step("About box (SP Interface / About)", host.Send(kSPInterfaceCaller, kSPInterfaceAboutSelector));
    Step("cache purge (SP Cache / Plug-in Purge)", host.Send(kSPCacheCaller, kSPPluginPurgeCachesSelector));
    Step("unknown caller (Color Picker / Pick)", host.Send("Color Picker", "Pick"));

    AINotifierMessage notification{};
    notification.type = "Some Notifier";
    const int pushes = host.CallCount(kAIContextSuite, 1);
    Step("notification (AI Notifier / AI Notify)",
         host.Send(kCallerAINotify, kSelectorAINotify, notification.d));
    std::printf("  application contexts pushed: %d, still open: %d\n",
                host.CallCount(kAIContextSuite, 1) - pushes, host.Live(sim::HostObject::AppContext));

    Step("shut-down (SP Interface / Shutdown)", host.Shutdown());
    const std::string outstanding = host.Outstanding();
    std::printf("  host objects still held by the plug-in: %s\n",
                outstanding.empty() ? "none" : outstanding.c_str());
    std::printf("  access references held: %d (the plug-in stays locked in memory for the process)\n",
                host.HeldAccessRefs());
    return outstanding.empty() ? 0 : 1;
}
