#include "ctl/output/text_reporter.h"

#include "platform/text/text_escape.h"

namespace ctl {

// Each result is flushed as it comes, so that a caller sees it while play still waits.
void TextReporter::Result(std::string_view, const Report& report) {
  for (const Report::Line& line : report.lines) {
    if (!line.label.empty()) out_ << line.label << ": ";
    for (std::size_t i = 0; i < line.cells.size(); ++i) {
      out_ << (i ? "\t" : "") << platform::OneLine(line.cells[i]);
    }
    out_ << '\n';
  }
  out_.Flush();
}

void TextReporter::Failure(std::string_view command, std::string_view message) {
  err_ << ErrorLine(command, message) << '\n';
  err_.Flush();
}

}  // namespace ctl
