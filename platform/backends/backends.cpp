/*
 * Calls the installers in table order and hands back the first non-empty message.
 */
#include "platform/backends/backends.h"

#include "backend_table.h"

namespace platform {

std::string InstallBackends() {
  for (InstallBackend install : kBackends) {
    std::string refused = install();
    if (!refused.empty()) return refused;
  }
  return {};
}

}  // namespace platform
