// LiveLink: the client of the running Kestro CAD's automation server. Every call into the CAD, COM
// initialisation included, runs on the one worker thread this object owns; the main thread hands
// it one request at a time through the request slot, under the one mutex, and waits on the
// request's condition variable where the request has a result. While nothing is pending the
// worker polls the CAD about once a second, turns what it found into the connection state and has
// the Live Link panel refreshed.
//
// Locking: `mutex` is the only lock of the Live Link and is not recursive. The worker holds it for
// one pass of its loop; a main-thread operation holds it while it checks the state, posts and
// waits, and releases it before every host call, every join of the worker and every alert, so a
// notifier the host runs inside such a call can enter the Live Link again on the same thread.
#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "AITypes.h"
#include "livelink/CadAutomation.h"
#include "livelink/LiveLinkError.h"
#include "livelink/LiveLinkTypes.h"

class DesignInfo;
class PluginPreferences;

class LiveLink {
public:
    // Connects at once when the preferences ask for auto-connect: the worker starts, and a failure
    // is shown before the constructor returns. [main-thread]
    explicit LiveLink(PluginPreferences* preferences);
    // Connects at once exactly when `connect` is set, whatever the preferences say: a plug-in whose
    // code was loaded again restores the link the user had. [main-thread]
    LiveLink(PluginPreferences* preferences, bool connect);
    // Stops the worker (a quit request, then the join); a worker that stopped by itself is joined at
    // once. [main-thread]
    ~LiveLink();

    LiveLink(const LiveLink&) = delete;
    LiveLink& operator=(const LiveLink&) = delete;

    // The panel's Connect/Disconnect button. Waiting or Connected: the worker quits, which
    // disconnects, and is joined; nothing is shown. Disconnected: a worker left from an earlier
    // connect is stopped and joined, a new one starts with a connect request, and a failure is shown
    // as its alert. [main-thread]
    void ToggleConnection();
    // Which record is the current document's (null: it has none) and which are the other open
    // documents'. The list is always replaced, so the Live Link never keeps a record the plug-in
    // object has withdrawn. A new current record is polled for at once while the worker runs; without
    // a running worker the state becomes Disconnected; without a current record a connected link
    // waits. [main-thread]
    void SetCurrentDocument(DesignInfo* current, std::vector<DesignInfo*> others);
    // Stops the worker, whatever it is doing, as the destructor does: a quit request, which
    // disconnects, then the join. Whether the link was up (Waiting or Connected) before. Nothing is
    // shown. [main-thread]
    bool Stop();
    // The panel's Open: unless an open document shows the CAD's active layer already, the worker
    // exports that layer as a PDF into the working directory, and the host opens it with
    // never-prompt forced on, so the document-opened notifier processes it without asking. Shows
    // the outcome's alert; throws ai::Error when the host cannot make the file's path.
    // [main-thread], with the mutex released around the host's open, which runs the notifiers.
    void Open();
    // Places the saved current document back into the CAD drawing: measures it, has the worker
    // find its CAD layer and then hands the placement to the worker without waiting for it. Shows
    // the alert of a failure before the placement; the placement's own failures only drop the
    // link. [main-thread], with the mutex released while the document is measured.
    void Update();

