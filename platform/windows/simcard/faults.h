#pragma once

namespace simcard {

// True when TVFM_SIMCARD_FAIL (in the process that uses the card) names this call: a list of
// names separated by ",", such as "IAMTVTuner.put_Mode,IBaseFilter.FindPin".
bool Fails(const char* call);

}  // namespace simcard
