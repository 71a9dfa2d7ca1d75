// The benchmark program's one entry point. Given a fresh-process role as its only argument it plays
// that role instead (FreshProcess.h).
#include <benchmark/benchmark.h>

#include <string_view>

#include "StartupBench.h"

int main(int argc, char** argv)
{
    if (argc == 2 && std::string_view(argv[1]) == kestrobench::kFirstStartupRole) {
        return kestrobench::FirstStartupInThisProcess();
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
