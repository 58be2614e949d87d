/*
 * Prints results to out_ as plain lines, either "label: value" or tab-separated columns, and
 * failures to err_. Device names pass through OneLine first, so a tab or line break inside a name
 * cannot be taken for a separator.
 */
#include "ctl/text_reporter.h"

#include "ctl/text_escape.h"

namespace ctl {

// Each result is flushed as it comes, so that a caller sees it while play still waits.

void TextReporter::Devices(const TStringList& list) {
  // The index counts from 0 in list order; an empty list prints nothing.
  for (int i = 0; i < list.Count(); ++i) out_ << i << '\t' << OneLine(list.Items()[i].text) << '\n';
  out_.flush();
}

void TextReporter::Selected(int index, const std::string& name) {
  out_ << "device: " << index << '\t' << OneLine(name) << std::endl;
}

void TextReporter::Played(std::int32_t volume, std::int32_t signal) {
  out_ << "volume: " << volume << "\nsignal: " << signal << std::endl;
}

void TextReporter::Tuned(const std::string& frequency) {
  out_ << "frequency: " << frequency << std::endl;
}

void TextReporter::Sought(bool, const std::string& frequency, bool found) {
  // The direction is not printed, and the frequency appears even when the station line says none.
  out_ << "frequency: " << frequency << "\nstation: " << (found ? "found" : "none") << std::endl;
}

void TextReporter::Signal(std::int32_t strength) {
  out_ << "signal: " << strength << std::endl;
}

void TextReporter::Volume(std::int32_t level) {
  out_ << "volume: " << level << std::endl;
}

void TextReporter::Scanned(const std::vector<StationFound>& stations, std::int32_t) {
  for (const auto& station : stations) out_ << station.frequency << '\t' << station.signal << '\n';
  out_.flush();
}

void TextReporter::Failure(std::string_view command, std::string_view message) {
  err_ << ErrorLine(command, message) << std::endl;
}

}  // namespace ctl
