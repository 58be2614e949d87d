/*
 * Builds the failure line; escaping comes last, so it covers command and message alike.
 */
#include "ctl/output/reporter.h"

#include "platform/text/text_escape.h"

namespace ctl {

std::string ErrorLine(std::string_view command, std::string_view message) {
  std::string line = "tvfm-ctl: ";
  if (!command.empty()) line.append(command).append(": ");
  return platform::OneLine(line.append(message));
}

}  // namespace ctl
