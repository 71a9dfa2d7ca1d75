// The Live Link's worker, next to the least two threads can do, measured in the same run:
//
// - A posted request's round trip: the main thread posts, the worker serves, the main thread reads
//   the result. The request is the status poll a new current record asks for, against a CAD with
//   no active database, so the worker's part is one call into the CAD and the protocol is what is
//   measured. Beside it, in the same loop, a bare mutex and condition-variable hand-off between two
//   threads. Target: the round trip at most three times the hand-off.
// - The idle worker: the connected worker's own CPU time over ten idle polls, from the start of one
//   to the start of the tenth after it as the CAD's call log times them (about ten seconds; its
//   thread's CPU clock), next to a bare thread waiting on a condition variable over the same window.
//   Target: at most 0.02 % of a core.
#include <benchmark/benchmark.h>
#include <pthread.h>

#include <chrono>
#include <condition_variable>
#include <ctime>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "InProcessHost.h"
#include "KestroCAD/KestroCad.h"
#include "base/PluginPreferences.h"
#include "cadpdf/DesignInfo.h"
#include "livelink/LiveLink.h"

namespace {

using Clock = std::chrono::steady_clock;

// The drawing "Box" seen from outside, its active layer "Main" the one `one` shows.
void BoxDrawing(kestrocad::Model& model)
{
    model.activeDatabase = std::make_shared<kestrocad::Database>();
    auto main = std::make_shared<kestrocad::Layer>();
    main->name = "Main";
    main->identifier = "{MAIN}";
    auto drawing = std::make_shared<kestrocad::Drawing>();
    drawing->name = "Box";
    drawing->layers = {main};
    drawing->activeLayer = main;
    model.activeDrawing = drawing;
}

// A Live Link connected to the simulated CAD, and two records to make current in turn.
struct LinkedWorld {
    explicit LinkedWorld(bool withDrawing)
    {
        one.layerGuid = "{MAIN}";
        if (withDrawing) {
            cad.With(BoxDrawing);
        }
        cad.Start();
        link = std::make_unique<LiveLink>(&preferences);
        link->ToggleConnection();
    }
    bool Connected()
    {
        std::lock_guard lock(link->mutex);
        return link->state == LiveLinkState::Waiting;
    }

    kestrobench::InProcessHost host;
    kestrocad::KestroCad cad;
    PluginPreferences preferences;
    kestrobench::NoConverter converter;
    DesignInfo one{&converter};
    DesignInfo other{&converter};
    std::unique_ptr<LiveLink> link;
};

// Two threads and one request slot, as plainly as it goes.
class BareHandOff {
public:
    BareHandOff()
        : worker_([this] {
              std::unique_lock lock(mutex_);
              for (;;) {
                  posted_.wait(lock, [this] { return request_ != 0 || quit_; });
                  if (quit_) {
                      return;
                  }
                  result_ = request_;
                  request_ = 0;
                  done_.notify_all();
              }
          })
    {
    }
    ~BareHandOff()
    {
        {
            std::lock_guard lock(mutex_);
            quit_ = true;
        }
        posted_.notify_all();
        worker_.join();
    }
    BareHandOff(const BareHandOff&) = delete;
    BareHandOff& operator=(const BareHandOff&) = delete;

