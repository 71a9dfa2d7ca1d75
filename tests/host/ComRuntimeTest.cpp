// The COM runtime stand-in: Windows' HRESULT values, per-thread initialisation, the class registry,
// creation under the apartment rule and the calling thread's error object.
#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "ComTestObjects.h"
#include "OleAuto.h"
#include "WindowsStandIn/ComAccounting.h"
#include "objbase.h"

namespace {

using comtest::Counted;
using comtest::CountingFactory;
using comtest::kTestClsid;

TEST(ComRuntime, HResultsCarryWindowsOwnValues)
{
    struct Case {
        const char* name;
        HRESULT value;
        std::uint32_t windows;
    };
    for (const Case& c : std::vector<Case>{
             {"S_OK", S_OK, 0x00000000u},
             {"S_FALSE", S_FALSE, 0x00000001u},
             {"E_POINTER", E_POINTER, 0x80004003u},
             {"E_NOINTERFACE", E_NOINTERFACE, 0x80004002u},
             {"E_FAIL", E_FAIL, 0x80004005u},
             {"E_OUTOFMEMORY", E_OUTOFMEMORY, 0x8007000Eu},
             {"E_INVALIDARG", E_INVALIDARG, 0x80070057u},
             {"CO_E_CLASSSTRING", CO_E_CLASSSTRING, 0x800401F3u},
             {"REGDB_E_CLASSNOTREG", REGDB_E_CLASSNOTREG, 0x80040154u},
             {"CO_E_NOTINITIALIZED", CO_E_NOTINITIALIZED, 0x800401F0u},
             {"RPC_E_WRONG_THREAD", RPC_E_WRONG_THREAD, 0x8001010Eu},
             {"RPC_E_DISCONNECTED", RPC_E_DISCONNECTED, 0x80010108u},
             {"server unavailable", HRESULT_FROM_WIN32(RPC_S_SERVER_UNAVAILABLE), 0x800706BAu},
             {"DISP_E_BADINDEX", DISP_E_BADINDEX, 0x8002000Bu},
         }) {
        // HRESULT is signed, so failure codes are negative; the cast lets them compare with the
        // unsigned literals.
        EXPECT_EQ(static_cast<std::uint32_t>(c.value), c.windows) << c.name;
        // Bit 31 alone decides failure: S_FALSE (0x00000001) counts as success although it is not
        // S_OK, while 0x80070057 fails.
        EXPECT_EQ(FAILED(c.value), (c.windows & 0x80000000u) != 0) << c.name;
        EXPECT_EQ(SUCCEEDED(c.value), !FAILED(c.value)) << c.name;
    }
    // Zero must pass through unchanged. Wrapping it like other Win32 codes would give 0x80070000,
    // a failure.
    EXPECT_EQ(HRESULT_FROM_WIN32(0), S_OK);
}

TEST(ComRuntime, EachThreadCountsItsOwnInitialisations)
{
    // Both counters are process-wide and this test leaves the worker's initialisation outstanding,
    // so absolute values would break when it is repeated.
    const int totalBefore = winsim::TotalCoInitializeBalance();
    const int unmatchedBefore = winsim::UnmatchedCoUninitializeCalls();
    // The reserved argument must be null, and a rejected call adds nothing to the balance.
    EXPECT_EQ(CoInitialize(reinterpret_cast<LPVOID>(1)), E_INVALIDARG);
    EXPECT_EQ(winsim::CoInitializeBalance(), 0);

    EXPECT_EQ(CoInitialize(nullptr), S_OK);
    // S_FALSE still counts as an initialisation and needs its own CoUninitialize, hence a balance
    // of 2.
    EXPECT_EQ(CoInitialize(nullptr), S_FALSE);
    EXPECT_EQ(winsim::CoInitializeBalance(), 2);

    std::thread::id workerId;
    std::thread worker([&] {
        // The id is saved inside the thread because worker.get_id() no longer names it after
        // join().
        workerId = std::this_thread::get_id();
        EXPECT_EQ(winsim::CoInitializeBalance(), 0) << "a new thread starts outside any apartment";
        EXPECT_EQ(CoInitialize(nullptr), S_OK);
    });
    worker.join();
    EXPECT_EQ(winsim::CoInitializeBalance(workerId), 1) << "a thread that ended keeps its balance";
    // Two from this thread and one from the worker make 3.
    EXPECT_EQ(winsim::TotalCoInitializeBalance(), totalBefore + 3);

    // Three calls meet a balance of 2: the third is booked as unmatched and leaves the balance at
    // 0 instead of -1.
    CoUninitialize();
    CoUninitialize();
    CoUninitialize();
    EXPECT_EQ(winsim::CoInitializeBalance(), 0);
    EXPECT_EQ(winsim::UnmatchedCoUninitializeCalls(), unmatchedBefore + 1);

    // A balanced pair on another thread adds nothing, so the total is 3 - 2 = 1 above the start.
    std::thread finisher([] {
        CoInitialize(nullptr);
        CoUninitialize();
    });
    finisher.join();
    EXPECT_EQ(winsim::TotalCoInitializeBalance(), totalBefore + 1) << "only the worker's stays outstanding";
}

// Puts the test's thread in an apartment and owns the factory that tests register. The registry
// holds a counted pointer to this member, so the registration has to end before the fixture is
// destroyed.
class ComRegistry : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(CoInitialize(nullptr), S_OK); }
    void TearDown() override
    {
        // A test may have revoked the class already or never registered it, so the result is
        // ignored.
        winsim::RevokeClassObject(kTestClsid);
        CoUninitialize();
        // The factory starts at 1 for itself; a higher count means a registration, even a refused
        // one, kept a reference.
        EXPECT_EQ(factory.references(), 1) << "the registry gave its reference back";
        EXPECT_EQ(Counted::Live(), 0);
    }

    CountingFactory factory;
};

