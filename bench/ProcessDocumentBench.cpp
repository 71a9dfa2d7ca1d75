// Processing a large Kestro PDF in the simulated host: opening it sends the notification that makes
// the real plug-in library recognise it, split its art over one sub-layer per spot colour, record
// its design and fit the view. Each cycle opens a fresh copy and closes it untimed; the host's own
// building of the document is timed too and is small beside the processing.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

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
        // Every tenth object is a placed image, which stays; the rest are paths spread over the colours.
        const bool placed = i % 10 == 0;
        const double x = (i % 100) * 6.0;
        const double y = (i / 100) * 8.0;
        layer.art.push_back({"art " + std::to_string(i),
                             placed ? kPlacedArt : kPathArt,
                             "",
                             placed ? "" : "Spot " + std::to_string(i % spotColours),
                             {x, y + 5, x + 5, y},
                             {},
                             {}});
    }
    spec.layers = {layer};
    return spec;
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
    for (auto _ : state) {
        ASErr notified = kNoErr;
        const AIDocumentHandle document = host.OpenDocument(spec, &notified);
        state.PauseTiming();
        const bool split = host.Document(document).layers.size() == 2;
        host.CloseDocument(document);
        state.ResumeTiming();
        if (notified != kNoErr || !split) {
            state.SkipWithError("the document was not processed");
            break;
        }
    }
    host.Shutdown();
    state.counters["per_art_object"] =
        benchmark::Counter(static_cast<double>(artCount),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(ProcessLargeDocument)->Args({5000, 20})->Args({500, 20})->Unit(benchmark::kMillisecond);

} // namespace
