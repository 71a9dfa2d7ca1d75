// A session of the simulated host with the plug-in, as a user would have it. The host starts in a
// chosen language (the first argument, e.g. de_DE; British English by default), loads the built
// library from its plug-ins folder and starts it. The user looks at the menus the plug-in added,
// picks About, opens the Structural Design panel, opens a PDF that Kestro CAD wrote and lets the
// plug-in process it, changes a setting in the Preferences dialog, closes the document and quits.
// One line per step; result codes show as their four characters.
#include <cstdio>
#include <filesystem>
#include <string>

#include "AIShellSuites.h"
#include "IllustratorHost/Host.h"
#include "KestroDocuments.h"
#include "PlugPlugSim/Bridge.h"
#include "Report.h"

namespace {

constexpr char kPrefix[] = "IllustratorKestroPlugin";
constexpr char kPanelEvents[] = "com.adobe.csxs.events.illustratorkestroui.";
constexpr char kStructuralDesign[] = "com.brundsoftware.illustratorkestroui.structuraldesign";
constexpr char kPreferences[] = "com.brundsoftware.illustratorkestroui.preferences";

// A carton from the CAD: one layer of artwork with a cut line, creases and a bleed in spot colours,
// a process-colour picture, and the design's particulars in the metadata.
sim::DocumentSpec SampleCarton()
{
    using namespace kestro;
    sim::DocumentSpec spec = KestroPdf();
    spec.swatches = {Cmyk("Cut", 0, 1, 0, 0), Cmyk("Crease", 1, 0, 0, 0), Rgb("Bleed", 0, 0.5, 1)};
    spec.layers = {sim::LayerSpec{"Layer 1",
                                  {Art("outline", kPathArt, "", "Cut", {20, 380, 580, 20}),
                                   Art("lid crease", kPathArt, "", "Crease", {20, 300, 580, 300}),
                                   Art("flap creases", kCompoundPathArt, "", "Crease", {20, 120, 580, 80}),
                                   Art("bleed", kPathArt, "Bleed", "", {10, 390, 590, 10}),
                                   Art("brand name", kTextFrameArt, "Bleed", "", {200, 250, 400, 200}),
                                   Art("photo", kPlacedArt, "", "", {100, 350, 500, 150})},
                                  {}}};
    return spec;
}

// The last event of a type the plug-in sent to the panels, shown with its payload.
void ShowLastEvent(const plugplugsim::Bridge& bridge, const std::string& type)
{
    const auto events = bridge.Dispatched(kPanelEvents + type);
    if (events.empty()) {
        std::printf("  the panel received no %s event\n", type.c_str());
        return;
    }
    std::printf("  the panel received %s:\n", type.c_str());
    PrintPayload(events.back().data.value_or(""));
}

} // namespace

int main(int argc, char** argv)
{
    const std::filesystem::path library(KESTRO_PLUGIN_PATH);
    sim::HostOptions options;
    options.pluginsFolder = library.parent_path();
    options.applicationFolder = KESTRO_APPLICATION_FOLDER;
    options.locale = argc > 1 ? argv[1] : "en_GB";
    sim::Host host(options);
    plugplugsim::Bridge bridge(options.applicationFolder);
    std::printf("host: major version %d, user-interface language %s, CEP bridge in %s\n",
                options.majorVersion, options.locale.c_str(), options.applicationFolder.c_str());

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
    Step("the host's CEP bridge is ready", host.Notify(kAICSXSPlugPlugSetupCompleteNotifier));
    std::printf("  panel listeners registered: %d\n", bridge.ListenerCount());
    std::printf("  menus the plug-in added:\n");
    PrintPluginMenus(host);

    std::size_t seen = host.UserLog().size();
    Step("the user picks About", host.SelectMenuItem("IllustratorKestroAboutObject"));
    PrintUserRecords(host, seen);

    Step("the user picks Structural Design", host.SelectMenuItem("IllustratorKestroStructuralDesignObject"));
    bridge.SendWindowVisibility(kStructuralDesign, "true");
    std::printf("  panel open: %s\n", bridge.IsExtensionOpen(kStructuralDesign) ? "yes" : "no");
    PrintPluginMenus(host);

    seen = host.UserLog().size();
    host.AnswerQuestions({1});
    ASErr opened = kNoErr;
    const AIDocumentHandle carton = host.OpenDocument(SampleCarton(), &opened);
    Step("the user opens a PDF that Kestro CAD wrote, answers yes", opened);
    PrintUserRecords(host, seen);
    std::printf("  the document now:\n");
    PrintDocument(host.Document(carton));
    ShowLastEvent(bridge, "UpdateStructuralDesign");

    Step("the user picks Preferences", host.SelectMenuItem("IllustratorKestroPreferencesObject"));
    bridge.Send("com.adobe.csxs.events.illustratorkestroui.PreferencesReady", kPreferences, "");
    ShowLastEvent(bridge, "UpdatePreferences");
    const char* ok =
        "<payload><neverPrompt>true</neverPrompt><templateLayers>true</templateLayers>"
        "<resizeArtboard>true</resizeArtboard><resizeArtboardMatchText>Cut</resizeArtboardMatchText>"
        "<autoConnect>false</autoConnect><exportMTSText>PDF Export</exportMTSText>"
        "<workingDirText>/tmp/Kestro exports</workingDirText></payload>";
    bridge.Send("com.adobe.csxs.events.illustratorkestroui.PreferencesOkClick", kPreferences, ok);
    std::printf("  the user ticks never-prompt and template layers and presses OK; the store now holds:\n");
    std::printf("    never prompt %d, template layers %d, export Master Tool Setting \"%s\"\n",
                host.StoredBoolean(kPrefix, "NeverPromptIllustratorKestroPreference").value_or(-1),
                host.StoredBoolean(kPrefix, "MakeLayersTemplateIllustratorKestroPreference").value_or(-1),
                host.StoredString(kPrefix, "LiveLinkExportMTSStringIllustratorKestroPreference")
                    .value_or("")
                    .c_str());

    Step("the user closes the document", host.CloseDocument(carton));
    ShowLastEvent(bridge, "UpdateStructuralDesign");

    Step("the user quits: shut-down", host.Shutdown());
    const std::string outstanding = host.Outstanding();
    std::printf("  host objects still held by the plug-in: %s\n",
                outstanding.empty() ? "none" : outstanding.c_str());
    std::printf("  panel listeners still registered: %d\n", bridge.ListenerCount());
    std::printf("  access references held: %d (the plug-in stays locked in memory for the process)\n",
                host.HeldAccessRefs());
    return outstanding.empty() && bridge.ListenerCount() == 0 ? 0 : 1;
}
