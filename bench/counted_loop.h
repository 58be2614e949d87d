#pragma once

#include <benchmark/benchmark.h>
#include <valgrind/callgrind.h>

#include <string>

// The benchmark's timed loop. Under callgrind (scripts/bench's instruction count) the counts
// are zeroed before it and dumped after it, so that a dump holds the loop's instructions only,
// named "<what> iterations=<n> items=<items per iteration>"; outside valgrind the two requests
// cost a few instructions outside the loop.
template <typename Body>
void CountedLoop(benchmark::State& state, const char* what, long itemsPerIteration, Body body) {
  CALLGRIND_ZERO_STATS;
  for (auto _ : state) body();
  if (RUNNING_ON_VALGRIND) {
    const std::string name = std::string(what) +
                             " iterations=" + std::to_string(state.iterations()) +
                             " items=" + std::to_string(itemsPerIteration);
    CALLGRIND_DUMP_STATS_AT(name.c_str());
  }
}