    // [any-thread, under mutex]: the panel copies these four under the mutex.
    LiveLinkState state = LiveLinkState::Disconnected;
    LiveLinkWaitReason waitReason = LiveLinkWaitReason::None;
    // The connected CAD application; null without a connection. Set only by Connect and cleared
    // only by Disconnect. [any-thread, under mutex]: only the worker calls through it.
    CadApplicationPtr application;
    // The plug-in's settings, owned by the plug-in object. Fixed at construction; the worker reads
    // the export's two strings only while Open waits for the export.
    PluginPreferences* const preferences;
    // The current document's record, or null, and the other open documents' records; owned by the
    // plug-in object, which withdraws a record here before it deletes it. Written on the main thread,
    // once a pending placement has been taken, and read by the worker's polls, layer search and
    // placement, which also writes the current record's placement cache. The worker holds the mutex
    // for a whole pass, so a record it reads stays alive and current until the pass ends.
    // [any-thread, under mutex]
    DesignInfo* designInfo = nullptr;
    std::vector<DesignInfo*> otherDesignInfos;
    // From the start of a worker until a main-thread operation joins it; a worker that left its
    // loop keeps its thread until then. [main-thread]
    std::thread worker;
    std::mutex mutex;
    // The request waiting for the worker; None when nothing is pending. Serving a request sets it
    // back to None. [any-thread, under mutex]
    LiveLinkRequest request = LiveLinkRequest::None;
    // Notified for all waiters when a Connect request has been taken; its result. [any-thread, under
    // mutex]
    std::condition_variable connectDone;
    LiveLinkError connectResult = LiveLinkError::None;
    // Notified for all waiters when an ExportActiveLayer request has been taken; its result, and the
    // UTF-8 path of the file the last successful export wrote. [any-thread, under mutex]
    std::condition_variable exportDone;
    LiveLinkError exportResult = LiveLinkError::None;
    std::string exportedPdfPath;
    // Notified for all waiters when a FindDocumentLayer request has been taken; its result.
    // [any-thread, under mutex]
    std::condition_variable findLayerDone;
    LiveLinkError findLayerResult = LiveLinkError::None;
    // What Update measured of the current document for the placement: its active artboard, the
    // union of its cut-palette layers' art (all 0 without any) and its file's full path.
    // [any-thread, under mutex]
    AIRealRect artboardBounds{};
    AIRealRect cutLayerBounds{};
    std::string documentPath;
    // The graphic quality of the preferences as it was when the placement was asked for; the whole
    // update sequence uses it, whatever the panel stores meanwhile. [any-thread, under mutex]
    ai_int32 updateGraphicQuality = 0;
    // The CAD layer the placement makes active for its duration; null when the document's layer is
    // the active one already. Found by FindDocumentLayer, consumed by the placement and given up
    // with the link. [worker-thread, under mutex]
    CadLayerPtr documentLayer;
    // Notified for all waiters when a PollStatus request has been taken; its result. [any-thread,
    // under mutex]
    std::condition_variable pollDone;
    LiveLinkLayerMatch pollResult = LiveLinkLayerMatch::None;
    // The CAD's active drawing, layer and face as the panel shows them, and whether that layer is
    // not a 3D one. Written by the status poll. [any-thread, under mutex]
    std::string activeLayerText;
    bool activeLayerIsOneUp = false;
    // The worker loop is to go on. Set by ToggleConnection when it starts a worker, cleared only by
    // the worker itself. [any-thread, under mutex]
    bool running = false;
    // Notified by every post, so that the idle worker, which waits on it until its next poll is due,
    // takes a request at once. [any-thread, under mutex]
    std::condition_variable requestPosted;
    // Notified when the worker takes an UpdateGraphic request, which nobody else waits for.
    // [any-thread, under mutex]
    std::condition_variable updateTaken;

private:
    // The request protocol of the main thread: stores the request and wakes the worker; PostAndWait
    // then waits on `done` until the worker has taken it (a wake-up while the request is still in
    // the slot waits again). The slot is free: the operation awaited a pending update when it took
    // the lock. [main-thread, under mutex held by lock]
    void Post(LiveLinkRequest posted);
    void PostAndWait(std::unique_lock<std::mutex>& lock, LiveLinkRequest posted,
                     std::condition_variable& done);
    // Waits until the worker has taken a pending UpdateGraphic request, so that neither a new
    // request nor a change of what the placement reads (the current record, the measurements)
    // overtakes an Update that was asked for. Every main-thread operation waits here as soon as it
    // has taken the lock. [main-thread, under mutex held by lock]
    void AwaitPendingUpdate(std::unique_lock<std::mutex>& lock);
    // A quit request, then the join with the mutex released; `lock` is left unlocked. [main-thread,
    // under mutex held by lock]
    void QuitAndJoin(std::unique_lock<std::mutex>& lock);
    // Open and Update without a link: a worker left over is stopped and joined, which leaves `lock`
    // unlocked. NoActiveLiveLink. [main-thread, under mutex held by lock]
    LiveLinkError EndWithoutLink(std::unique_lock<std::mutex>& lock);
    // Whether there is a link to ask the worker for anything. [main-thread, under mutex]
    bool Linked() const;
    // Open's steps under the lock: the poll, then the export when no open document shows the CAD's
    // active layer; on success `path` is the exported file's. [main-thread]
    LiveLinkError ExportForOpening(std::string& path);
    // Update's steps: the current document measured without the lock, then its CAD layer found
    // and, when found, the placement posted. ErrorInIllustratorSDK comes with the host's code in
    // hostError. [main-thread]
    LiveLinkError RequestPlacement(ai_int32& hostError);

