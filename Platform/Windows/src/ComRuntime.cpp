/*
 * Keeps a count of COM initialisations and one error object for each thread, and a list of class
 * registrations for the whole process. A class is registered with a factory; a caller initialises
 * its thread, may turn a program id into a class id, and creates an object through that factory.
 * The process-wide books sit behind one mutex, while the thread's own count and error object need
 * no lock. References are released, and factories asked for objects, only after the mutex is let
 * go, since that code may come back here.
 */
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "OleAuto.h"
#include "WindowsStandIn/ComAccounting.h"
#include "combaseapi.h"

namespace {

struct RegisteredClass {
    std::u16string progId;
    CLSID clsid;
    DWORD contexts;
    IClassFactory* factory; // one reference, held by the registry
};

// Per-thread COM initialisation and the installed classes. [thread-safe]: the Live Link worker
// initialises COM and creates objects while tests read the books on the main thread.
struct ComBooks {
    std::mutex mutex;
    std::map<std::thread::id, int> balance; // kept after a thread ends, so a leak stays visible
    int unmatchedUninitialize = 0;
    std::vector<RegisteredClass> classes;
};

ComBooks& Books()
{
    static ComBooks books;
    return books;
}

// The calling thread's own view, read without the lock on every call into a server.
thread_local int threadBalance = 0;
// The calling thread's error object (one reference), or null.
thread_local IErrorInfo* threadErrorInfo = nullptr;

void ReplaceThreadErrorInfo(IErrorInfo* info)
{
    // The new reference is taken before the old one is dropped, so setting the object that is
    // already held takes its count from 1 to 2 and back, never to zero.
    if (info != nullptr) {
        info->AddRef();
    }
    // The slot is switched before Release, so code run by that call already sees the new object.
    IErrorInfo* old = std::exchange(threadErrorInfo, info);
    if (old != nullptr) {
        old->Release();
    }
}

const RegisteredClass* FindClass(const std::vector<RegisteredClass>& classes, REFCLSID clsid)
{
    for (const RegisteredClass& registered : classes) {
        if (IsEqualCLSID(registered.clsid, clsid)) {
            return &registered;
        }
    }
    return nullptr;
}

} // namespace

STDAPI CoInitialize(LPVOID pvReserved)
{
    if (pvReserved != nullptr) {
        return E_INVALIDARG;
    }
    ComBooks& books = Books();
    std::lock_guard lock(books.mutex);
    ++books.balance[std::this_thread::get_id()];
    // The first call on a thread gives S_OK and nested ones S_FALSE. Both are successes, and both
    // add one that CoUninitialize has to take back.
    return threadBalance++ == 0 ? S_OK : S_FALSE;
}

STDAPI_(void) CoUninitialize()
{
    {
        ComBooks& books = Books();
        std::lock_guard lock(books.mutex);
        // A surplus call is counted and changes nothing else, so the thread's balance does not
        // drop below zero.
        if (threadBalance == 0) {
            ++books.unmatchedUninitialize;
            return;
        }
        --books.balance[std::this_thread::get_id()];
        if (--threadBalance > 0) {
            return;
        }
    }
    // Leaving the apartment drops the thread's error object.
    ReplaceThreadErrorInfo(nullptr);
}

STDAPI CLSIDFromProgID(LPCOLESTR lpszProgID, LPCLSID lpclsid)
{
    if (lpszProgID == nullptr || lpclsid == nullptr) {
        return E_INVALIDARG;
    }
    ComBooks& books = Books();
    std::lock_guard lock(books.mutex);
    for (const RegisteredClass& registered : books.classes) {
        if (registered.progId == lpszProgID) {
            *lpclsid = registered.clsid;
            return S_OK;
        }
    }
    *lpclsid = CLSID_NULL;
    return CO_E_CLASSSTRING;
}