    int RoundTrip(int request)
    {
        std::unique_lock lock(mutex_);
        request_ = request;
        posted_.notify_all();
        done_.wait(lock, [this] { return request_ == 0; });
        return result_;
    }

private:
    std::mutex mutex_;
    std::condition_variable posted_;
    std::condition_variable done_;
    int request_ = 0;
    int result_ = 0;
    bool quit_ = false;
    std::thread worker_;
};

void LiveLinkRoundTrip(benchmark::State& state)
{
    LinkedWorld world(false);
    if (!world.Connected()) {
        state.SkipWithError("the Live Link did not connect");
        return;
    }
    BareHandOff bare;
    Clock::duration bareTime{};
    Clock::duration linkTime{};
    bool flip = false;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        benchmark::DoNotOptimize(bare.RoundTrip(1));
        const Clock::time_point handedOff = Clock::now();
        flip = !flip;
        world.link->SetCurrentDocument(flip ? &world.one : &world.other, {});
        {
            std::lock_guard lock(world.link->mutex);
            benchmark::DoNotOptimize(world.link->pollResult);
        }
        const Clock::time_point served = Clock::now();
        bareTime += handedOff - start;
        linkTime += served - handedOff;
    }
    const auto iterations = static_cast<double>(state.iterations());
    const double bareNs = std::chrono::duration<double, std::nano>(bareTime).count() / iterations;
    const double linkNs = std::chrono::duration<double, std::nano>(linkTime).count() / iterations;
    state.counters["bare_ns"] = bareNs;
    state.counters["livelink_ns"] = linkNs;
    state.counters["ratio"] = linkNs / bareNs;
}
BENCHMARK(LiveLinkRoundTrip)->Unit(benchmark::kMicrosecond);

// The CPU time a thread has used so far.
std::chrono::nanoseconds CpuTime(std::thread& thread)
{
    clockid_t clock{};
    timespec used{};
    if (pthread_getcpuclockid(thread.native_handle(), &clock) != 0 || clock_gettime(clock, &used) != 0) {
        return std::chrono::nanoseconds::max();
    }
    return std::chrono::seconds(used.tv_sec) + std::chrono::nanoseconds(used.tv_nsec);
}

void LiveLinkIdleCpu(benchmark::State& state)
{
    constexpr int kPolls = 10;
    // Far more than one poll's second, so only a worker that stopped polling misses it.
    constexpr auto kPollDeadline = std::chrono::seconds(5);
    LinkedWorld world(true);
    if (!world.Connected()) {
        state.SkipWithError("the Live Link did not connect");
        return;
    }
    world.link->SetCurrentDocument(&world.one, {});

    std::mutex mutex;
    std::condition_variable wake;
    bool quit = false;
    std::thread bare([&] {
        std::unique_lock lock(mutex);
        wake.wait(lock, [&] { return quit; });
    });

    // The start of the next idle poll: its first call into the CAD.
    const auto nextPoll = [&] {
        return world.cad.WaitForCall(kestrocad::Operation::CadApplication_get_ActiveDatabase,
                                     world.cad.CallLogSize(), kPollDeadline);
    };
    for (auto _ : state) {
        // The window measured: both threads idle side by side, the worker polling a CAD whose active
        // layer the current document shows.
        const std::optional<kestrocad::Call> first = nextPoll();
        const std::chrono::nanoseconds workerBefore = CpuTime(world.link->worker);
        const std::chrono::nanoseconds bareBefore = CpuTime(bare);
        const std::size_t calls = world.cad.CallLogSize();
        std::optional<kestrocad::Call> last = first;
        for (int poll = 0; poll < kPolls && last; ++poll) {
            last = nextPoll();
        }
        if (!first || !last) {
            state.SkipWithError("the worker stopped polling");
            break;
        }
        const double window = std::chrono::duration<double>(last->time - first->time).count();
        const double workerSeconds =
            std::chrono::duration<double>(CpuTime(world.link->worker) - workerBefore).count();
        const double bareSeconds = std::chrono::duration<double>(CpuTime(bare) - bareBefore).count();
        state.SetIterationTime(window);
        state.counters["worker_core_percent"] = 100 * workerSeconds / window;
        state.counters["bare_core_percent"] = 100 * bareSeconds / window;
        state.counters["ratio"] = bareSeconds > 0 ? workerSeconds / bareSeconds : 0;
        state.counters["cad_calls_per_poll"] = static_cast<double>(world.cad.CallLogSize() - calls) / kPolls;
    }

    {
        std::lock_guard lock(mutex);
        quit = true;
    }
    wake.notify_all();
    bare.join();
}
BENCHMARK(LiveLinkIdleCpu)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

} // namespace
