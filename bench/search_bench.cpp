// A search over the whole band in both directions, per try, against the same device requests
// made straight to the simulated tuner's request handler: no component, no graph, no call log
// (the least a try can cost). The search runs twice: with nobody listening to the call log, as
// in the program, and with an observer listening, as under tvfm-ctl --trace.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "bench/playing_card.h"
#include "platform/call_log.h"
#include "platform/ks_tuner.h"
#include "platform/sim/tuner_filter.h"
#include "platform/tuner_device.h"

using namespace platform;

namespace {

// One device request of a search: a frequency request (hz) or a status read.
struct Request {
  bool tune;
  std::uint32_t hz;
};

// A search up from just above the bottom of the band to just below the top and down again;
// it lands back on the bottom, so that the reset tunes nothing unless the steps' rounding
// drifted.
class BothWays {
 public:
  explicit BothWays(TDSTVTuner& tuner) : tuner_(tuner) {
    tuner_.Seek(false);
    bottom_ = tuner_.Frequency();
  }
  void operator()() const {
    tuner_.SetFrequency(bottom_);
    const bool up = tuner_.Seek(true);
    const bool down = tuner_.Seek(false);
    benchmark::DoNotOptimize(up);
    benchmark::DoNotOptimize(down);
  }

  // The device requests that one search both ways makes, read from the call log recording
  // for that search only.
  std::vector<Request> Requests() const {
    CallLog& log = CallLog::Instance();
    log.Clear();
    log.SetRecording(true);
    (*this)();
    log.SetRecording(false);
    std::vector<Request> requests;
    for (const CallRecord& record : log.Records()) {
      if (record.Is("IKsPropertySet", "Get") && record.args.starts_with("PROPSETID_TUNER, 6,")) {
        requests.push_back({false, 0});
      }
      if (record.Is("IKsPropertySet", "Set") && record.args.starts_with("PROPSETID_TUNER, 4,") &&
          record.data.size() == sizeof(KSPROPERTY_TUNER_FREQUENCY_S)) {
        Request tune{true, 0};
        std::memcpy(&tune.hz,
                    record.data.data() + offsetof(KSPROPERTY_TUNER_FREQUENCY_S, Frequency),
                    sizeof tune.hz);
        requests.push_back(tune);
      }
    }
    log.Clear();
    return requests;
  }

 private:
  TDSTVTuner& tuner_;
  long double bottom_ = 0;
};

long Tries(const std::vector<Request>& requests) {
  long tries = 0;
  for (const Request& request : requests) tries += request.tune ? 0 : 1;
  return tries;
}

void Label(benchmark::State& state, const std::vector<Request>& requests) {
  const long tries = Tries(requests);
  state.SetLabel(std::to_string(tries) + " tries, " +
                 std::to_string(static_cast<long>(requests.size()) - tries) +
                 " frequency requests");
  state.SetItemsProcessed(state.iterations() * tries);
}

void RunSearch(benchmark::State& state, bool observed) {
  PlayingCard session;
  if (!session.playing()) {
    state.SkipWithError("the simulated card does not play");
    return;
  }
  const BothWays bothWays(session.tuner());
  const std::vector<Request> requests = bothWays.Requests();
  if (Tries(requests) == 0) {
    state.SkipWithError("the search made no tries");
    return;
  }
  long seen = 0;
  if (observed) CallLog::Instance().SetObserver([&seen](const CallRecord&) { ++seen; });
  for (auto _ : state) bothWays();
  CallLog::Instance().SetObserver(nullptr);
  benchmark::DoNotOptimize(seen);
  Label(state, requests);
}

void BM_FullBandSearch(benchmark::State& state) {
  RunSearch(state, false);
}
BENCHMARK(BM_FullBandSearch)->Unit(benchmark::kMicrosecond);

void BM_FullBandSearchObserved(benchmark::State& state) {
  RunSearch(state, true);
}
BENCHMARK(BM_FullBandSearchObserved)->Unit(benchmark::kMicrosecond);

// The search's own requests, in its order, each built as the component builds it and handed
// to the request handler of a simulated tuner over the same card.
void BM_DeviceRequests(benchmark::State& state) {
  PlayingCard session;
  const std::vector<Request> requests = BothWays(session.tuner()).Requests();
  const std::shared_ptr<TunerDevice> device = sim::MakeSimulatedTuner(sim::Cards().front());
  for (auto _ : state) {
    for (const Request& request : requests) {
      if (request.tune) {
        KSPROPERTY_TUNER_FREQUENCY_S frequency;
        std::memset(&frequency, 0, sizeof frequency);
        frequency.Frequency = request.hz;
        frequency.TuningFlags = KS_TUNER_TUNING_EXACT;
        benchmark::DoNotOptimize(
            SetTunerProperty(*device, KSPROPERTY_TUNER_FREQUENCY, &frequency, sizeof frequency));
      } else {
        KSPROPERTY_TUNER_STATUS_S status;
        std::memset(&status, 0, sizeof status);
        std::uint32_t returned = 0;
        GetTunerProperty(*device, KSPROPERTY_TUNER_STATUS, &status, sizeof status, &returned);
        benchmark::DoNotOptimize(status.SignalStrength);
      }
    }
  }
  Label(state, requests);
}
BENCHMARK(BM_DeviceRequests)->Unit(benchmark::kMicrosecond);

}  // namespace
