// One start-up and shut-down of the real plug-in library in the simulated host, through
// PluginMain: suite acquisition, name, notifier and menu registration, the build of the string
// dictionary (freshly loaded code builds it on first use), the preference reads and writes, the
// dispatcher's answer and the release of every suite. A plug-in starts once per host process (its menus and
// notifiers stay with the host), so every cycle gets a fresh host; making and loading it is not timed.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "IllustratorHost/Host.h"

namespace {

void StartupAndShutdown(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto host = std::make_unique<sim::Host>();
        std::string why;
        if (!host->Load(KESTRO_PLUGIN_PATH, &why)) {
            state.SkipWithError(why.c_str());
            return;
        }
        state.ResumeTiming();

        const ASErr started = host->Startup();
        const ASErr stopped = host->Shutdown();

        state.PauseTiming();
        host.reset();
        state.ResumeTiming();
        if (started != kNoErr || stopped != kNoErr) {
            state.SkipWithError("the plug-in refused a start-up or shut-down");
            return;
        }
    }
}

// Loading a host is slow next to a cycle, so the count is fixed rather than found by timing.
BENCHMARK(StartupAndShutdown)->Iterations(50)->Unit(benchmark::kMicrosecond);

} // namespace

// The benchmark program's one entry point.
BENCHMARK_MAIN();
