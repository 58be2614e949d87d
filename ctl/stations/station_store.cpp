#include "ctl/stations/station_store.h"

#include "ctl/session.h"
#include "ctl/stations/stations_file.h"

namespace ctl {

namespace {

// The stations in file, named in messages as shown (the user's path when file is where its
// links lead).
StationList ReadFrom(const std::filesystem::path& file, const std::filesystem::path& shown) {
  std::optional<std::string> text;
  try {
    text = ReadWholeFile(file);
  } catch (const FileFailure& failure) {
    throw StationsFailure{failure.message};
  }
  if (!text) return {};
  StationList::Parsed parsed = StationList::Parse(*text);
  if (parsed.unreadable) {
    throw StationsFailure{PathText(shown) + ":" + std::to_string(parsed.unreadable->line) + ": " +
                              parsed.unreadable->reason,
                          true};
  }
  return std::move(parsed.list);
}

}  // namespace

StationStore StationStore::OfUser() {
  try {
    return StationStore(StationsFilePath());
  } catch (const FileFailure& failure) {
    throw StationsFailure{failure.message};
  }
}

StationList StationStore::Read() const {
  return ReadFrom(file_, file_);
}

void StationStore::Update(const std::function<bool(StationList&)>& change) const {
  try {
    MakeFolderFor(file_);
    // The lock is the one beside the file that the rename replaces, so that runs that reach
    // it by two paths (two links to one file) take turns too.
    for (;;) {
      const std::filesystem::path target = ResolvedFile(file_);
      const FileLock lock(target);
      // A link changed while the lock was awaited: the lock is then another file's.
      if (ResolvedFile(file_) != target) continue;
      StationList list = ReadFrom(target, file_);
      if (change(list)) ReplaceWholeFile(target, list.Text());
      return;
    }
  } catch (const FileFailure& failure) {
    throw StationsFailure{failure.message, false, failure.interrupted};
  }
}

Outcome ReportStationsFailure(Session& session, const StationsFailure& failure) {
  // The run's end says "interrupted", as after any other stop signal.
  if (failure.interrupted) return Outcome::Halted;
  session.ReportFailure(failure.message);
  return failure.unreadableLine ? Outcome::FileUnreadable : Outcome::Failed;
}

}  // namespace ctl
