// The books a scenario with the simulated Kestro CAD ends on: no CAD object held, no COM
// initialisation outstanding on any thread and none undone twice, no COM string or error object
// left, no call refused for its thread or a missing COM, no dead object used, and no CAD call made
// from the calling thread (the host's main thread): only a Live Link worker calls the CAD.
#pragma once

#include <thread>

#include <gtest/gtest.h>

#include "KestroCAD/KestroCad.h"
#include "WindowsStandIn/BstrAccounting.h"
#include "WindowsStandIn/ComAccounting.h"

// bstrsBefore: the COM strings that were live before the scenario began.
inline void ExpectTheCadAndComGivenBack(const kestrocad::KestroCad& cad, int bstrsBefore)
{
    EXPECT_EQ(cad.OutstandingReferences(), 0) << cad.Outstanding();
    EXPECT_EQ(winsim::TotalCoInitializeBalance(), 0);
    EXPECT_EQ(winsim::UnmatchedCoUninitializeCalls(), 0);
    EXPECT_EQ(winsim::LiveBstrCount(), bstrsBefore);
    EXPECT_EQ(winsim::ForeignBstrFrees(), 0);
    EXPECT_EQ(winsim::LiveErrorInfoObjects(), 0);
    EXPECT_EQ(cad.WrongThreadCalls(), 0);
    EXPECT_EQ(cad.CallsWithoutCom(), 0);
    EXPECT_EQ(cad.DeadObjectUses(), 0);
    const std::thread::id self = std::this_thread::get_id();
    for (const kestrocad::Call& call : cad.Calls()) {
        EXPECT_NE(call.thread, self) << kestrocad::NameOf(call.operation) << " from the main thread";
    }
}
