// Test-side books of the COM runtime stand-in, and the class registry that a stand-in server
// registers into. Not part of the platform's interface; product code never includes this.
// [thread-safe]
#pragma once

#include <thread>

#include "Unknwn.h"

namespace winsim {

// CoInitialize calls not yet matched by CoUninitialize: on the calling thread, on the given thread
// (also after it ended), and over all threads.
DECLSPEC_IMPORT int CoInitializeBalance();
DECLSPEC_IMPORT int CoInitializeBalance(std::thread::id thread);
DECLSPEC_IMPORT int TotalCoInitializeBalance();
// CoUninitialize calls on a thread whose balance was already 0; counted and otherwise ignored.
DECLSPEC_IMPORT int UnmatchedCoUninitializeCalls();

// Error objects made by CreateErrorInfo and not yet released by everyone.
DECLSPEC_IMPORT int LiveErrorInfoObjects();

// Installs a class: CLSIDFromProgID finds clsid under progId, and CoCreateInstance with one of the
// contexts asks factory for the object. The registry keeps a reference to factory until the class
// is revoked. E_INVALIDARG when the ProgID or the class id is registered already.
DECLSPEC_IMPORT HRESULT RegisterClassObject(const OLECHAR* progId, REFCLSID clsid, DWORD contexts,
                                            IClassFactory* factory);
// Removes the class and releases its factory; S_FALSE when it was not registered.
DECLSPEC_IMPORT HRESULT RevokeClassObject(REFCLSID clsid);

} // namespace winsim
