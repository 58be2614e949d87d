/*
 * Keeps one program name for the whole process and puts it before each diagnostic line.
 */
#include "platform/text/diagnostic_line.h"

#include <cstdio>

#include "platform/text/text_escape.h"

namespace platform {

namespace {

std::string& Name() {
  // Built on first use, so it is ready even for a call made during static initialization.
  static std::string name = "tvfm";
  return name;
}

}  // namespace

void SetProgramName(std::string name) {
  Name() = std::move(name);
}

const std::string& ProgramName() {
  return Name();
}

void WriteDiagnosticLine(std::string_view text) {
  std::string line = Name() + ": ";
  line.append(text);
  // The newline is added after OneLine, which would otherwise escape it.
  std::fputs((OneLine(line) + "\n").c_str(), stderr);
}

}  // namespace platform
