// A session of the simulated host with the plug-in, as a user would have it: the host starts in a
// chosen language (the first argument, e.g. de_DE; British English by default), loads the built
// library from its plug-ins folder and starts it; the user looks at the menus the plug-in added,
// picks About, changes nothing and quits. One line per step; result codes show as their four
// characters.
#include <cstdio>
#include <filesystem>
#include <string>

#include "AIShellSuites.h"
#include "IllustratorHost/Host.h"
#include "Report.h"

int main(int argc, char** argv)
{
    const std::filesystem::path library(KESTRO_PLUGIN_PATH);
    sim::HostOptions options;
    options.pluginsFolder = library.parent_path();
    options.locale = argc > 1 ? argv[1] : "en_GB";
    sim::Host host(options);
    std::printf("host: major version %d, user-interface language %s\n", options.majorVersion,
                options.locale.c_str());

    std::string why;
    if (!host.Load(library.filename(), &why)) {
        std::printf("load %s: refused (%s)\n", library.filename().c_str(), why.c_str());
        return 1;
    }
    std::printf("load %s from %s: accepted, named \"%s\"\n", library.filename().c_str(),
                options.pluginsFolder.c_str(), host.PluginName().c_str());

    Step("start-up", host.Startup());
    std::printf("  suites held: %d, notifiers registered: %zu, plug-in locked: %s\n",
                host.Live(sim::HostObject::Suite), host.Notifiers().size(),
                host.HeldAccessRefs() > 0 ? "yes" : "no");
    std::printf("  menus the plug-in added:\n");
    PrintPluginMenus(host);

    std::size_t seen = host.UserLog().size();
    Step("the user picks About", host.SelectMenuItem("IllustratorKestroAboutObject"));
    PrintUserRecords(host, seen);

    Step("cache purge (SP Cache / Plug-in Purge)", host.Send(kSPCacheCaller, kSPPluginPurgeCachesSelector));
    Step("unknown caller (Color Picker / Pick)", host.Send("Color Picker", "Pick"));

    Step("the user quits: shut-down", host.Shutdown());
    std::printf(
        "  settings written to the host's store, e.g. resize-artboard match text \"%s\"\n",
        host.StoredString("IllustratorKestroPlugin", "ResizeArtboardMatchStringIllustratorKestroPreference")
            .value_or("(none)")
            .c_str());
    const std::string outstanding = host.Outstanding();
    std::printf("  host objects still held by the plug-in: %s\n",
                outstanding.empty() ? "none" : outstanding.c_str());
    std::printf("  access references held: %d (the plug-in stays locked in memory for the process)\n",
                host.HeldAccessRefs());
    return outstanding.empty() ? 0 : 1;
}
