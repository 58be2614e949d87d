/*
 * Formats report frequencies through the display's own text function, with the separator fixed.
 */
#include "ctl/output/report.h"

#include "display/frequency_text.h"

namespace ctl {

std::string ShownMHz(long double mhz) {
  return FrequencyText(mhz, ".");
}

}  // namespace ctl
