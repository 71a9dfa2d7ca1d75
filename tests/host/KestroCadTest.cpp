// The simulated Kestro CAD: registration and creation as COM has them, its objects as live views
// of the model, the apartment rule, fault injection, null objects, vanishing, and the books that
// every scenario ends on.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "ComTestObjects.h"
#include "KestroCadWorld.h"
#include "WindowsStandIn/ComAccounting.h"

namespace {

using cadtest::Connect;
using cadtest::Utf8;
using comtest::Raised;
using kestrocad::Model;
using kestrocad::Operation;
using namespace std::chrono_literals;

// Runs a simulated CAD server and calls it as a COM client would, through smart pointers whose
// wrappers raise failures as _com_error. Tests reach the server's state from two sides: With edits
// or reads the model behind the objects, while the call log, call counts and live references show
// what the server saw. Faults, holds and vanishing are armed in advance and take effect when the
// chosen call arrives. Worker threads initialise COM for themselves, and the log and hold
// functions let the test thread keep step with them. A test that misuses objects on purpose also
// sets the expected number of misuses.
constexpr HRESULT kServerUnavailable = HRESULT_FROM_WIN32(RPC_S_SERVER_UNAVAILABLE);

TEST(KestroCadRegistration, NothingAnswersUntilTheApplicationIsStarted)
{
    // This test does not use the fixture, so it opens COM itself. The inner scope ends the CAD and
    // the pointers to it before CoUninitialize.
    ASSERT_EQ(CoInitialize(nullptr), S_OK);
    {
        kestrocad::KestroCad cad;
        CLSID clsid{};
        EXPECT_EQ(CLSIDFromProgID(kestrocad::kProgId, &clsid), CO_E_CLASSSTRING);

        cad.Start();
        EXPECT_EQ(CLSIDFromProgID(kestrocad::kProgId, &clsid), S_OK);
        IUnknown* inProcess = nullptr;
        EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                                   reinterpret_cast<void**>(&inProcess)),
                  REGDB_E_CLASSNOTREG)
            << "the CAD is a local server";
        IUnknownPtr outer(Connect(), true);
        IUnknown* aggregated = nullptr;
        // COM demands IID_IUnknown when an outer object is given, so asking for just that makes
        // the outer object the sole ground for refusal.
        EXPECT_EQ(CoCreateInstance(clsid, outer, cadtest::kLiveLinkContext, IID_IUnknown,
                                   reinterpret_cast<void**>(&aggregated)),
                  CLASS_E_NOAGGREGATION);
        EXPECT_EQ(aggregated, nullptr);

        kestrocad::KestroCad second;
        EXPECT_THROW(second.Start(), std::runtime_error) << "one server holds the ProgID";
    }
    // A fresh variable, looked up after the scope above has destroyed the CAD.
    CLSID clsid{};
    EXPECT_EQ(CLSIDFromProgID(kestrocad::kProgId, &clsid), CO_E_CLASSSTRING) << "revoked with the CAD";
    CoUninitialize();
}

using KestroCadServer = cadtest::CadTest;

