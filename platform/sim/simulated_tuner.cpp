#include "platform/sim/simulated_tuner.h"

using namespace platform;

namespace sim {

namespace {

class SimulatedTuner final : public TunerDevice {
 public:
  explicit SimulatedTuner(std::shared_ptr<Card> card) : card_(std::move(card)) {}

  // A card that is gone answers nothing; the tuner filter tells the card of each failure.
  HRESULT SetMode(std::uint32_t mode) override {
    if (!card_->present) return E_DEVICE_GONE;
    card_->tunerMode = mode;
    return S_OK;
  }
  std::uint32_t Mode() const override { return card_->tunerMode; }
  // A frequency outside the range is refused, as a real tuner's driver refuses it.
  HRESULT Tune(std::uint32_t hz) override {
    if (!card_->present) return E_DEVICE_GONE;
    card_->frequencyHz = hz;
    card_->tuned = hz >= kLowestHz && hz <= kHighestHz;
    if (!card_->tuned) return E_INVALIDARG;
    card_->takenHz = hz;
    return S_OK;
  }
  HRESULT ReadStatus(std::uint32_t* hz, std::int32_t* strength) const override {
    if (!card_->present) return E_DEVICE_GONE;
    *hz = card_->frequencyHz;
    *strength = card_->SignalStrength();
    return S_OK;
  }
  // The receiver stands at the last frequency that it took, in either mode.
  HRESULT ReadFrequency(std::uint32_t* hz) const override {
    if (!card_->present) return E_DEVICE_GONE;
    if (!card_->takenHz) return S_FALSE;
    *hz = *card_->takenHz;
    return S_OK;
  }
  void CallFailed(const char* iface, const char* method, HRESULT hr) override {
    card_->NoteFailure(iface, method, hr);
  }

 private:
  std::shared_ptr<Card> card_;
};

}  // namespace

std::shared_ptr<TunerDevice> MakeSimulatedTuner(std::shared_ptr<Card> card) {
  return std::make_shared<SimulatedTuner>(std::move(card));
}

}  // namespace sim
