#pragma once

#include <cstddef>

// The global operator new of this test program, which fails on demand: a test counts the
// allocations that a run makes, then makes each of them fail in turn. Only the test's own
// thread is counted and failed.
namespace failing_allocation {

// From now on, count this thread's allocations; the one numbered failAt (from 1) throws
// std::bad_alloc, and with persistent every one after it too. 0 fails none.
void Arm(std::size_t failAt, bool persistent = false);
// Stops failing and counting; returns how many allocations were counted.
std::size_t Disarm();

}  // namespace failing_allocation
