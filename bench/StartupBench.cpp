// One start-up and shut-down of the real plug-in library in the simulated host, through
// PluginMain: suite acquisition, name, notifier and menu registration, the build of the string
// dictionary (freshly loaded code builds it on first use), the preference reads and writes, the
// dispatcher's answer and the release of every suite. A plug-in starts once per host process (its menus and
// notifiers stay with the host), so every cycle gets a fresh host; making and loading it is not timed.
//
// Beside that warm cycle, the first start-up of a user's session: in a fresh process, so that
// nothing of the plug-in is loaded yet, the host loads the library (reading its property list and
// opening it), starts the plug-in and shuts it down. Each measurement is a process of its own,
// timed inside it, so starting the process is not counted.
#include "StartupBench.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "FreshProcess.h"
#include "IllustratorHost/Host.h"

namespace kestrobench {

int FirstStartupInThisProcess()
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    sim::Host host;
    std::string why;
    if (!host.Load(KESTRO_PLUGIN_PATH, &why)) {
        std::cerr << why << '\n';
        return 1;
    }
    const Clock::time_point loaded = Clock::now();
    if (host.Startup() != kNoErr || host.Shutdown() != kNoErr) {
        std::cerr << "the plug-in refused a start-up or shut-down\n";
        return 1;
    }
    const Clock::time_point end = Clock::now();
    std::cout << std::chrono::nanoseconds(loaded - start).count() << ' '
              << std::chrono::nanoseconds(end - start).count() << '\n';
    return 0;
}

} // namespace kestrobench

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

void FirstStartupInAFreshProcess(benchmark::State& state)
{
    double loadSeconds = 0;
    for (auto _ : state) {
        const std::optional<std::string> printed =
            kestrobench::RunInAFreshProcess(kestrobench::kFirstStartupRole);
        std::istringstream numbers(printed.value_or(""));
        double load = 0;
        double total = 0;
        if (!(numbers >> load >> total)) {
            state.SkipWithError("the fresh process measured nothing");
            return;
        }
        loadSeconds += load * 1e-9;
        state.SetIterationTime(total * 1e-9);
    }
    state.counters["load"] = benchmark::Counter(loadSeconds * 1e3, benchmark::Counter::kAvgIterations);
}

// A process per measurement; the time is each process's own. "load" is its share in milliseconds.
BENCHMARK(FirstStartupInAFreshProcess)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace
