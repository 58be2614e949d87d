#pragma once

#include <string>

namespace simcard {

// True when TVFM_SIMCARD_FAIL (in the process that uses the card) names this call: a list of
// names separated by ",", such as "IAMTVTuner.put_Mode,IBaseFilter.FindPin".
bool Fails(const char* call);

// Why TVFM_SIMCARD_FAIL is refused (it names a call that the card does not make), or empty. A
// misspelt name would otherwise fail nothing, and a test of that failure pass without it.
std::string FailListError();

}  // namespace simcard
