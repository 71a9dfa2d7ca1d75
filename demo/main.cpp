// A session of the simulated host with the plug-in, as a user would have it. The host starts in a
// chosen language (the first argument, e.g. de_DE; British English by default), loads the built
// library from its plug-ins folder and starts it. The user looks at the menus the plug-in added,
// picks About, opens the Structural Design panel, opens a PDF that Kestro CAD wrote and lets the
// plug-in process it, links it to the running Kestro CAD in the Live Link panel, changes settings
// in the Preferences dialog, closes the document and quits.
// One line per step; result codes show as their four characters.
#include <cstdio>
#include <filesystem>
#include <string>

#include "AIShellSuites.h"
#include "IllustratorHost/Host.h"
#include "KestroDocuments.h"
#include "LiveLinkSession.h"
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

// The data of the last event of a type the plug-in sent to the panels, shown with its payload.
std::string ShowLastEvent(const plugplugsim::Bridge& bridge, const std::string& type)
{
    const auto events = bridge.Dispatched(kPanelEvents + type);
    if (events.empty()) {
        std::printf("  the panel received no %s event\n", type.c_str());
        return {};
    }
    std::printf("  the panel received %s:\n", type.c_str());
    const std::string data = events.back().data.value_or("");
    PrintPayload(data);
    return data;
}

std::string ValueOf(const std::string& payload, const std::string& key)
{
    for (const auto& [itemKey, value] : PayloadItems(payload)) {
        if (itemKey == key) {
            return value;
        }
    }
    return {};
}

enum class Stored { Boolean, Integer, Text };

std::string StoredText(const sim::Host& host, const std::string& key, Stored kind)
{
    constexpr char kAbsent[] = "(not stored)";
    if (kind == Stored::Text) {
        const auto value = host.StoredString(kPrefix, key);
        return value ? "\"" + *value + "\"" : kAbsent;
    }
    const auto value =
        kind == Stored::Boolean ? host.StoredBoolean(kPrefix, key) : host.StoredInteger(kPrefix, key);
    if (!value) {
        return kAbsent;
    }
    if (kind == Stored::Integer) {
        return std::to_string(*value);
    }
    return *value != 0 ? "true" : "false";
}

// The dialog's seven settings: each value the dialog showed, what OK sent back, and what the store
// now holds, so every change the OK payload makes is on the page.
void ShowDialogSettings(const sim::Host& host, const std::string& shown, const std::string& sent)
{
    struct Setting {
        const char* payloadKey;
        const char* storeKey;
        Stored kind;
    };
    static constexpr Setting kSettings[] = {
        {"neverPrompt", "NeverPromptIllustratorKestroPreference", Stored::Boolean},
        {"templateLayers", "MakeLayersTemplateIllustratorKestroPreference", Stored::Boolean},
        {"resizeArtboard", "ResizeArtboardIllustratorKestroPreference", Stored::Boolean},
        {"resizeArtboardMatchText", "ResizeArtboardMatchStringIllustratorKestroPreference", Stored::Text},
        {"autoConnect", "LiveLinkAutoConnectIllustratorKestroPreference", Stored::Boolean},
        {"exportMTSText", "LiveLinkExportMTSStringIllustratorKestroPreference", Stored::Text},
        {"workingDirText", "LiveLinkWorkingDirStringIllustratorKestroPreference", Stored::Text},
    };
    for (const Setting& setting : kSettings) {
        const std::string before = ValueOf(shown, setting.payloadKey);
        const std::string after = ValueOf(sent, setting.payloadKey);
        const std::string change =
            before == after ? "\"" + after + "\", unchanged" : "\"" + before + "\" -> \"" + after + "\"";
        std::printf("    %-24s %-36s store: %s\n", setting.payloadKey, change.c_str(),
                    StoredText(host, setting.storeKey, setting.kind).c_str());
    }
    std::printf(
        "    not in the dialog, kept: auto-update on save %s, graphic quality %s\n",
        StoredText(host, "LiveLinkAutoUpdateKestroIllustratorKestroPreference", Stored::Boolean).c_str(),
        StoredText(host, "LiveLinkGraphicQualityIllustratorKestroPreference", Stored::Integer).c_str());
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

    kestrocad::KestroCad cad;
    const bool cadGivenBack = RunLiveLinkSession(host, bridge, cad, kestro::FullDesign().at("LayerGuid1"),
                                                 kestro::FullDesign().at("VisibleFace1") == "foDie");

    Step("the user picks Preferences", host.SelectMenuItem("IllustratorKestroPreferencesObject"));
    bridge.Send("com.adobe.csxs.events.illustratorkestroui.PreferencesReady", kPreferences, "");
    const std::string shown = ShowLastEvent(bridge, "UpdatePreferences");
    const std::string ok =
        "<payload><neverPrompt>true</neverPrompt><templateLayers>true</templateLayers>"
        "<resizeArtboard>true</resizeArtboard><resizeArtboardMatchText>Cut</resizeArtboardMatchText>"
        "<autoConnect>false</autoConnect><exportMTSText>PDF Export</exportMTSText>"
        "<workingDirText>/tmp/Kestro exports</workingDirText></payload>";
    bridge.Send("com.adobe.csxs.events.illustratorkestroui.PreferencesOkClick", kPreferences, ok.c_str());
    std::printf(
        "  the user ticks never-prompt, template layers and resize artboard, names the export Master\n"
        "  Tool Setting and the working directory, and presses OK; the plug-in saves at once:\n");
    ShowDialogSettings(host, shown, ok);

    Step("the user closes the document", host.CloseDocument(carton));
    ShowLastEvent(bridge, "UpdateStructuralDesign");

    Step("the user quits: shut-down", host.Shutdown());
    const std::string outstanding = host.Outstanding();
    std::printf("  host objects still held by the plug-in: %s\n",
                outstanding.empty() ? "none" : outstanding.c_str());
    std::printf("  panel listeners still registered: %d\n", bridge.ListenerCount());
    std::printf("  access references held: %d (the plug-in stays locked in memory for the process)\n",
                host.HeldAccessRefs());
    return outstanding.empty() && bridge.ListenerCount() == 0 && cadGivenBack ? 0 : 1;
}
