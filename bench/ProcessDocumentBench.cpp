// Processing a large Kestro PDF in the simulated host: opening it sends the notification that makes
// the real plug-in library recognise it, split its art over one sub-layer per spot colour, record
// its design and fit the view. Each cycle opens a fresh copy and closes it untimed; the host's own
// building of the document is timed too and is small beside the processing.
//
// Beside the total time per object it reports the host calls per object and how the time of the
// plug-in's messages divides between the plug-in's own code and the host's suite operations, per
// host call. For that, a few more cycles run after the timed ones with the host's call clock on: it
// reads the clock at every crossing between the plug-in and the host and charges the time since the
// last crossing to the side that ran, less the clock's own cost. The document's building is
// neither's and shows only in the total.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <utility>

#include "IllustratorHost/Host.h"

namespace {

constexpr char kPacket[] = "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF "
                           "xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\"><rdf:Description "
                           "rdf:about=\"\" xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" "
                           "xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\" xmp:Author=\"Brund Software\" "
                           "pdf:Subject=\"Bench\" pdf:LayerName1=\"Main\"/></rdf:RDF></x:xmpmeta>";

sim::DocumentSpec LargeKestroPdf(int artCount, int spotColours)
{
    sim::DocumentSpec spec;
    spec.xmp = kPacket;
    for (int colour = 0; colour < spotColours; ++colour) {
        const double share = static_cast<double>(colour) / spotColours;
        spec.swatches.push_back(
            {"Spot " + std::to_string(colour), kCustomFourColor, {share, 1 - share, 0, 0}, false});
    }
    sim::LayerSpec layer{"Layer 1", {}, {}};
    for (int i = 0; i < artCount; ++i) {
        // Every tenth object is a placed image, which stays; another tenth are compound paths whose
        // two member paths sit in a group, as the PDF import makes them; the rest are paths. All
        // but the images are spread over the colours.
        const bool placed = i % 10 == 0;
        const bool compound = i % 10 == 5;
        const std::string colour = placed ? "" : "Spot " + std::to_string(i % spotColours);
        const double x = (i % 100) * 6.0;
        const double y = (i / 100) * 8.0;
        const AIRealRect bounds{x, y + 5, x + 5, y};
        sim::ArtSpec art{
            "art " + std::to_string(i), placed ? kPlacedArt : kPathArt, "", colour, bounds, {}, {}};
        if (compound) {
            const sim::ArtSpec member{"member", kPathArt, "", colour, bounds, {}, {}};
            art.type = kCompoundPathArt;
            art.children = {{"members", kGroupArt, "", "", bounds, {member, member}, {}}};
        }
        layer.art.push_back(std::move(art));
    }
    spec.layers = {layer};
    return spec;
}

// Opens the document, which the plug-in processes, and closes it again, untimed when a timed
// state is given; false when it was not processed. Only the opening counts in `calls`.
bool ProcessOnce(sim::Host& host, const sim::DocumentSpec& spec, benchmark::State* timed, int& calls)
{
    const int before = host.TotalCalls();
    ASErr notified = kNoErr;
    const AIDocumentHandle document = host.OpenDocument(spec, &notified);
    calls += host.TotalCalls() - before;
    if (timed != nullptr) {
        timed->PauseTiming();
    }
    const bool split = host.Document(document).layers.size() == 2;
    host.CloseDocument(document);
    if (timed != nullptr) {
        timed->ResumeTiming();
    }
    return notified == kNoErr && split;
}

void ProcessLargeDocument(benchmark::State& state)
{
    const int artCount = static_cast<int>(state.range(0));
    const int spotColours = static_cast<int>(state.range(1));
    sim::Host host;
    std::string why;
    if (!host.Load(KESTRO_PLUGIN_PATH, &why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    host.StoreBoolean("IllustratorKestroPlugin", "NeverPromptIllustratorKestroPreference", 1);
    if (host.Startup() != kNoErr) {
        state.SkipWithError("the plug-in refused to start");
        return;
    }
    const sim::DocumentSpec spec = LargeKestroPdf(artCount, spotColours);
    int calls = 0;
    for (auto _ : state) {
        if (!ProcessOnce(host, spec, &state, calls)) {
            state.SkipWithError("the document was not processed");
            break;
        }
    }
    const double perCycle = static_cast<double>(calls) / static_cast<double>(state.iterations());
    state.counters["calls_per_object"] = perCycle / artCount;
    state.counters["per_art_object"] =
        benchmark::Counter(static_cast<double>(artCount),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);

    constexpr int kMeasuredCycles = 3;
    host.MeasureCallTimes();
    int measuredCalls = 0;
    for (int cycle = 0; cycle < kMeasuredCycles; ++cycle) {
        ProcessOnce(host, spec, nullptr, measuredCalls);
    }
    const sim::Host::CallTimes times = host.MeasuredCallTimes();
    const auto perCall = [&](std::chrono::nanoseconds spent) {
        return static_cast<double>(spent.count()) / std::max(measuredCalls, 1);
    };
    state.counters["plugin_ns_per_call"] = perCall(times.plugin);
    state.counters["host_ns_per_call"] = perCall(times.host);
    host.Shutdown();
}

BENCHMARK(ProcessLargeDocument)
    ->Args({500, 20})
    ->Args({2000, 20})
    ->Args({5000, 20})
    ->Args({20000, 20})
    ->Unit(benchmark::kMillisecond);

} // namespace
