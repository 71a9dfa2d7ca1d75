// The COM string stand-in: the Windows layout (32-bit byte length before the characters, NUL after
// them) and the books that let every test check that no COM string leaked.
#include <cstring>
#include <string_view>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "OleAuto.h"
#include "WindowsStandIn/BstrAccounting.h"

namespace {

// Steps back from the characters to the length stored directly below them. The value counts bytes,
// not characters. The pointer must not be null, because the read is relative to it.
ULONG BytePrefix(BSTR text)
{
    ULONG bytes = 0;
    // Copying the bytes makes no assumption about alignment or aliasing at that address.
    std::memcpy(&bytes, reinterpret_cast<const unsigned char*>(text) - sizeof(ULONG), sizeof(ULONG));
    return bytes;
}

TEST(Bstr, HoldsACopyWithItsByteLengthBeforeAndANulAfter)
{
    // The count covers the whole process, so each test compares against its own starting value
    // rather than zero.
    const int before = winsim::LiveBstrCount();
    OLECHAR source[] = OLESTR("K\u00e9stro");
    BSTR text = SysAllocString(source);
    ASSERT_NE(text, nullptr);
    // Overwriting the source after the allocation shows that the string owns a copy: the check
    // below still expects the "K".
    source[0] = u'X';

    EXPECT_EQ(std::u16string_view(text), u"K\u00e9stro");
    EXPECT_EQ(SysStringLen(text), 6u);
    // Six characters of two bytes each; the NUL at index 6 is not counted.
    EXPECT_EQ(BytePrefix(text), 12u);
    EXPECT_EQ(text[6], u'\0');
    EXPECT_EQ(winsim::LiveBstrCount(), before + 1);

    SysFreeString(text);
    EXPECT_EQ(winsim::LiveBstrCount(), before);
}

TEST(Bstr, LengthFormKeepsEmbeddedNulsAndZeroFillsWithoutSource)
{
    const int before = winsim::LiveBstrCount();
    BSTR withNul = SysAllocStringLen(u"a\0b", 3);
    BSTR blank = SysAllocStringLen(nullptr, 4);
    ASSERT_NE(withNul, nullptr);
    ASSERT_NE(blank, nullptr);

    EXPECT_EQ(SysStringLen(withNul), 3u);
    // The view needs the explicit 3, since one built from the pointer alone would end after "a".
    EXPECT_EQ(std::u16string_view(withNul, 3), std::u16string_view(u"a\0b", 3));
    EXPECT_EQ(SysStringLen(blank), 4u);
    // Five units are compared for a length of four, so the terminator is checked along with the
    // zero fill.
    EXPECT_EQ(std::u16string_view(blank, 5), std::u16string_view(u"\0\0\0\0\0", 5));
    EXPECT_EQ(winsim::LiveBstrCount(), before + 2);

    SysFreeString(withNul);
    SysFreeString(blank);
    EXPECT_EQ(winsim::LiveBstrCount(), before);
}

TEST(Bstr, EmptyTextIsANonNullStringOfLengthZero)
{
    BSTR empty = SysAllocString(u"");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(SysStringLen(empty), 0u);
    EXPECT_EQ(BytePrefix(empty), 0u);
    EXPECT_EQ(empty[0], u'\0');
    SysFreeString(empty);
}

TEST(Bstr, NullIsTheEmptyStringAndAllocatesNothing)
{
    const int before = winsim::LiveBstrCount();
    const int foreignBefore = winsim::ForeignBstrFrees();
    EXPECT_EQ(SysAllocString(nullptr), nullptr);
    EXPECT_EQ(SysStringLen(nullptr), 0u);
    SysFreeString(nullptr);
    EXPECT_EQ(winsim::LiveBstrCount(), before);
    EXPECT_EQ(winsim::ForeignBstrFrees(), foreignBefore);
}

TEST(Bstr, FreeingTwiceOrFreeingAForeignPointerIsCountedNotFollowed)
{
    const int foreignBefore = winsim::ForeignBstrFrees();
    BSTR text = SysAllocString(u"once");
    SysFreeString(text);
    // This second free is the first of the two foreign frees expected below; the stack array is
    // the other.
    SysFreeString(text);
    OLECHAR notABstr[] = u"stack";
    SysFreeString(notABstr);
    EXPECT_EQ(winsim::ForeignBstrFrees(), foreignBefore + 2);
}

TEST(Bstr, BooksStayExactWhileThreadsAllocateAndFree)
{
    const int before = winsim::LiveBstrCount();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([] {
            for (int i = 0; i < 2000; ++i) {
                // Each string is freed at once, so the 8000 allocations of the four threads add
                // nothing to the final count.
                SysFreeString(SysAllocString(u"worker"));
            }
        });
    }
    std::vector<BSTR> kept;
    for (int i = 0; i < 100; ++i) {
        kept.push_back(SysAllocString(u"main"));
    }
    // Joining comes before the count, as a running worker could still hold a live string.
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(winsim::LiveBstrCount(), before + 100);
    for (BSTR text : kept) {
        SysFreeString(text);
    }
    EXPECT_EQ(winsim::LiveBstrCount(), before);
}

} // namespace