TEST_F(ComRegistry, NothingIsFoundUntilAServerRegistersItsClass)
{
    // Starts as a real id so that the failed lookup visibly overwrites it with CLSID_NULL.
    CLSID clsid = kTestClsid;
    EXPECT_EQ(CLSIDFromProgID(u"Test.Counted", &clsid), CO_E_CLASSSTRING);
    EXPECT_TRUE(IsEqualCLSID(clsid, CLSID_NULL));
    // Starts non-null for the same reason: a failed creation must clear the caller's pointer.
    IUnknown* object = &factory;
    EXPECT_EQ(
        CoCreateInstance(kTestClsid, nullptr, CLSCTX_ALL, IID_IUnknown, reinterpret_cast<void**>(&object)),
        REGDB_E_CLASSNOTREG);
    EXPECT_EQ(object, nullptr);

    ASSERT_EQ(winsim::RegisterClassObject(u"Test.Counted", kTestClsid, CLSCTX_LOCAL_SERVER, &factory), S_OK);
    EXPECT_EQ(factory.references(), 2);
    // A ProgID that is taken is refused even for a different CLSID, and the lookup below shows
    // that the first mapping survives.
    EXPECT_EQ(
        winsim::RegisterClassObject(u"Test.Counted", comtest::kOtherClsid, CLSCTX_LOCAL_SERVER, &factory),
        E_INVALIDARG);
    EXPECT_EQ(CLSIDFromProgID(u"Test.Counted", &clsid), S_OK);
    EXPECT_TRUE(IsEqualCLSID(clsid, kTestClsid));
    // Differs from the registered name in case and by a trailing blank; the lookup does not
    // normalise both away.
    EXPECT_EQ(CLSIDFromProgID(u"test.counted ", &clsid), CO_E_CLASSSTRING);

    EXPECT_EQ(winsim::RevokeClassObject(kTestClsid), S_OK);
    // Revoking a class that is not registered is a success code, not an error.
    EXPECT_EQ(winsim::RevokeClassObject(kTestClsid), S_FALSE);
    EXPECT_EQ(CLSIDFromProgID(u"Test.Counted", &clsid), CO_E_CLASSSTRING);
}