TEST_F(KestroCadServer, ObjectsAreLiveViewsOfTheModel)
{
    CadApplicationPtr application = Connect();
    ASSERT_TRUE(application);
    CadVersionPtr version = application->GetApplicationInfo()->GetVersion();
    EXPECT_EQ((std::vector<LONG>{version->GetMajor(), version->GetMinor(), version->GetRevision(),
                                 version->GetBuild()}),
              (std::vector<LONG>{11, 1, 2, 0}));

    CadDrawingPtr drawing = application->GetActiveDrawing();
    ASSERT_TRUE(drawing);
    CadLayerPtr active = drawing->GetActiveLayer();
    EXPECT_EQ(Utf8(active->GetIdentifier()), "{MAIN}");
    EXPECT_EQ(active->GetEntities()->GetCount(), 2);
    EXPECT_EQ(drawing->GetView()->GetFace(), 0);

    CadLayersPtr layers = drawing->GetLayers();
    ASSERT_EQ(layers->GetCount(), 3);
    // Collection indices start at 1, so item 2 is the model's layers[1]. With three layers, 0 and
    // 4 are the nearest values outside the range.
    CadLayerPtr lid = layers->GetItem(2);
    EXPECT_EQ(Utf8(lid->GetName()), "Lid");
    EXPECT_EQ(Raised([&] { layers->GetItem(0); }), DISP_E_BADINDEX);
    EXPECT_EQ(Raised([&] { layers->GetItem(4); }), DISP_E_BADINDEX);
    // An empty variant is no index at all, hence a type mismatch and not a bad index.
    EXPECT_EQ(Raised([&] { layers->GetItem(_variant_t()); }), DISP_E_TYPEMISMATCH);

    // A test changes the model while objects are held: they see the change.
    cad.With([](Model& model) {
        // lid is a proxy for this very layer, so the next reads through it must show the missing
        // name and the empty identifier.
        model.activeDrawing->layers[1]->name.reset();
        model.activeDrawing->layers[1]->identifier = "";
        model.activeDrawing->layers.push_back(cadtest::Layer2D("Base", "{BASE}"));
        model.activeDrawing->viewFace = 1;
    });
    EXPECT_TRUE(!lid->GetName()) << "a name the model holds as none is a null string";
    const _bstr_t emptyIdentifier = lid->GetIdentifier();
    // The not operator of _bstr_t tells a null string from an empty one. An empty identifier is a
    // real string of length 0, unlike the name above.
    EXPECT_FALSE(!emptyIdentifier);
    EXPECT_EQ(emptyIdentifier.length(), 0u);
    EXPECT_EQ(layers->GetCount(), 4);
    EXPECT_EQ(drawing->GetView()->GetFace(), 1);

    drawing->PutActiveLayer(lid);
    // The identifier was set to empty above, so reading back an empty one shows that Lid has
    // replaced {MAIN} as the active layer.
    EXPECT_EQ(cad.With([](Model& model) { return model.activeDrawing->activeLayer->identifier; }), "");
    // Erases Lid while the test still holds its proxy. The object stays usable as an argument, but
    // the drawing must look it up among its layers and refuse it.
    cad.With(
        [](Model& model) { model.activeDrawing->layers.erase(model.activeDrawing->layers.begin() + 1); });
    EXPECT_EQ(Raised([&] { drawing->PutActiveLayer(lid); }), E_INVALIDARG)
        << "no longer a layer of the drawing";

    cad.With([](Model& model) {
        model.activeDatabase.reset();
        model.activeDrawing.reset();
    });
    // No active document is a successful call with a null pointer, not an error.
    EXPECT_FALSE(application->GetActiveDatabase());
    EXPECT_FALSE(application->GetActiveDrawing());
    // Three layers at first, plus Base, minus Lid.
    EXPECT_EQ(drawing->GetLayers()->GetCount(), 3) << "the drawing held lives on for its objects";
}

TEST_F(KestroCadServer, OnlyTheCreatingThreadMayCallItsObjects)
{
    // Declared outside the worker so that the references outlive the thread that obtained them.
    CadApplicationPtr application;
    CadDrawingPtr drawing;
    std::thread::id workerId;
    std::thread worker([&] {
        workerId = std::this_thread::get_id();
        CoInitialize(nullptr);
        application = Connect();
        drawing = application->GetActiveDrawing();
        CoUninitialize();
    });
    worker.join();
    ASSERT_TRUE(drawing);
    EXPECT_EQ(Raised([&] { drawing->GetName(); }), RPC_E_WRONG_THREAD);
    CadDatabase* database = nullptr;
    // Calls the raw method, which returns the HRESULT without the wrapper's questions about an
    // error object, and so adds a single use to the count.
    EXPECT_EQ(application->get_ActiveDatabase(&database), RPC_E_WRONG_THREAD);
    EXPECT_EQ(database, nullptr);
    // The wrapper's raise also asked the proxy whether it leaves an error object: 3 uses, then 1.
    EXPECT_EQ(cad.WrongThreadCalls(), 4);

    const std::vector<kestrocad::Call> calls = cad.Calls();
    ASSERT_GE(calls.size(), 4u);
    // Creating the application goes through the class factory, so that is the first entry in the
    // log.
    EXPECT_EQ(calls.front().operation, Operation::ClassFactory_CreateInstance);
    for (const kestrocad::Call& call : calls) {
        // Refused calls are logged with the test's own thread, so the thread is compared for
        // successful ones alone.
        if (SUCCEEDED(call.result)) {
            EXPECT_EQ(call.thread, workerId) << kestrocad::NameOf(call.operation);
        }
    }
    EXPECT_EQ(calls.back().result, RPC_E_WRONG_THREAD);
    EXPECT_EQ(cad.CallCount(Operation::CadApplication_get_ActiveDatabase), 0)
        << "refused calls are not served";

    // The references were the worker's to give back; giving them back here is counted as well.
    application = nullptr;
    drawing = nullptr;
    wrongThreadCalls = 6;
}

