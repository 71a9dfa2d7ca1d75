/*
 * Allocates, measures and frees length-prefixed UTF-16 strings. Callers hold a pointer to the
 * first character and the byte count sits just in front of it, so BlockOf steps back to reach the
 * prefix, which is also the start of the malloc block. Allocation enters the pointer in a
 * mutex-guarded set of live strings, freeing takes it out, and the winsim functions read the
 * counts.
 */
#include <cstdlib>
#include <cstring>
#include <limits>
#include <mutex>
#include <unordered_set>

#include "OleAuto.h"
#include "WindowsStandIn/BstrAccounting.h"

namespace {

constexpr std::size_t kPrefixBytes = sizeof(ULONG);

// Every live COM string, so tests can see leaks and double frees. [thread-safe]: the Live Link
// worker allocates and frees while the main thread may count.
struct BstrBooks {
    std::mutex mutex;
    std::unordered_set<const OLECHAR*> live;
    int foreignFrees = 0;
};

BstrBooks& Books()
{
    static BstrBooks books;
    return books;
}

unsigned char* BlockOf(BSTR text)
{
    return reinterpret_cast<unsigned char*>(text) - kPrefixBytes;
}

} // namespace

EXTERN_C BSTR SysAllocStringLen(const OLECHAR* strIn, UINT ui)
{
    // The prefix holds the byte length in 32 bits.
    if (ui > std::numeric_limits<ULONG>::max() / sizeof(OLECHAR)) {
        return nullptr;
    }
    const std::size_t bytes = std::size_t{ui} * sizeof(OLECHAR);
    // Prefix, characters, terminator: with 2-byte characters, "abc" takes 4 + 6 + 2 = 12 bytes,
    // and the prefix holds 6.
    auto* block = static_cast<unsigned char*>(std::malloc(kPrefixBytes + bytes + sizeof(OLECHAR)));
    if (block == nullptr) {
        return nullptr;
    }
    const auto byteLength = static_cast<ULONG>(bytes);
    std::memcpy(block, &byteLength, kPrefixBytes);
    auto* text = reinterpret_cast<BSTR>(block + kPrefixBytes);
    if (strIn != nullptr) {
        std::memcpy(text, strIn, bytes);
    } else {
        std::memset(text, 0, bytes);
    }
    text[ui] = u'\0';

    BstrBooks& books = Books();
    std::lock_guard lock(books.mutex);
    books.live.insert(text);
    return text;
}

EXTERN_C BSTR SysAllocString(const OLECHAR* psz)
{
    if (psz == nullptr) {
        return nullptr;
    }
    std::size_t length = 0;
    while (psz[length] != u'\0') {
        ++length;
    }
    if (length > std::numeric_limits<UINT>::max()) {
        return nullptr;
    }
    return SysAllocStringLen(psz, static_cast<UINT>(length));
}

EXTERN_C void SysFreeString(BSTR bstrString)
{
    if (bstrString == nullptr) {
        return;
    }
    BstrBooks& books = Books();
    {
        std::lock_guard lock(books.mutex);
        // Because the entry goes first, a second free of the same pointer finds nothing, is
        // counted and leaves the heap alone. It also has to go before malloc can hand out the same
        // address again.
        if (books.live.erase(bstrString) == 0) {
            ++books.foreignFrees;
            return;
        }
    }
    std::free(BlockOf(bstrString));
}

EXTERN_C UINT SysStringLen(BSTR pbstr)
{
    if (pbstr == nullptr) {
        return 0;
    }
    ULONG byteLength = 0;
    // Taken from the prefix and not by scanning, so embedded NULs count: 6 bytes give 3
    // characters.
    std::memcpy(&byteLength, BlockOf(pbstr), kPrefixBytes);
    return static_cast<UINT>(byteLength / sizeof(OLECHAR));
}

namespace winsim {

int LiveBstrCount()
{
    BstrBooks& books = Books();
    std::lock_guard lock(books.mutex);
    return static_cast<int>(books.live.size());
}

int ForeignBstrFrees()
{
    BstrBooks& books = Books();
    std::lock_guard lock(books.mutex);
    return books.foreignFrees;
}

} // namespace winsim
