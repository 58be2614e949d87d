#include "platform/windows/simcard/faults.h"

#include <windows.h>

#include <string>
#include <string_view>

namespace simcard {

bool Fails(const char* call) {
  char list[1024];
  const DWORD length = GetEnvironmentVariableA("TVFM_SIMCARD_FAIL", list, sizeof list);
  if (length == 0 || length >= sizeof list) return false;
  std::string_view rest(list, length);
  while (!rest.empty()) {
    const std::size_t comma = rest.find(',');
    if (rest.substr(0, comma) == call) return true;
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  return false;
}

}  // namespace simcard
