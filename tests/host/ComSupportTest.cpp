// The compiler's COM support: _com_ptr_t keeps adopting and sharing apart, raises E_POINTER for a
// missing object and queries across interfaces as the generated code expects; _bstr_t owns its
// string; _com_error carries the error object only when the object vouches for it.
#include <vector>

#include <gtest/gtest.h>

#include "ComTestObjects.h"
#include "WindowsStandIn/BstrAccounting.h"
#include "WindowsStandIn/ComAccounting.h"
#include "comdef.h"

namespace {

using comtest::Counted;
using comtest::ICounted;
using comtest::IID_IAbsent;
using comtest::IID_ICounted;
using comtest::Raised;

// Wraps the interfaces of Counted in _com_ptr_t and follows the reference count through adopting,
// copying, moving and querying, then does the same for strings and raised errors. The fixture
// records the live strings and error objects before each test and compares them afterwards, so a
// leaked reference or string fails the test that caused it. Error objects sit in the thread's slot
// between the failing call and the raise, so the test that uses them enters and leaves an
// apartment itself.
_COM_SMARTPTR_TYPEDEF(ICounted, IID_ICounted);
struct IAbsent : IUnknown {
protected:
    // Protected and not virtual, so nobody can delete through the interface; lifetime goes through
    // Release.
    ~IAbsent() = default;
};
_COM_SMARTPTR_TYPEDEF(IAbsent, IID_IAbsent);

class ComSupport : public ::testing::Test {
protected:
    // Runs after the test body has ended, when its smart pointers and strings are already
    // destroyed.
    void TearDown() override
    {
        EXPECT_EQ(Counted::Live(), 0) << "every reference was given back exactly once";
        EXPECT_EQ(winsim::LiveBstrCount(), bstrsBefore);
        EXPECT_EQ(winsim::LiveErrorInfoObjects(), errorObjectsBefore);
    }

