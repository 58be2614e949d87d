// The window's frequency display rule per call, against the C library's "%.2Lf" on the same
// values: the frequencies that a search over the whole band tunes, both ways.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "display/frequency_text.h"

namespace {

// Each value the sum of the steps before it, as the search makes them.
std::vector<long double> SearchedFrequencies() {
  std::vector<long double> values;
  for (long double f = 70.0L + 0.1L; f < 110.0L; f += 0.1L) values.push_back(f);
  for (long double f = values.back() - 0.1L; f > 70.0L; f -= 0.1L) values.push_back(f);
  return values;
}

std::string Printed(long double mhz) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2Lf", mhz);
  return text;
}

// The common values on which the two must agree; false names the first that does not.
bool AgreeOnCommonValues(std::string& differing) {
  const long double common[] = {103.4L, 87.5L, 70.0L,  std::nextafter(110.0L, 0.0L),
                                94.2L,  99.1L, 104.0L, 106.7L};
  for (long double mhz : common) {
    if (FrequencyText(mhz, ".") != Printed(mhz)) {
      differing = Printed(mhz) + " shown as " + FrequencyText(mhz, ".");
      return false;
    }
  }
  return true;
}

int Disagreements(const std::vector<long double>& values) {
  int count = 0;
  for (long double mhz : values) count += FrequencyText(mhz, ".") != Printed(mhz) ? 1 : 0;
  return count;
}

void BM_FrequencyText(benchmark::State& state) {
  const std::vector<long double> values = SearchedFrequencies();
  std::string differing;
  if (!AgreeOnCommonValues(differing)) {
    state.SkipWithError(("the display rule and %.2Lf disagree: " + differing).c_str());
    return;
  }
  if (const int unlike = Disagreements(values); unlike > 0) {
    state.SkipWithError((std::to_string(unlike) + " searched values shown unlike %.2Lf").c_str());
    return;
  }
  for (auto _ : state) {
    for (long double mhz : values) {
      std::string text = FrequencyText(mhz, ".");
      benchmark::DoNotOptimize(text);
    }
  }
  state.SetLabel(std::to_string(values.size()) + " values, " +
                 std::to_string(Disagreements(values)) + " shown unlike %.2Lf");
  state.SetItemsProcessed(state.iterations() * static_cast<long>(values.size()));
}
BENCHMARK(BM_FrequencyText)->Unit(benchmark::kMicrosecond);

void BM_SnprintfTwoDecimals(benchmark::State& state) {
  const std::vector<long double> values = SearchedFrequencies();
  for (auto _ : state) {
    for (long double mhz : values) {
      char text[64];
      std::snprintf(text, sizeof text, "%.2Lf", mhz);
      benchmark::DoNotOptimize(text);
    }
  }
  state.SetLabel(std::to_string(values.size()) + " values");
  state.SetItemsProcessed(state.iterations() * static_cast<long>(values.size()));
}
BENCHMARK(BM_SnprintfTwoDecimals)->Unit(benchmark::kMicrosecond);

}  // namespace
