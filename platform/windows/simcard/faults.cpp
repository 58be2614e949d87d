#include "platform/windows/simcard/faults.h"

#include <cstdlib>
#include <string>
#include <string_view>

namespace simcard {

bool Fails(const char* call) {
  const char* list = std::getenv("TVFM_SIMCARD_FAIL");
  if (!list) return false;
  std::string_view rest = list;
  while (!rest.empty()) {
    const std::size_t comma = rest.find(',');
    if (rest.substr(0, comma) == call) return true;
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  return false;
}

}  // namespace simcard
