/*
 * Reads a comma-separated list of call names from the environment and tells whether it names a
 * given call, or which entry is the first unknown one. Both queries read the variable afresh, so
 * no state is kept between them. Only the second consults the table of known calls.
 */
#include "platform/windows/simcard/faults.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "platform/text/text_escape.h"

namespace simcard {

namespace {

// Every call that the card can be made to fail.
constexpr std::array<std::string_view, 16> kFailingCalls = {
    "IClassFactory.CreateInstance",
    "IPin.QueryInterface(IAMStreamConfig)",
    "IBaseFilter.JoinFilterGraph",
    "IBaseFilter.QueryInterface(IAMTVTuner)",
    "IAMTVTuner.QueryInterface(IKsPropertySet)",
    "IKsPropertySet.Set",
    "IKsPropertySet.Set(TUNER_FREQUENCY)",  // the frequency requests only
    "IKsPropertySet.Get",
    "IBaseFilter.FindPin",
    "IAMTVTuner.put_Mode",
    "IAMTVTuner.put_InputType",
    "IAMTVTuner.put_CountryCode",
    "IBaseFilter.Pause",
    "IBaseFilter.Run",
    "IBaseFilter.Stop",
    "ITunerAnswer.GetTunedFrequency",
};

// TVFM_SIMCARD_FAIL's text, empty when it is not set (or too long to be one of ours).
std::string FailList() {
  char list[1024];
  const DWORD length = GetEnvironmentVariableA("TVFM_SIMCARD_FAIL", list, sizeof list);
  // A value that does not fit yields the size needed, null included: 1023 characters pass, 1024
  // return 1025.
  if (length == 0 || length >= sizeof list) return {};
  return std::string(list, length);
}

// Stops once visit returns false. Names are not trimmed; "a,,b" visits an empty name between the
// two, while "a," visits only "a".
template <typename Visit>
void ForEachName(std::string_view rest, Visit visit) {
  while (!rest.empty()) {
    const std::size_t comma = rest.find(',');
    if (!visit(rest.substr(0, comma)) || comma == std::string_view::npos) return;
    rest.remove_prefix(comma + 1);
  }
}

}  // namespace

bool Fails(const char* call) {
  bool named = false;
  // The temporary string outlives the whole walk, so the views into it stay valid.
  ForEachName(FailList(), [&](std::string_view name) {
    named = name == call;
    // Stopping at the match keeps a later name from resetting the result.
    return !named;
  });
  return named;
}

std::string FailListError() {
  std::string error;
  ForEachName(FailList(), [&](std::string_view name) {
    if (std::find(kFailingCalls.begin(), kFailingCalls.end(), name) != kFailingCalls.end()) {
      return true;
    }
    error = "TVFM_SIMCARD_FAIL: unknown call \"" + platform::OneLine(name) +
            "\", expected a call such as \"IBaseFilter.Run\"";
    return false;
  });
  return error;
}

}  // namespace simcard
