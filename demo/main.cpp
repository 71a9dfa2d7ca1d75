// A session of the simulated host with the plug-in, as a user would have it. The host starts in a
// chosen language (the first argument, e.g. de_DE; British English by default), loads the built
// library from its plug-ins folder and starts it. The user looks at the menus the plug-in added,
// picks About, opens the Structural Design panel, opens a PDF that Kestro CAD wrote and lets the
// plug-in process it, names the export Master Tool Setting and a fresh working directory in the
// Preferences dialog, links the plug-in to the running Kestro CAD in the Live Link panel, takes the
// CAD's active layer into the host with Open and places it back into the drawing with saves, tries
// Update without a Kestro PDF, closes the documents and quits.
// One line per step; result codes show as their four characters.
#include <cstdio>
#include <filesystem>
#include <string>

#include "AIShellSuites.h"
#include "CartonDrawing.h"
#include "DrawingReport.h"
#include "IllustratorHost/Host.h"
#include "KestroDocuments.h"
#include "LiveLinkSession.h"
#include "PlugPlugSim/Bridge.h"
#include "Report.h"
#include "RoundTrip.h"
#include "WindowsStandIn/BstrAccounting.h"
#include "WindowsStandIn/ComAccounting.h"
#include "WorkingFolder.h"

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
        const std::string before = PayloadValue(shown, setting.payloadKey);
        const std::string after = PayloadValue(sent, setting.payloadKey);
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

    WorkingFolder folder;
    Step("the user picks Preferences", host.SelectMenuItem("IllustratorKestroPreferencesObject"));
    bridge.Send("com.adobe.csxs.events.illustratorkestroui.PreferencesReady", kPreferences, "");
    const std::string shown = ShowLastEvent(bridge, "UpdatePreferences");
    host.AnswerDirectoryDialogs({folder.Path()});
    bridge.Send("com.adobe.csxs.events.illustratorkestroui.WorkingDirChooseClick", kPreferences, "");
    const std::string chosen =
        PayloadValue(ShowLastEvent(bridge, "UpdatePreferencesWorkingDirectory"), "workingDirText");
    std::printf("  (the user chose a fresh temporary folder; it is removed when the session ends)\n");
    const std::string ok =
        "<payload><neverPrompt>false</neverPrompt><templateLayers>true</templateLayers>"
        "<resizeArtboard>false</resizeArtboard><resizeArtboardMatchText>Cut</resizeArtboardMatchText>"
        "<autoConnect>false</autoConnect><exportMTSText>" +
        std::string(kExportSetting) + "</exportMTSText><workingDirText>" + chosen +
        "</workingDirText></payload>";
    bridge.Send("com.adobe.csxs.events.illustratorkestroui.PreferencesOkClick", kPreferences, ok.c_str());
    std::printf("  the user ticks template layers, names the export Master Tool Setting, keeps the chosen\n"
                "  working directory and presses OK; the plug-in saves at once:\n");
    ShowDialogSettings(host, shown, ok);

    kestrocad::KestroCad cad;
    cad.With([](kestrocad::Model& model) {
        model = CartonDrawing(kestro::FullDesign().at("LayerGuid1"),
                              kestro::FullDesign().at("VisibleFace1") == "foDie");
    });
    cad.Start();
    std::printf(
        "Kestro CAD 11.1.1.0 runs the drawing \"Carton 12\", seen from inside; its active layer \"Main\" is\n"
        "the document's:\n");
    const auto show = [&](const std::string& path) { return folder.Shown(path); };
    PrintDrawing(RecordDrawing(cad), show);

    RunLiveLinkSession(host, bridge, cad);
    RunRoundTrip(host, bridge, cad, folder);

    ASErr closed = kNoErr;
    const std::size_t documents = host.OpenDocuments().size();
    for (const AIDocumentHandle document : host.OpenDocuments()) {
        const ASErr result = host.CloseDocument(document);
        closed = closed != kNoErr ? closed : result;
    }
    Step("the user closes the " + std::to_string(documents) + " documents", closed);
    ShowLastEvent(bridge, "UpdateStructuralDesign");

    Step("the user quits: shut-down", host.Shutdown());
    const std::string outstanding = host.Outstanding();
    const int cadHeld = cad.OutstandingReferences();
    const int cadMisuse = cad.WrongThreadCalls() + cad.CallsWithoutCom() + cad.DeadObjectUses();
    const int bstrs = winsim::LiveBstrCount() + winsim::ForeignBstrFrees();
    const int comBalance = winsim::TotalCoInitializeBalance() + winsim::UnmatchedCoUninitializeCalls();
    std::printf("  host objects still held by the plug-in: %s\n",
                outstanding.empty() ? "none" : outstanding.c_str());
    std::printf(
        "  CAD objects still held: %d; CAD calls from a wrong thread, without COM or on a dead object: %d\n",
        cadHeld, cadMisuse);
    std::printf("  COM strings still allocated or freed twice: %d\n", bstrs);
    std::printf("  CoInitialize calls not matched by CoUninitialize, or the other way round: %d\n",
                comBalance);
    std::printf("  panel listeners still registered: %d\n", bridge.ListenerCount());
    std::printf("  access references held: %d (the plug-in stays locked in memory for the process)\n",
                host.HeldAccessRefs());
    return outstanding.empty() && cadHeld == 0 && cadMisuse == 0 && bstrs == 0 && comBalance == 0 &&
                   bridge.ListenerCount() == 0
               ? 0
               : 1;
}