TEST_F(KestroCadServer, InjectedFaultsAndNullsHitTheNthCallFromNow)
{
    CadApplicationPtr application = Connect();
    CadDrawingPtr drawing = application->GetActiveDrawing();
    CadLayersPtr layers = drawing->GetLayers();
    // Counted before the faults are armed: "count 2" below fails although it is the third call in
    // all, because numbering starts when the fault is set.
    layers->GetCount();

    // FailCall and ReturnNull hit a single call, while the From variants hit the given call and
    // those after it. That is why count 3 succeeds again and name 3 does not.
    cad.FailCall(Operation::CadLayers_get_Count, 2, E_FAIL);
    cad.FailCallsFrom(Operation::CadDrawing_get_Name, 2, kServerUnavailable);
    cad.ReturnNull(Operation::CadLayers_get_Item, 1);
    cad.ReturnNullFrom(Operation::CadDrawing_get_View, 2);
    // A count is not an object, so there is nothing to return as null, and the request itself is
    // rejected.
    EXPECT_THROW(cad.ReturnNull(Operation::CadLayers_get_Count, 1), std::invalid_argument);

    struct Case {
        const char* step;
        std::function<void()> call;
        HRESULT expected;
    };
    // The steps run in this order and use up the armed calls one by one; moving, adding or
    // dropping a step shifts the numbers of the later ones.
    for (const Case& c : std::vector<Case>{
             {"count 1", [&] { layers->GetCount(); }, S_OK},
             {"count 2", [&] { layers->GetCount(); }, E_FAIL},
             {"count 3", [&] { layers->GetCount(); }, S_OK},
             {"name 1", [&] { drawing->GetName(); }, S_OK},
             {"name 2", [&] { drawing->GetName(); }, kServerUnavailable},
             {"name 3", [&] { drawing->GetName(); }, kServerUnavailable},
             {"item 1", [&] { EXPECT_FALSE(layers->GetItem(1)); }, S_OK},
             {"item 2", [&] { EXPECT_TRUE(layers->GetItem(1)); }, S_OK},
             {"view 1", [&] { EXPECT_TRUE(drawing->GetView()); }, S_OK},
             {"view 2", [&] { EXPECT_EQ(Raised([&] { drawing->GetView()->GetFace(); }), E_POINTER); }, S_OK},
             {"view 3", [&] { EXPECT_FALSE(drawing->GetView()); }, S_OK},
         }) {
        EXPECT_EQ(Raised(c.call), c.expected) << c.step;
    }

    try {
        layers->GetItem(7);
        ADD_FAILURE() << "no seventh layer";
    } catch (const _com_error& error) {
        EXPECT_EQ(error.Error(), DISP_E_BADINDEX);
        EXPECT_EQ(Utf8(error.Description()), "CadLayers::get_Item failed (0x8002000B)")
            << "the error object names the operation";
    }

    // A failed query writes null: the smart pointer of the other interface stays empty.
    cad.FailCall(Operation::IUnknown_QueryInterface, 1, E_NOINTERFACE);
    // Building the pointer queries for the other interface. The smart pointer takes E_NOINTERFACE
    // as an ordinary no and stays empty; other failure codes it raises.
    EXPECT_FALSE(CadApplicationPtr(IUnknownPtr(application)));
    EXPECT_TRUE(CadApplicationPtr(IUnknownPtr(application)));
}

