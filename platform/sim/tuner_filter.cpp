/*
 * Joins a card's simulated tuner and its settings into the platform's tuner filter.
 */
#include "platform/sim/tuner_filter.h"

using namespace platform;

namespace sim {

ComPtr<IBaseFilter> MakeTunerFilter(std::shared_ptr<Card> card) {
  // An aliasing pointer: it points at the settings but shares ownership of the whole card.
  std::shared_ptr<TunerSettings> settings(card, &card->tuner);
  return platform::MakeTunerFilter(MakeSimulatedTuner(card), std::move(settings));
}

}  // namespace sim
