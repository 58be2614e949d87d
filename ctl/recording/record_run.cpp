#include "ctl/recording/record_run.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "ctl/media_actions.h"
#include "ctl/playing_wait.h"
#include "ctl/recording/progress_line.h"
#include "ctl/recording/recorder.h"
#include "ctl/recording/sound_file.h"
#include "ctl/session.h"
#include "platform/calls/call_log.h"
#include "platform/com/object.h"

namespace ctl {

namespace {

// A card whose sound has not come for this long ends the recording: its sound has stopped
// (an ALSA capture device unplugged, say), although the card may still answer.
constexpr std::chrono::seconds kStalled{2};

// "take.wav" gives ".", "/take.wav" gives "/" and "/a/take.wav" gives "/a". The slash at position
// 0 needs its own case, since cutting there would leave an empty path.
std::string DirectoryOf(const std::string& file) {
  const std::size_t slash = file.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return file.substr(0, slash);
}

// "2.000": seconds with three decimals, a JSON number as it stands.
std::string SecondsText(std::uint64_t frames, unsigned rate) {
  char text[32];
  // 96000 frames at a rate of 48000 give "2.000"; a rate of 0 gives "0.000" instead of a division
  // by zero.
  std::snprintf(text, sizeof text, "%.3f", rate ? static_cast<double>(frames) / rate : 0.0);
  return text;
}

Report FileReport(const RecordRequest& request, const platform::SoundFormat& format,
                  std::uint64_t frames, std::uint64_t lost) {
  const std::string duration = SecondsText(frames, format.rate);
  Report report;
  report.AddString("file", request.file).AddString("format", FormatName(request.format));
  report.AddNumber("rate", format.rate).AddNumber("channels", format.channels);
  report.AddNumber("frames", static_cast<std::int64_t>(frames));
  report.AddField("duration", duration, Json::NumberText(duration));
  report.AddNumber("lost", static_cast<std::int64_t>(lost));
  return report;
}

platform::ComPtr<platform::ICardSound> CardSound(Session& session) {
  return platform::QueryQuietly<platform::ICardSound>(
      session.Devices().Items()[session.SelectedIndex()].entry->moniker);
}

// The card's sound and its format, or nullopt with the failure reported.
std::optional<platform::SoundFormat> PlayingSound(
    Session& session, const platform::ComPtr<platform::ICardSound>& sound) {
  if (!sound) {
    session.ReportDeviceFailure("this device's sound does not reach tvfm-ctl");
    return std::nullopt;
  }
  platform::SoundFormat format;
  const platform::HRESULT hr = sound->GetSoundFormat(&format);
  if (hr == platform::S_FALSE) {
    session.ReportDeviceFailure(
        "its sound does not pass through the computer (it has no ALSA capture "
        "device of its own); set TVFM_ALSA_CAPTURE to the capture device that "
        "its audio cable feeds to record it");
    return std::nullopt;
  }
  if (hr == platform::E_UNEXPECTED) {
    session.ReportDeviceFailure("the card is not playing (for example: tvfm-ctl play record FILE)");
    return std::nullopt;
  }
  if (platform::Failed(hr)) {
    session.ReportDeviceFailure("its sound did not answer", platform::ResultName(hr));
    return std::nullopt;
  }
  if (format.rate == 0 || format.channels == 0 || format.channels > 2) {
    session.ReportDeviceFailure("its sound came in a format that cannot be recorded");
    return std::nullopt;
  }
  return format;
}

// The sink given again to a card whose graph runs again, or why it was not.
std::optional<std::string> Resume(const platform::ComPtr<platform::ICardSound>& sound,
                                  Recorder& recorder, const platform::SoundFormat& format) {
  platform::SoundFormat now;
  // Compared with S_OK rather than tested with Failed, so that S_FALSE also counts as sound that
  // has not come back.
  if (const platform::HRESULT hr = sound->GetSoundFormat(&now); hr != platform::S_OK) {
    return "its sound did not come back after the pause (" + platform::ResultName(hr) + ")";
  }
  // The file was created for one rate and channel count, and sound of another kind cannot go on in
  // it.
  if (now.rate != format.rate || now.channels != format.channels) {
    return "its sound came back from the pause in another format";
  }
  if (const platform::HRESULT hr = sound->SetSoundSink(&recorder); platform::Failed(hr)) {
    return "its sound could not be taken after the pause (" + platform::ResultName(hr) + ")";
  }
  return std::nullopt;
}

// The day, the station and the program, for the file's own fields. The station's name is the
// one complete when the recording begins (the compressed formats write their comments before
// the first frame), else the frequency.
SoundTags Tags(Session& session) {
  SoundTags tags;
  tags.title = StationTitle(session);
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  char day[16] = "";
  if (localtime_r(&now, &local)) std::strftime(day, sizeof day, "%Y-%m-%d", &local);
  tags.date = day;
  tags.software = "tvfm-ctl " TVFM_VERSION;
  return tags;
}

}  // namespace

std::string RecordRefusal(const RecordRequest& request) {
  if (std::string why = SoundFile::Unsupported(request.format); !why.empty()) return why;
  struct stat status {};
  if (lstat(request.file.c_str(), &status) == 0) {
    // What a link leads to is what would be written. A FIFO would hold the recording until a
    // reader came, and a device is no file to keep it in: both are left alone.
    if (stat(request.file.c_str(), &status) == 0) {
      if (S_ISDIR(status.st_mode)) return request.file + " is a directory";
      if (!S_ISREG(status.st_mode)) {
        return request.file + " is not a regular file (record writes only to one)";
      }
    }
    if (!request.replace) return request.file + " exists (--force replaces it)";
  }
  const std::string directory = DirectoryOf(request.file);
  const auto refused = [&](int error) {
    return request.file + ": cannot write in " + directory + " (" + std::strerror(error) + ")";
  };
  if (stat(directory.c_str(), &status) != 0) return refused(errno);
  if (!S_ISDIR(status.st_mode)) return refused(ENOTDIR);
  if (access(directory.c_str(), W_OK | X_OK) != 0) return refused(errno);
  return {};
}

Outcome RecordToFile(Session& session, const RecordRequest& request) {
  const auto sound = CardSound(session);
  const std::optional<platform::SoundFormat> format = PlayingSound(session, sound);
  if (!format) return Outcome::Failed;

  std::string error;
  SoundFile file = SoundFile::Create(request.file, request.format, format->rate, format->channels,
                                     request.replace, Tags(session), &error);
  if (!file.IsOpen()) {
    session.ReportFailure(request.file + ": " + error);
    return Outcome::Failed;
  }
  std::optional<std::uint64_t> frameLimit;
  // Whole frames: a duration with decimals that falls between two frames ends at the earlier.
  if (request.duration) {
    frameLimit = std::uint64_t(request.duration->count()) * format->rate / 1000;
  }
  Recorder recorder(std::move(file), *format, frameLimit);
  if (const std::string why = recorder.Start(); !why.empty()) {
    recorder.Discard();
    session.ReportFailure(request.file + ": cannot start the thread that writes it (" + why + ")");
    return Outcome::Failed;
  }
  if (const platform::HRESULT hr = sound->SetSoundSink(&recorder); platform::Failed(hr)) {
    recorder.Discard();  // nothing was recorded into the file made for it
    session.ReportDeviceFailure("its sound could not be taken", platform::ResultName(hr));
    return Outcome::Failed;
  }

  ProgressLine progress(request.file, STDERR_FILENO);
  using Clock = std::chrono::steady_clock;
  std::uint64_t lastCaptured = 0;
  auto lastSound = Clock::now();
  bool stalled = false;
  bool paused = false;
  std::optional<std::string> notResumed;
  const WaitEnd end = WaitWhilePlaying(session, std::nullopt, [&](bool playing) {
    const std::uint64_t captured = recorder.FramesCaptured();
    progress.Update(static_cast<double>(captured) / format->rate, recorder.BytesWritten());
    if (captured != lastCaptured || !playing) {
      lastCaptured = captured;
      lastSound = Clock::now();
    }
    // The desktop's Pause stopped the graph, which took the sink away: the file goes on with
    // the sound that comes once its Play has run the graph again.
    if (paused && playing) {
      notResumed = Resume(sound, recorder, *format);
      if (notResumed) return true;
      lastSound = Clock::now();
    }
    paused = !playing;
    stalled = Clock::now() - lastSound >= kStalled;
    return recorder.Complete() || recorder.WriteFailure().has_value() || stalled;
  });
  {
    // Taking the sink away always succeeds, and must: the recorder ends with this function.
    platform::CallLog::Quiet quiet;
    sound->SetSoundSink(nullptr);
  }
  const std::string closeError = recorder.Finish();
  progress.End();

  const std::optional<std::string> writeFailure = recorder.WriteFailure();
  // After a failed write the file holds what the library got out before it; a player reads
  // that much.
  const std::uint64_t frames = writeFailure ? FramesInFile(request.file) : recorder.FramesWritten();
  const std::uint64_t lost = recorder.FramesLost();
  const Report report = FileReport(request, *format, frames, lost);
  const std::string kept = request.file + " keeps " + SecondsText(frames, format->rate) + " s";

  if (writeFailure || !closeError.empty()) {
    session.ReportResult(report);
    session.ReportFailure(request.file + ": " + (writeFailure ? *writeFailure : closeError) + "; " +
                          kept);
    return Outcome::Failed;
  }
  if (end == WaitEnd::Failed) {  // a request of the media controls, its line written
    session.ReportResult(report);
    return Outcome::Failed;
  }
  if (notResumed) {
    session.ReportResult(report);
    session.ReportDeviceFailure(*notResumed + "; " + kept);
    return Outcome::Failed;
  }
  if (end == WaitEnd::DeviceGone) {
    session.ReportResult(report);
    session.ReportDeviceFailure("the device stopped answering while recording; " + kept);
    return Outcome::Failed;
  }
  if (stalled && !recorder.Complete()) {
    session.ReportResult(report);
    session.ReportDeviceFailure("the card's sound stopped coming; " + kept);
    return Outcome::Failed;
  }
  if (lost > 0) {
    session.ReportResult(report);
    const std::uint64_t missed = recorder.FramesMissed();
    const char* why = missed == lost ? "the card's capture device overran"
                      : missed == 0  ? "the disk did not keep up with the sound"
                                     : "the disk did not keep up with the sound, and the card's "
                                       "capture device overran";
    session.ReportFailure(request.file + ": " + std::to_string(lost) + " frames lost (" +
                          SecondsText(lost, format->rate) + " s): " + why);
    return Outcome::Failed;
  }
  if (end == WaitEnd::Halt) {
    session.ReportResult(report);
    // A broken standard output is a failure, which the run handles.
    if (session.OutputFailure()) return Outcome::Halted;
    session.StopAndRestore();
    return Outcome::EndedByUser;
  }
  return session.ReportIfDeviceAnswers(report);
}

}  // namespace ctl