TEST_F(ComRegistry, CreationHonoursTheClassContextAndTheApartment)
{
    ASSERT_EQ(winsim::RegisterClassObject(u"Test.Counted", kTestClsid, CLSCTX_LOCAL_SERVER, &factory), S_OK);
    struct Case {
        DWORD context;
        HRESULT expected;
    };
    // The requested context is a bit mask that must share a bit with the registered
    // CLSCTX_LOCAL_SERVER. CLSCTX_SERVER includes that bit, so the last case succeeds despite the
    // extra flag.
    for (const Case& c : std::vector<Case>{
             {CLSCTX_INPROC_SERVER, REGDB_E_CLASSNOTREG},
             {CLSCTX_REMOTE_SERVER | CLSCTX_INPROC_HANDLER, REGDB_E_CLASSNOTREG},
             {CLSCTX_LOCAL_SERVER, S_OK},
             {CLSCTX_SERVER | CLSCTX_ACTIVATE_32_BIT_SERVER, S_OK},
         }) {
        IUnknown* object = nullptr;
        EXPECT_EQ(
            CoCreateInstance(kTestClsid, nullptr, c.context, IID_IUnknown, reinterpret_cast<void**>(&object)),
            c.expected)
            << std::hex << c.context;
        EXPECT_EQ(object != nullptr, SUCCEEDED(c.expected));
        if (object != nullptr) {
            // The factory drops its own reference after the query, so the caller holds the last
            // one and Release returns 0.
            EXPECT_EQ(object->Release(), 0u);
        }
    }
    EXPECT_EQ(factory.created(), 2);

    // The refusal stays in force for the rest of the test and comes before the factory counts a
    // creation, so created() remains 2.
    factory.FailWith(E_OUTOFMEMORY);
    // The factory returns its failure without touching the out pointer, so the null checked below
    // has to come from CoCreateInstance.
    IUnknown* refused = &factory;
    EXPECT_EQ(CoCreateInstance(kTestClsid, nullptr, CLSCTX_LOCAL_SERVER, IID_IUnknown,
                               reinterpret_cast<void**>(&refused)),
              E_OUTOFMEMORY);
    EXPECT_EQ(refused, nullptr);
    // The factory would still answer E_OUTOFMEMORY; E_POINTER shows that the missing out pointer
    // takes precedence.
    EXPECT_EQ(CoCreateInstance(kTestClsid, nullptr, CLSCTX_LOCAL_SERVER, IID_IUnknown, nullptr), E_POINTER);

    // The class is still registered, so only the missing initialisation of this thread can explain
    // the refusal.
    std::thread outsideCom([] {
        IUnknown* object = nullptr;
        EXPECT_EQ(CoCreateInstance(kTestClsid, nullptr, CLSCTX_LOCAL_SERVER, IID_IUnknown,
                                   reinterpret_cast<void**>(&object)),
                  CO_E_NOTINITIALIZED);
        EXPECT_EQ(object, nullptr);
        CLSID clsid{};
        EXPECT_EQ(CLSIDFromProgID(u"Test.Counted", &clsid), S_OK) << "the lookup needs no COM";
    });
    outsideCom.join();
    EXPECT_EQ(factory.created(), 2);
}

TEST(ComErrorInfo, TheErrorObjectBelongsToOneThreadAndIsHandedOverOnce)
{
    ASSERT_EQ(CoInitialize(nullptr), S_OK);
    const int liveBefore = winsim::LiveErrorInfoObjects();
    {
        ICreateErrorInfo* writer = nullptr;
        ASSERT_EQ(CreateErrorInfo(&writer), S_OK);
        writer->SetDescription(const_cast<LPOLESTR>(u"layer gone"));
        IErrorInfo* info = nullptr;
        ASSERT_EQ(writer->QueryInterface(IID_IErrorInfo, reinterpret_cast<void**>(&info)), S_OK);
        // The object stays alive through info; once that is released too, only the thread's slot
        // holds it.
        writer->Release();
        EXPECT_EQ(SetErrorInfo(0, info), S_OK);
        info->Release();
        EXPECT_EQ(winsim::LiveErrorInfoObjects(), liveBefore + 1) << "the thread holds it";
    }
    // This thread has no error object of its own and must not see or take the one set above.
    std::thread other([] {
        IErrorInfo* none = nullptr;
        EXPECT_EQ(GetErrorInfo(0, &none), S_FALSE);
        EXPECT_EQ(none, nullptr);
    });
    other.join();

    IErrorInfo* taken = nullptr;
    // Takes the object out of the thread's slot, so the reference now belongs to this test.
    ASSERT_EQ(GetErrorInfo(0, &taken), S_OK);
    BSTR description = nullptr;
    EXPECT_EQ(taken->GetDescription(&description), S_OK);
    EXPECT_EQ(std::u16string_view(description), u"layer gone");
    SysFreeString(description);
    // Starts non-null to show that the second call, finding the slot empty, clears the pointer.
    IErrorInfo* again = taken;
    EXPECT_EQ(GetErrorInfo(0, &again), S_FALSE);
    EXPECT_EQ(again, nullptr);

    // Put back so that CoUninitialize has something to drop; releasing taken leaves the slot's
    // reference as the last.
    EXPECT_EQ(SetErrorInfo(0, taken), S_OK);
    taken->Release();
    CoUninitialize();
    EXPECT_EQ(winsim::LiveErrorInfoObjects(), liveBefore) << "leaving the apartment drops it";
}

} // namespace
