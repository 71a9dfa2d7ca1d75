#include "livelink/LiveLink.h"

#include <chrono>
#include <utility>

#include "base/PluginCommands.h"
#include "base/PluginPreferences.h"
#include "livelink/Completes.h"

namespace {

using Clock = std::chrono::steady_clock;

// Idle polls come no more often than this, counted from the end of the last one; served requests
// do not move the count.
constexpr Clock::duration kIdlePollInterval = std::chrono::seconds(1);

} // namespace

LiveLink::LiveLink(PluginPreferences* settings)
    : LiveLink(settings, settings != nullptr && settings->liveLinkAutoConnect)
{
}

LiveLink::LiveLink(PluginPreferences* settings, bool connect) : preferences(settings)
{
    if (!connect) {
        return;
    }
    try {
        ToggleConnection();
    } catch (...) {
        // An alert that could not be made: no destructor will run for an unfinished object, so the
        // worker it started is stopped here.
        Stop();
        throw;
    }
}

LiveLink::~LiveLink()
{
    Stop();
}

bool LiveLink::Stop()
{
    std::unique_lock lock(mutex);
    AwaitPendingUpdate(lock);
    const bool linked = state == LiveLinkState::Waiting || state == LiveLinkState::Connected;
    if (worker.joinable()) {
        QuitAndJoin(lock);
    }
    return linked;
}

void LiveLink::ToggleConnection()
{
    std::unique_lock lock(mutex);
    AwaitPendingUpdate(lock);
    if (state == LiveLinkState::Waiting || state == LiveLinkState::Connected) {
        if (worker.joinable()) {
            QuitAndJoin(lock);
        }
        return;
    }
    // Only one worker at a time: one left from a connect that failed may still run until its first
    // idle poll.
    if (worker.joinable()) {
        QuitAndJoin(lock);
        lock.lock();
    }
    // The new worker takes the mutex before it looks at anything, so it first sees the request below.
    // Should the thread not start, nothing here has changed.
    worker = std::thread(&LiveLink::Run, this);
    running = true;
    PostAndWait(lock, LiveLinkRequest::Connect, connectDone);
    const LiveLinkError result = connectResult;
    lock.unlock();
    ReportLiveLinkError(result, 0);
}

void LiveLink::SetCurrentDocument(DesignInfo* current, std::vector<DesignInfo*> others)
{
    std::unique_lock lock(mutex);
    // The placement asked for reads the current record; it goes first, while that record lives.
    AwaitPendingUpdate(lock);
    otherDesignInfos = std::move(others);
    if (current == designInfo) {
        return;
    }
    designInfo = current;
    if (current == nullptr) {
        if (state != LiveLinkState::Disconnected) {
            state = LiveLinkState::Waiting;
        }
        return;
    }
    if (running) {
        // The poll brings the text, the one-up flag and the wait reason up to date; the state follows
        // at the next idle poll.
        PostAndWait(lock, LiveLinkRequest::PollStatus, pollDone);
        return;
    }
    state = LiveLinkState::Disconnected;
    if (worker.joinable()) {
        lock.unlock();
        worker.join();
    }
}

void LiveLink::Post(LiveLinkRequest posted)
{
    request = posted;
    requestPosted.notify_all();
}

void LiveLink::PostAndWait(std::unique_lock<std::mutex>& lock, LiveLinkRequest posted,
                           std::condition_variable& done)
{
    Post(posted);
    done.wait(lock, [this, posted] { return request != posted; });
}

void LiveLink::AwaitPendingUpdate(std::unique_lock<std::mutex>& lock)
{
    // A worker that has left its loop takes nothing any more.
    updateTaken.wait(lock, [this] { return request != LiveLinkRequest::UpdateGraphic || !running; });
}

void LiveLink::QuitAndJoin(std::unique_lock<std::mutex>& lock)
{
    Post(LiveLinkRequest::Quit);
    lock.unlock();
    worker.join();
}

bool LiveLink::Linked() const
{
    // A worker that left its loop has disconnected, so the last test only guards the waits.
    return state != LiveLinkState::Disconnected && application && running;
}

LiveLinkError LiveLink::EndWithoutLink(std::unique_lock<std::mutex>& lock)
{
    if (worker.joinable()) {
        QuitAndJoin(lock);
    }
    return LiveLinkError::NoActiveLiveLink;
}

void LiveLink::Run()
{
    Clock::time_point lastIdlePoll = Clock::now();
    std::unique_lock lock(mutex);
    while (running) {
        switch (request) {
        case LiveLinkRequest::None:
            if (Clock::now() - lastIdlePoll < kIdlePollInterval) {
                requestPosted.wait_until(lock, lastIdlePoll + kIdlePollInterval,
                                         [this] { return request != LiveLinkRequest::None; });
                break;
            }
            ApplyIdlePoll();
            // The panel copies the link's state under the mutex, so it is refreshed without it.
            lock.unlock();
            if (PluginCommands* plugin = GlobalPluginInstance.load(); plugin != nullptr) {
                plugin->RefreshLiveLinkPanel();
            }
            lastIdlePoll = Clock::now();
            lock.lock();
            break;
        case LiveLinkRequest::Connect:
            if (!Completes([this] { connectResult = Connect(); })) {
                running = false;
                Disconnect();
                connectResult = LiveLinkError::CouldNotEstablishLiveLink;
            }
            connectDone.notify_all();
            break;
        case LiveLinkRequest::ExportActiveLayer:
            exportResult = ExportActiveLayer();
            exportDone.notify_all();
            break;
        case LiveLinkRequest::FindDocumentLayer:
            findLayerResult = FindDocumentLayer();
            findLayerDone.notify_all();
            break;
        case LiveLinkRequest::UpdateGraphic:
            updateTaken.notify_all();
            UpdateGraphic();
            break;
        case LiveLinkRequest::Quit:
            running = false;
            Disconnect();
            break;
        case LiveLinkRequest::PollStatus:
            pollResult = PollStatus();
            pollDone.notify_all();
            break;
        }
    }
}

void LiveLink::ApplyIdlePoll()
{
    const LiveLinkLayerMatch found = PollStatus();
    if (state == LiveLinkState::Disconnected) {
        // No application, or the CAD failed the poll: the link is gone.
        running = false;
        Disconnect();
    } else if (found == LiveLinkLayerMatch::CurrentDocument) {
        state = LiveLinkState::Connected;
        waitReason = LiveLinkWaitReason::None;
    } else {
        state = LiveLinkState::Waiting;
    }
}