    // Read when the fixture is constructed, before the test body creates anything.
    const int bstrsBefore = winsim::LiveBstrCount();
    const int errorObjectsBefore = winsim::LiveErrorInfoObjects();
};

TEST_F(ComSupport, AdoptingTakesOverTheReferenceAndSharingAddsOne)
{
    auto* object = new Counted();
    {
        // False adopts the reference that new Counted() starts with, so the count stays 1.
        ICountedPtr adopted(object, false);
        EXPECT_EQ(object->references(), 1u);
        {
            // True adds a reference: adopted, shared and copy make 3. The move below hands copy's
            // reference on, so the count stays 3 and copy becomes null.
            ICountedPtr shared(object, true);
            ICountedPtr copy = shared;
            EXPECT_EQ(object->references(), 3u);
            ICountedPtr moved = std::move(copy);
            EXPECT_EQ(object->references(), 3u);
            EXPECT_FALSE(copy);
        }
        EXPECT_EQ(object->references(), 1u);

        // Detach gives up the pointer without releasing it and Attach takes it without adding a
        // reference, so the pair leaves the count at 1.
        ICounted* detached = adopted.Detach();
        EXPECT_FALSE(adopted);
        adopted.Attach(detached);
        EXPECT_EQ(object->references(), 1u);

        // Brings the live objects to 2; the assignment must release this one, its only reference,
        // as well as share the other.
        ICountedPtr other(new Counted(), false);
        other = adopted;
        EXPECT_EQ(object->references(), 2u);
        EXPECT_EQ(Counted::Live(), 1) << "assignment released the object held before";
        other = nullptr;
        EXPECT_EQ(object->references(), 1u);
    }
}

TEST_F(ComSupport, UsingAMissingObjectRaisesEPointer)
{
    ICountedPtr empty;
    // The arrow operator raises before Fail is reached.
    EXPECT_EQ(Raised([&] { empty->Fail(S_OK); }), E_POINTER);
    EXPECT_EQ(Raised([&] { empty.Release(); }), E_POINTER);
    ICounted* raw = nullptr;
    // Unlike the two uses above, QueryInterface reports the missing object through its return
    // value and does not raise.
    EXPECT_EQ(empty.QueryInterface(IID_ICounted, &raw), E_POINTER);

    ICountedPtr held(new Counted(), false);
    // Release also empties the pointer, so the next use raises instead of touching a destroyed
    // object.
    held.Release();
    EXPECT_FALSE(held);
    EXPECT_EQ(Raised([&] { held->Fail(S_OK); }), E_POINTER);
}

TEST_F(ComSupport, QueryingAnotherInterfaceGivesNullWhenNotOfferedAndRaisesOtherFailures)
{
    ICountedPtr counted(new Counted(), false);
    IUnknownPtr unknown(counted);
    ASSERT_TRUE(unknown);
    // Both pointers refer to one object, so the second interface raised its single count to 2.
    EXPECT_EQ(static_cast<Counted*>(counted.GetInterfacePtr())->references(), 2u);

    IAbsentPtr absent(counted);
    EXPECT_FALSE(absent) << "E_NOINTERFACE leaves the pointer null";
    // The braces matter: with parentheses this would declare a function. A null source gives a
    // null pointer and raises nothing.
    IAbsentPtr fromNull{ICountedPtr()};
    EXPECT_FALSE(fromNull);

    // This object answers 0x800706BA for interfaces it lacks. Only E_NOINTERFACE means "not
    // offered"; other failures must reach the caller.
    ICountedPtr dead(new Counted(HRESULT_FROM_WIN32(RPC_S_SERVER_UNAVAILABLE)), false);
    EXPECT_EQ(Raised([&] { IAbsentPtr unreachable(dead); }), HRESULT_FROM_WIN32(RPC_S_SERVER_UNAVAILABLE));
}

TEST_F(ComSupport, FailedCallsRaiseWithTheErrorObjectOnlyWhenTheObjectVouchesForIt)
{
    ASSERT_EQ(CoInitialize(nullptr), S_OK);
    struct Case {
        bool vouches;
        const char16_t* description; // null: no error object
    };
    for (const Case& c : std::vector<Case>{{true, u"refused on purpose"}, {false, nullptr}}) {
        // Fail leaves an error object in both cases; only the answer of InterfaceSupportsErrorInfo
        // differs.
        ICountedPtr counted(new Counted(E_NOINTERFACE, c.vouches), false);
        try {
            const HRESULT hr = counted->Fail(E_FAIL);
            _com_issue_errorex(hr, counted, IID_ICounted);
        } catch (const _com_error& error) {
            EXPECT_EQ(error.Error(), E_FAIL);
            // The description is read from a copy to show that copying keeps the error object
            // reachable.
            const _com_error copy = error;
            const _bstr_t description = copy.Description();
            EXPECT_EQ(!description, c.description == nullptr);
            if (c.description != nullptr) {
                EXPECT_EQ(std::u16string_view(description), c.description);
            }
        }
    }
    // The object that was not vouched for is still the thread's; leaving the apartment drops it.
    CoUninitialize();
}

TEST_F(ComSupport, BstrHolderAdoptsOrCopiesAndTellsNullFromEmpty)
{
    const int foreignBefore = winsim::ForeignBstrFrees();
    BSTR handed = SysAllocString(u"Main");
    {
        _bstr_t adopted(handed, false);
        EXPECT_EQ(adopted.GetBSTR(), handed);
        // Copying reads handed while adopted still owns it, which gives two live strings.
        _bstr_t copied(handed, true);
        EXPECT_NE(copied.GetBSTR(), handed);
        EXPECT_EQ(std::u16string_view(copied), u"Main");
        EXPECT_EQ(winsim::LiveBstrCount(), bstrsBefore + 2);

        // A default holder has a null BSTR and allocates nothing, while an empty literal allocates
        // a string of length 0.
        _bstr_t none;
        _bstr_t empty(u"");
        EXPECT_TRUE(!none);
        EXPECT_EQ(static_cast<const OLECHAR*>(none), nullptr);
        EXPECT_FALSE(!empty);
        EXPECT_EQ(empty.length(), 0u);

        *copied.GetAddress() = SysAllocString(u"Top");
        // GetAddress exposes the holder's own slot, so the new string now belongs to copied. Live
        // are "Main", "Top" and the empty string: 3.
        EXPECT_EQ(std::u16string_view(copied), u"Top");
        EXPECT_EQ(winsim::LiveBstrCount(), bstrsBefore + 3) << "GetAddress freed the string it held";
        // Detach passes ownership to the caller, so the string has to be freed here.
        SysFreeString(copied.Detach());
    }
    EXPECT_EQ(winsim::ForeignBstrFrees(), foreignBefore);
}

TEST_F(ComSupport, VariantHoldsA32BitInteger)
{
    // VT_I4 is the tag that makes lVal the valid member of the variant's union.
    const _variant_t index(3);
    EXPECT_EQ(index.vt, VT_I4);
    EXPECT_EQ(index.lVal, 3);
    const _variant_t empty;
    EXPECT_EQ(empty.vt, VT_EMPTY);
}

} // namespace
