// Update, in the process against the simulated host and CAD:
//
// - The update sequence on the worker, on a drawing whose document layer holds the entities and
//   whose graphics collection holds the graphics: the placement searches every graphic for the
//   document's, which must be placed again, clears its side of every entity and places it; the 3D
//   refresh follows. Timed from Update's call to the sequence's end; the sequence's own time
//   between the CAD's opening and closing calls is reported beside it. At 1,000 entities and 100
//   graphics up to 40,000 and 4,000: the cost per entity and graphic stays the same.
// - Update's main-thread part on a document with many cut-palette layers: the measuring of the
//   layers, the artboard and the file, then the layer search on the worker, which Update waits for.
//   The placement it posts finds nothing changed and runs untimed. The cost per layer stays the same
//   from 10 to 1,000 layers.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "AIUnicodeString.h"
#include "InProcessHost.h"
#include "KestroCAD/KestroCad.h"
#include "UpdateSequenceWait.h"
#include "base/PluginPreferences.h"
#include "cadpdf/DesignInfo.h"
#include "livelink/LiveLink.h"
#include "strings/DictionaryString.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr char kDocumentFile[] = "/bench/Box - Main - Outside.pdf";

// A document of the host's, with its artboard and one cut layer per palette, each with its art.
sim::DocumentSpec CutLayers(int count)
{
    sim::DocumentSpec spec;
    spec.artboards = {AIRealRect{0, 792, 612, 0}};
    spec.layers.push_back({"Graphics", {{"picture", kPathArt, "", "", {100, 700, 500, 100}, {}, {}}}, {}});
    for (int layer = 0; layer < count; ++layer) {
        const double inset = 36 + layer % 10;
        spec.layers.push_back(
            {"Cut " + std::to_string(layer),
             {{"cut line", kPathArt, "", "", {inset, 792 - inset, 612 - inset, inset}, {}, {}}},
             {}});
    }
    return spec;
}

// The drawing "Box": the document's layer "Main" holds the entities, one in ten a graphic entity
// shown on the other side, the rest lines; the graphics are other files' but for the document's
// own, which must be placed again; a 3D layer refers to "Main" ten times.
void Drawing(kestrocad::Model& model, int entities, int graphics)
{
    model.activeDatabase = std::make_shared<kestrocad::Database>();
    auto drawing = std::make_shared<kestrocad::Drawing>();
    drawing->name = "Box";
    auto main = std::make_shared<kestrocad::Layer>();
    main->name = "Main";
    main->identifier = "{MAIN}";
    for (int i = 0; i < entities; ++i) {
        auto entity = std::make_shared<kestrocad::Entity>();
        if (i % 10 == 0) {
            entity->type = 8;
            entity->sideB.state = 1;
        }
        main->entities.push_back(std::move(entity));
    }
    auto view = std::make_shared<kestrocad::Layer>();
    view->name = "3D View";
    view->type = "THREE_D";
    view->contents3D = std::make_shared<std::vector<std::shared_ptr<kestrocad::Content3D>>>();
    for (int i = 0; i < 10; ++i) {
        auto reference = std::make_shared<kestrocad::Content3D>();
        reference->layerIdentifier = "{MAIN}";
        view->contents3D->push_back(reference);
    }
    drawing->layers = {main, view};
    drawing->activeLayer = main;
    for (int i = 0; i < graphics; ++i) {
        auto graphic = std::make_shared<kestrocad::Graphic>();
        const bool own = i == graphics - 1;
        graphic->filePath = own ? std::string(kDocumentFile) : "C:\\Other\\" + std::to_string(i) + ".pdf";
        graphic->status = own ? 0 : 1;
        drawing->graphics.push_back(std::move(graphic));
    }
    model.activeDrawing = drawing;
}

