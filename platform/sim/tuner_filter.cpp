#include "platform/sim/tuner_filter.h"

using namespace platform;

namespace sim {

namespace {

class SimulatedTuner final : public TunerDevice {
 public:
  explicit SimulatedTuner(std::shared_ptr<Card> card) : card_(std::move(card)) {}

  HRESULT SetMode(std::uint32_t mode) override {
    card_->tunerMode = mode;
    return S_OK;
  }
  std::uint32_t Mode() const override { return card_->tunerMode; }
  HRESULT Tune(std::uint32_t hz) override {
    card_->frequencyHz = hz;
    return S_OK;
  }
  HRESULT ReadStatus(std::uint32_t* hz, std::int32_t* strength) const override {
    *hz = card_->frequencyHz;
    *strength = card_->SignalStrength();
    return S_OK;
  }
  void SetInput(LONG index, TunerInputType type) override {
    card_->inputIndex = index;
    card_->inputType = type;
  }
  void SetCountry(LONG country) override { card_->countryCode = country; }

 private:
  std::shared_ptr<Card> card_;
};

}  // namespace

ComPtr<IBaseFilter> MakeTunerFilter(std::shared_ptr<Card> card) {
  return platform::MakeTunerFilter(std::make_shared<SimulatedTuner>(std::move(card)));
}

}  // namespace sim
