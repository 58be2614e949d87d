/*
 * Parses record's file and options into a RecordRequest, then starts the receiver and writes the
 * card's sound to that file. What the words alone can show to be wrong throws UsageError during
 * parsing; what RecordRefusal finds is left to a check registered to come before the run, ahead of
 * any call to EnsureListening.
 */
#include <optional>
#include <string>

#include "ctl/command_line/command.h"
#include "ctl/command_line/seconds_option.h"
#include "ctl/commands/play.h"
#include "ctl/recording/record_format.h"
#include "ctl/session.h"
#ifndef _WIN32
#include "ctl/recording/record_run.h"
#endif

namespace ctl {

namespace {

constexpr OptionDef kSeconds{"--seconds", true};
constexpr OptionDef kForce{"--force"};
constexpr const OptionDef* kOptions[] = {&kSeconds, &kForce};

Action ParseRecord(Arguments& arguments) {
  RecordRequest request;
  const std::string* file = arguments.PeekOperand();
  // Peeked first, so that Next takes only a word known to be there. An empty word, as in record
  // "", is refused like a missing one.
  if (!file || file->empty()) throw UsageError{"record needs the file to write"};
  request.file = arguments.Next();
  const std::optional<FileFormat> format = FormatForFileName(request.file);
  if (!format) {
    throw UsageError{std::string("record writes ") + kRecordExtensions +
                     " files; the file name's extension chooses"};
  }
  request.format = *format;
  // Either order works and repeats are accepted: with --seconds 5 --seconds 9 the later 9 stays,
  // and a second --force changes nothing.
  while (const OptionDef* option = arguments.PeekOption(kOptions)) {
    if (option == &kSeconds) {
      arguments.Next();
      request.duration = SecondsOption(arguments, "record");
    } else if (option == &kForce) {
      arguments.Next();
      request.replace = true;
    }
  }
#ifdef _WIN32
  arguments.CheckBeforeRun([] { return std::string("recording is not available on Windows"); });
  return [](Session&) { return Outcome::Failed; };  // the check refuses the run first
#else
  // Both lambdas copy the request, as the local one is gone when they run. They must be made after
  // the option loop, or the copies would lack its duration and replace.
  arguments.CheckBeforeRun([request] { return RecordRefusal(request); });
  return [request](Session& session) {
    if (!EnsureListening(session)) return Outcome::Failed;
    return RecordToFile(session, request);
  };
#endif
}

}  // namespace

extern const CommandDef kRecordCommand = {
    "record",
    [] {
      return "  record FILE " + OptionsSynopsis(kOptions) + R"(
                     write the card's sound to FILE while it plays, for N
                     seconds, else until Ctrl-C, SIGTERM or SIGHUP. The file
                     name's extension chooses the format:
                     )" +
             kRecordExtensions + R"(. An existing FILE is
                     refused unless --force. Prints the file, format, rate,
                     channels, frames, duration and frames lost
)";
    },
    true,
    ParseRecord,
    {.file = true},
    kOptions,
};

}  // namespace ctl
