// The COM runtime: per-thread initialisation, class lookup by ProgID and object creation.
//
// Apartments as a single-threaded apartment has them: CoInitialize enters the calling thread into
// its own apartment, each call counts, and each must be matched by one CoUninitialize on the same
// thread. CoCreateInstance on a thread that has not initialised COM fails with CO_E_NOTINITIALIZED.
// Objects of an out-of-process server are called through proxies that belong to the creating
// thread's apartment; a call from any other thread fails with RPC_E_WRONG_THREAD.
#pragma once

#include "Unknwn.h"

// Class contexts of CoCreateInstance.
constexpr DWORD CLSCTX_INPROC_SERVER = 0x1;
constexpr DWORD CLSCTX_INPROC_HANDLER = 0x2;
constexpr DWORD CLSCTX_LOCAL_SERVER = 0x4;
constexpr DWORD CLSCTX_REMOTE_SERVER = 0x10;
constexpr DWORD CLSCTX_SERVER = CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER;
constexpr DWORD CLSCTX_ALL = CLSCTX_SERVER | CLSCTX_INPROC_HANDLER;
// Asks for the 32-bit build of the server where both are registered.
constexpr DWORD CLSCTX_ACTIVATE_32_BIT_SERVER = 0x40000;

// Enters the calling thread into a single-threaded apartment: S_OK the first time, S_FALSE when it
// already is (each call still counts). pvReserved must be null (E_INVALIDARG otherwise).
STDAPI CoInitialize(LPVOID pvReserved);
// Gives back one CoInitialize of the calling thread; the last one leaves the apartment and releases
// the thread's error object.
STDAPI_(void) CoUninitialize();

// The class id registered for a ProgID; CO_E_CLASSSTRING (and CLSID_NULL) when none is.
STDAPI CLSIDFromProgID(LPCOLESTR lpszProgID, LPCLSID lpclsid);

// A new object of the class, asked for riid, from a server registered for one of the contexts in
// dwClsContext. REGDB_E_CLASSNOTREG when no server of the class is registered for those contexts;
// CO_E_NOTINITIALIZED on a thread without COM. *ppv is null on every failure.
STDAPI CoCreateInstance(REFCLSID rclsid, LPUNKNOWN pUnkOuter, DWORD dwClsContext, REFIID riid, LPVOID* ppv);