    // The worker thread's body: serves each request, and polls when nothing is pending and a
    // whole second has passed since its last idle poll. [worker-thread]
    void Run();
    // The idle poll's outcome becomes the connection state; a link found gone ends the worker.
    // [worker-thread, under mutex]
    void ApplyIdlePoll();

    // [worker-thread, under mutex]: the operations the worker serves.
    // Initialises COM on the worker, creates the CAD application and checks its version: None,
    // CouldNotEstablishLiveLink or IncompatibleLiveLinkKestroVersion. Throws _com_error when the
    // version cannot be read; the worker loop then ends the worker.
    LiveLinkError Connect();
    // Gives up the document layer, the application and the worker's COM initialisation; the state
    // becomes Disconnected. Safe to run any number of times on one worker.
    void Disconnect() noexcept;
    // Looks at the CAD's active database, drawing, layer and face, rebuilds the active-layer text,
    // the one-up flag and the wait reason, and tells which open document shows that layer. A failed
    // CAD call leaves the state Disconnected and returns what was found so far. Never throws.
    LiveLinkLayerMatch PollStatus() noexcept;
    // The poll's steps after the application check, in its order. They raise _com_error on a
    // failed call, with `found` holding the match found so far.
    void PollActiveLayer(LiveLinkLayerMatch& found);
    void MatchTwoDimensionalLayer(LiveLinkLayerMatch& found);
    void MatchThreeDimensionalLayer(CadLayer& layer, LiveLinkLayerMatch& found);
    // Has the CAD export its active layer into the working directory, after checking in a fixed
    // order that everything the export needs is there; each missing piece has its own code. On
    // success the state is Connected and exportedPdfPath the file's path. A failed CAD call drops
    // the link: NoActiveLiveLink. Never throws.
    LiveLinkError ExportActiveLayer() noexcept;
    // The export's checks and the export itself; raises what the CAD calls raise.
    LiveLinkError ExportCheckedLayer();
    // Finds the CAD layer of the current record: the active layer, else the first layer of the
    // drawing with the record's identifier, kept in documentLayer. A failed CAD call drops the link:
    // CouldNotEstablishLiveLink. Never throws.
    LiveLinkError FindDocumentLayer() noexcept;
    LiveLinkError SearchDocumentLayer(const std::string& layerGuid);
    // The update sequence: the CAD's opening call, the placement, the 3D refresh and the closing
    // call. A failure ends it with the closing call (its own failure ignored), stops the worker and
    // drops the link; nothing is reported, since nobody waits for it. Never throws.
    void UpdateGraphic() noexcept;
    // Puts the saved document on its CAD layer as a graphic, at the design's place and on the side
    // of its face, unless neither the place nor the quality changed since the last placement.
    // Raises what the CAD calls and the corner texts' numbers raise; the drawing's active layer and
    // the CAD's application setting are set back on every way out.
    void PlaceGraphic();
    // Gives every 3D reference to the document's layer fresh 3D graphic settings. A failed CAD call
    // drops the link. Never throws.
    void Refresh3DGraphics(const DesignInfo* record) noexcept;
    void RefreshReferences(const std::string& layerGuid);

    // The worker's COM initialisation is outstanding. [worker-thread]
    bool comInitialized = false;
};