STDAPI CoCreateInstance(REFCLSID rclsid, LPUNKNOWN pUnkOuter, DWORD dwClsContext, REFIID riid, LPVOID* ppv)
{
    if (ppv == nullptr) {
        return E_POINTER;
    }
    *ppv = nullptr;
    if (threadBalance == 0) {
        return CO_E_NOTINITIALIZED;
    }
    IClassFactory* factory = nullptr;
    {
        ComBooks& books = Books();
        std::lock_guard lock(books.mutex);
        const RegisteredClass* registered = FindClass(books.classes, rclsid);
        // One shared context bit is enough: registered 5 and requested 4 give 5 & 4 = 4, a match,
        // while requested 2 gives 0.
        if (registered == nullptr || (registered->contexts & dwClsContext) == 0) {
            return REGDB_E_CLASSNOTREG;
        }
        factory = registered->factory;
        // This extra reference keeps the factory alive if RevokeClassObject runs on another thread
        // once the lock is gone.
        factory->AddRef();
    }
    // Outside the lock: the server may call the runtime while it makes the object.
    const HRESULT hr = factory->CreateInstance(pUnkOuter, riid, ppv);
    factory->Release();
    if (FAILED(hr)) {
        *ppv = nullptr;
    }
    return hr;
}

WINOLEAUTAPI SetErrorInfo(ULONG dwReserved, IErrorInfo* perrinfo)
{
    if (dwReserved != 0) {
        return E_INVALIDARG;
    }
    ReplaceThreadErrorInfo(perrinfo);
    return S_OK;
}

WINOLEAUTAPI GetErrorInfo(ULONG dwReserved, IErrorInfo** pperrinfo)
{
    if (pperrinfo == nullptr) {
        return E_POINTER;
    }
    *pperrinfo = nullptr;
    if (dwReserved != 0) {
        return E_INVALIDARG;
    }
    *pperrinfo = std::exchange(threadErrorInfo, nullptr);
    // The thread's reference has moved to the caller, who releases it; a second call finds the
    // slot empty and gives S_FALSE.
    return *pperrinfo != nullptr ? S_OK : S_FALSE;
}

namespace winsim {

int CoInitializeBalance()
{
    return threadBalance;
}

int CoInitializeBalance(std::thread::id thread)
{
    ComBooks& books = Books();
    std::lock_guard lock(books.mutex);
    auto found = books.balance.find(thread);
    // Uses find and not operator[], so asking about an unknown thread adds no entry.
    return found == books.balance.end() ? 0 : found->second;
}

int TotalCoInitializeBalance()
{
    ComBooks& books = Books();
    std::lock_guard lock(books.mutex);
    int total = 0;
    for (const auto& [thread, count] : books.balance) {
        // No entry goes below zero, so one thread's leak cannot be cancelled out by another
        // thread.
        total += count;
    }
    return total;
}

int UnmatchedCoUninitializeCalls()
{
    ComBooks& books = Books();
    std::lock_guard lock(books.mutex);
    return books.unmatchedUninitialize;
}

HRESULT RegisterClassObject(const OLECHAR* progId, REFCLSID clsid, DWORD contexts, IClassFactory* factory)
{
    if (progId == nullptr || factory == nullptr) {
        return E_INVALIDARG;
    }
    ComBooks& books = Books();
    std::lock_guard lock(books.mutex);
    for (const RegisteredClass& registered : books.classes) {
        // Both lookups stop at the first match, so neither a program id nor a class id may appear
        // twice.
        if (registered.progId == progId || IsEqualCLSID(registered.clsid, clsid)) {
            return E_INVALIDARG;
        }
    }
    factory->AddRef();
    books.classes.push_back({progId, clsid, contexts, factory});
    return S_OK;
}

HRESULT RevokeClassObject(REFCLSID clsid)
{
    IClassFactory* factory = nullptr;
    {
        ComBooks& books = Books();
        std::lock_guard lock(books.mutex);
        for (auto it = books.classes.begin(); it != books.classes.end(); ++it) {
            if (IsEqualCLSID(it->clsid, clsid)) {
                factory = it->factory;
                books.classes.erase(it);
                break;
            }
        }
    }
    if (factory == nullptr) {
        return S_FALSE;
    }
    // Drops the registry's reference. It may be the last one and run the factory's own cleanup,
    // which must not happen under the lock.
    factory->Release();
    return S_OK;
}

} // namespace winsim