TEST_F(KestroCadServer, AVanishedApplicationFailsEveryCallUntilStartedAgain)
{
    CadApplicationPtr application = Connect();
    CadDrawingPtr drawing = application->GetActiveDrawing();
    cad.Vanish();

    EXPECT_EQ(Raised([&] { drawing->GetName(); }), kServerUnavailable);
    EXPECT_EQ(Raised([&] { application->GetActiveDrawing(); }), kServerUnavailable);
    EXPECT_EQ(Raised([&] { IUnknownPtr{application}; }), S_OK) << "IUnknown is answered on this side";
    // The same conversion as with an injected E_NOINTERFACE, but this failure code is raised
    // instead of giving an empty pointer.
    EXPECT_EQ(Raised([&] { CadDrawingPtr{IUnknownPtr(application)}; }), kServerUnavailable);
    IUnknownPtr refused;
    // Names the class by its CLSID, so the failure comes from starting the server and not from
    // looking up the ProgID.
    EXPECT_EQ(refused.CreateInstance(kestrocad::kClsid, nullptr, cadtest::kLiveLinkContext),
              CO_E_SERVER_EXEC_FAILURE);

    cad.Start();
    // Start brings up a new instance; pointers to the old one do not revive, and a client has to
    // connect again.
    EXPECT_EQ(Raised([&] { drawing->GetName(); }), kServerUnavailable) << "the old instance stays dead";
    CadApplicationPtr restarted = Connect();
    ASSERT_TRUE(restarted);
    EXPECT_EQ(Utf8(restarted->GetActiveDrawing()->GetName()), "Box");

    // The code given here replaces the default one as the answer to later calls.
    cad.Vanish(RPC_E_DISCONNECTED);
    EXPECT_EQ(Raised([&] { restarted->GetActiveDrawing(); }), RPC_E_DISCONNECTED);
    // Proxies of a dead server are still given back as usual.
}

TEST_F(KestroCadServer, AnApplicationCanVanishJustAsAChosenCallArrives)
{
    CadApplicationPtr application = Connect();
    CadDrawingPtr drawing = application->GetActiveDrawing();
    // Arms the second get_Name from now: the first is served normally, and the second finds the
    // server gone.
    cad.VanishAt(Operation::CadDrawing_get_Name, 2, RPC_E_DISCONNECTED);

    EXPECT_EQ(Utf8(drawing->GetName()), "Box");
    EXPECT_EQ(Raised([&] { drawing->GetName(); }), RPC_E_DISCONNECTED);
    EXPECT_EQ(Raised([&] { application->GetActiveDrawing(); }), RPC_E_DISCONNECTED) << "gone for good";
    // The call that met the vanishing is counted, unlike one refused for coming from the wrong
    // thread.
    EXPECT_EQ(cad.CallCount(Operation::CadDrawing_get_Name), 2);

    cad.Start();
    CadApplicationPtr restarted = Connect();
    EXPECT_EQ(Utf8(restarted->GetActiveDrawing()->GetName()), "Box") << "it vanishes once";
}

TEST_F(KestroCadServer, TheBooksCountReferencesPerObjectAndUsesOfDeadOnes)
{
    CadApplicationPtr application = Connect();
    CadLayerPtr found = application->GetActiveDrawing()->GetLayers()->GetItem(1);
    CadLayerPtr shared = found;
    // One reference from application and two on the layer, from found and shared. The drawing and
    // the collection were temporaries, released at the end of their statement.
    EXPECT_EQ(cad.OutstandingReferences(), 3) << cad.Outstanding();
    const std::vector<kestrocad::LiveObject> live = cad.LiveObjects();
    ASSERT_EQ(live.size(), 2u) << "the drawing and the collection were released on the way";
    EXPECT_STREQ(live[1].interfaceName, "CadLayer");
    EXPECT_EQ(live[1].label, "Main");
    EXPECT_EQ(live[1].references, 2);
    EXPECT_EQ(live[1].apartment, std::this_thread::get_id());

    // Detach hands over the reference without releasing it, so the raw Release below gives back
    // the one shared had, and found still holds the last.
    CadLayer* raw = shared.Detach();
    EXPECT_EQ(raw->Release(), 1u);
    found = nullptr;
    // found was the last holder, so the object is dead by now. The simulated server still answers
    // such a pointer and counts the use, which real COM does not promise.
    EXPECT_EQ(raw->Release(), 0u) << "a release too many";
    BSTR name = nullptr;
    EXPECT_EQ(raw->get_Name(&name), RPC_E_DISCONNECTED);
    EXPECT_EQ(name, nullptr);
    // The surplus Release and the get_Name on the dead object.
    deadObjectUses = 2;
    // The surplus release must not eat into other objects' counts: application still has its one
    // reference.
    EXPECT_EQ(cad.OutstandingReferences(), 1);
    application = nullptr;
    EXPECT_EQ(cad.OutstandingReferences(), 0);
}

