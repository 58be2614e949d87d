#include "platform/devices/capture_filter.h"

#include "platform/sim/capture_pins.h"
#include "platform/sim/sim.h"
#include "platform/sim/tuner_filter.h"

using namespace platform;

namespace sim {

namespace {

// A card's capture filter: video capture and audio output pins and, on a card with a tuner,
// an input pin fed by the tuner filter, which it holds. Running it runs the card, while the
// card is still installed.
class CaptureFilter final : public CaptureFilterBase {
 public:
  explicit CaptureFilter(std::shared_ptr<Card> card) : card_(std::move(card)) {
    AddPin<VideoCapturePin>({u"Capture", PINDIR_OUTPUT, MEDIATYPE_Video, PIN_CATEGORY_CAPTURE});
    AddPin<AudioOutputPin>({u"3", PINDIR_OUTPUT, MEDIATYPE_Audio, GUID_NULL}, card_);
    if (card_->config.hasTuner) AttachTuner(MakeTunerFilter(card_));
  }

  ~CaptureFilter() override {
    if (state() != State_Stopped && !card_->keepPlaying) card_->running = false;
  }

 private:
  HRESULT OnRun() override {
    if (!card_->present) return E_DEVICE_GONE;
    card_->running = true;
    return S_OK;
  }
  HRESULT OnStop() override {
    if (card_->keepPlaying) return S_OK;  // only the graph's release stops it now
    card_->running = false;
    return card_->present ? S_OK : E_DEVICE_GONE;
  }
  void CallFailed(const char* method, HRESULT hr) override {
    card_->NoteFailure("IBaseFilter", method, hr);
  }

  std::shared_ptr<Card> card_;
};

}  // namespace

HRESULT CreateCaptureFilter(const std::shared_ptr<Card>& card, REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (!card) return E_POINTER;
  if (!card->present) return E_DEVICE_GONE;
  auto filter = MakeObject<CaptureFilter>(card);
  CallLog::Quiet quiet;
  return filter->QueryInterface(iid, object);
}

}  // namespace sim
