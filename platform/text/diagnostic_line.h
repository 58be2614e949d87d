#pragma once

#include <string>
#include <string_view>

// The lines that the platform writes on standard error of its own accord (a node that a
// listing skipped, the sound devices chosen) begin with the name of the program they come
// from, which its main() gives.
namespace platform {

// "tvfm" until a program sets another.
void SetProgramName(std::string name);
const std::string& ProgramName();

// Writes "NAME: text" on standard error as one escaped line (platform/text/text_escape.h).
void WriteDiagnosticLine(std::string_view text);

}  // namespace platform
