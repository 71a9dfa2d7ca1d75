// Where a suite operation sits in its suite table, read from the suite's declaration, as the
// simulated host's books (CallCount, FailCall, FailCallsFrom) take it: a test names the operation,
// PositionOf(&AIContextSuite::PushAppContext), instead of writing its slot number.
#pragma once

template <typename Suite, typename Operation> int PositionOf(Operation Suite::*operation)
{
    static const Suite table{};
    const auto* start = reinterpret_cast<const char*>(&table);
    const auto* entry = reinterpret_cast<const char*>(&(table.*operation));
    return static_cast<int>((entry - start) / sizeof(void (*)()));
}