TEST_F(KestroCadServer, TestsWaitForTheWorkersCallsThroughTheLog)
{
    std::mutex mutex;
    std::condition_variable go;
    bool started = false;
    std::thread::id workerId;
    std::thread worker([&] {
        workerId = std::this_thread::get_id();
        // The worker needs COM of its own, and the inner scope lets its pointer go before
        // CoUninitialize.
        CoInitialize(nullptr);
        {
            CadApplicationPtr application = Connect();
            std::unique_lock lock(mutex);
            // Waiting on the flag and not on the bare signal covers a notify that comes before the
            // worker gets here, as well as a spurious wake-up.
            go.wait(lock, [&] { return started; });
            lock.unlock();
            application->BeginUpdate();
            application->GetActiveDrawing();
            application->EndUpdate();
        }
        CoUninitialize();
    });
    // Taken before the worker is let go, so its BeginUpdate is bound to be logged after this
    // position.
    const std::size_t mark = cad.CallLogSize();
    EXPECT_FALSE(cad.WaitForCall(Operation::CadApplication_raw_BeginUpdate, mark, 20ms)) << "not yet";
    {
        std::lock_guard lock(mutex);
        started = true;
    }
    go.notify_all();
    const std::optional<kestrocad::Call> begun =
        cad.WaitForCall(Operation::CadApplication_raw_BeginUpdate, mark, 10s);
    // Searches from the same mark again, so an EndUpdate that was logged while the test was still
    // busy with the first wait is found as well.
    const std::optional<kestrocad::Call> ended =
        cad.WaitForCall(Operation::CadApplication_raw_EndUpdate, mark, 10s);
    // Joined before the ASSERT, since leaving the test with a running std::thread object would end
    // the whole process.
    worker.join();
    ASSERT_TRUE(begun && ended);
    EXPECT_EQ(begun->thread, workerId);
    EXPECT_LE(begun->time, ended->time);
    // Packs both counters into one number: 1 begun and 1 ended give 11, while a missing end would
    // give 10.
    EXPECT_EQ(cad.With([](Model& model) { return model.updatesBegun * 10 + model.updatesEnded; }), 11);
}

TEST_F(KestroCadServer, AHeldCallWaitsUntilLetGoOrItsTimeIsUp)
{
    // The first BeginUpdate passes and the second is held until ReleaseHold, or for 10 seconds at
    // the longest.
    cad.HoldAt(Operation::CadApplication_raw_BeginUpdate, 2, 10s);
    std::thread worker([&] {
        CoInitialize(nullptr);
        {
            CadApplicationPtr application = Connect();
            application->BeginUpdate();
            application->BeginUpdate();
            application->EndUpdate();
        }
        CoUninitialize();
    });
    ASSERT_TRUE(cad.WaitUntilHeld(10s));
    // A held call has not been served yet, so neither this count nor the model's updatesBegun
    // includes it.
    EXPECT_EQ(cad.CallCount(Operation::CadApplication_raw_BeginUpdate), 1) << "the second waits unserved";
    EXPECT_TRUE(cad.With([](Model& model) { return model.updatesBegun == 1; }));
    cad.ReleaseHold();
    // The worker reaches EndUpdate once the held call has returned, so seeing it in the log proves
    // the release worked. Position 0 searches the log from its start.
    ASSERT_TRUE(cad.WaitForCall(Operation::CadApplication_raw_EndUpdate, 0, 10s));
    worker.join();
    EXPECT_FALSE(cad.WaitUntilHeld(0s)) << "nothing is held any more";

    // Nobody releases this hold, so the call has to go on by itself when the 30 ms are over.
    cad.HoldAt(Operation::CadApplication_get_ActiveDrawing, 1, 30ms);
    CadApplicationPtr application = Connect();
    // Taken after Connect, so the span measured starts right before the held call and must last at
    // least as long as the hold.
    const auto asked = std::chrono::steady_clock::now();
    EXPECT_EQ(Utf8(application->GetActiveDrawing()->GetName()), "Box") << "served once its time is up";
    EXPECT_GE(std::chrono::steady_clock::now() - asked, 30ms);
}

} // namespace