// The host with the document open from its file, the CAD with the drawing, and a Live Link
// connected to it whose current record is the document's.
struct UpdateWorld {
    UpdateWorld(int cutLayers, int entities, int graphics)
    {
        host.Acquire(kAIUnicodeStringSuite, kAIUnicodeStringSuiteVersion, sAIUnicodeString);
        host.Acquire(kAIUserSuite, kAIUserSuiteVersion, sAIUser);
        host.Acquire(kAIFilePathSuite, kAIFilePathSuiteVersion, sAIFilePath);
        host.Acquire(kAIDocumentListSuite, kAIDocumentListSuiteVersion, sAIDocumentList);
        host.Acquire(kAILayerSuite, kAILayerSuiteVersion, sAILayer);
        host.Acquire(kAIArtSuite, kAIArtSuiteVersion, sAIArt);
        host.Acquire(kAIRealMathSuite, kAIRealMathSuiteVersion, sAIRealMath);
        host.Acquire(kAIArtboardSuite, kAIArtboardSuiteVersion, sAIArtboard);
        host.host.AddDocumentFile(kDocumentFile, CutLayers(cutLayers));
        AIFilePathHandle file = nullptr;
        {
            const ai::UnicodeString text = ai::UnicodeString::FromUTF8(kDocumentFile);
            sAIFilePath->NewFilePathFromString(text.get(), 0, 0, &file);
        }
        opened = sAIDocumentList->Open(file, 1, 0, 0, nullptr) == kNoErr;
        sAIFilePath->DisposeFilePath(file);

        record.layerGuid = "{MAIN}";
        record.bottomLeft = "(10 pt, 20 pt)";
        record.topRight = "(550 pt, 740 pt)";
        for (int layer = 0; layer < cutLayers; ++layer) {
            record.cutPalettes.push_back("Cut " + std::to_string(layer));
        }
        cad.With([&](kestrocad::Model& model) { Drawing(model, entities, graphics); });
        cad.Start();
        link = std::make_unique<LiveLink>(&preferences);
        link->ToggleConnection();
        link->SetCurrentDocument(&record, {});
    }
    ~UpdateWorld()
    {
        link.reset();
        for (AIDocumentHandle document : host.host.OpenDocuments()) {
            host.host.CloseDocument(document);
        }
    }

    bool Ready()
    {
        std::lock_guard lock(link->mutex);
        return opened && link->state == LiveLinkState::Waiting && host.host.UserLog().empty();
    }

    void Settle() { AwaitUpdateSequence(*link); }

    // The CAD's time from the last opening call of an update sequence to its closing call.
    Clock::duration LastSequence() const
    {
        const std::vector<kestrocad::Call> calls = cad.Calls();
        Clock::time_point begun{};
        Clock::time_point ended{};
        for (const kestrocad::Call& call : calls) {
            if (call.operation == kestrocad::Operation::CadApplication_raw_BeginUpdate) {
                begun = call.time;
            } else if (call.operation == kestrocad::Operation::CadApplication_raw_EndUpdate) {
                ended = call.time;
            }
        }
        return ended - begun;
    }

    kestrobench::InProcessHost host;
    kestrocad::KestroCad cad;
    PluginPreferences preferences;
    kestrobench::NoConverter converter;
    DesignInfo record{&converter};
    std::unique_ptr<LiveLink> link;
    bool opened = false;
};

void UpdateSequence(benchmark::State& state)
{
    const int entities = static_cast<int>(state.range(0));
    const int graphics = static_cast<int>(state.range(1));
    UpdateWorld world(1, entities, graphics);
    if (!world.Ready()) {
        state.SkipWithError("the document did not open or the Live Link did not connect");
        return;
    }
    for (auto _ : state) {
        world.link->Update();
        world.Settle();
    }
    const int placed = world.cad.With([](kestrocad::Model& model) {
        return static_cast<int>(model.activeDrawing->activeLayer->placeCalls.size());
    });
    if (placed != static_cast<int>(state.iterations()) || !world.host.host.UserLog().empty()) {
        state.SkipWithError("an update did not place the document");
        return;
    }
    state.counters["sequence_ms"] = std::chrono::duration<double, std::milli>(world.LastSequence()).count();
    state.counters["ns_per_entity_and_graphic"] =
        benchmark::Counter(static_cast<double>(entities + graphics),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetComplexityN(entities + graphics);
}
BENCHMARK(UpdateSequence)
    ->Args({1000, 100})
    ->Args({10000, 1000})
    ->Args({40000, 4000})
    ->Complexity(benchmark::oN)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void UpdateMainThread(benchmark::State& state)
{
    const int cutLayers = static_cast<int>(state.range(0));
    UpdateWorld world(cutLayers, 10, 1);
    if (!world.Ready()) {
        state.SkipWithError("the document did not open or the Live Link did not connect");
        return;
    }
    // The first placement adds and places; the ones timed find nothing changed.
    world.link->Update();
    world.Settle();
    const int calls = world.host.host.TotalCalls();
    for (auto _ : state) {
        world.link->Update();
        state.PauseTiming();
        world.Settle();
        state.ResumeTiming();
    }
    if (!world.host.host.UserLog().empty()) {
        state.SkipWithError("an update showed an alert");
        return;
    }
    const double perUpdate =
        static_cast<double>(world.host.host.TotalCalls() - calls) / static_cast<double>(state.iterations());
    state.counters["host_calls_per_layer"] = perUpdate / cutLayers;
    state.counters["ns_per_layer"] =
        benchmark::Counter(static_cast<double>(cutLayers),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetComplexityN(cutLayers);
}
BENCHMARK(UpdateMainThread)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(4000)
    ->Complexity(benchmark::oN)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace
