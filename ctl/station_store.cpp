/*
 * Reads the favourite stations and changes them under a lock, turning file errors into
 * StationsFailure. Read and Update share ReadFrom, which throws at a line that cannot be parsed,
 * so a caller gets a list only when the whole file was understood.
 */
#include "ctl/station_store.h"

#include "ctl/session.h"
#include "ctl/stations_file.h"

namespace ctl {

namespace {

StationList ReadFrom(const std::filesystem::path& file) {
  std::optional<std::string> text;
  try {
    text = ReadWholeFile(file);
  } catch (const FileFailure& failure) {
    throw StationsFailure{failure.message};
  }
  if (!text) return {};
  StationList::Parsed parsed = StationList::Parse(*text);
  if (parsed.unreadable) {
    throw StationsFailure{PathText(file) + ":" + std::to_string(parsed.unreadable->line) + ": " +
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
  return ReadFrom(file_);
}

void StationStore::Update(const std::function<bool(StationList&)>& change) const {
  try {
    // The lock file lies beside the stations file, so the folder must exist before the lock is
    // taken.
    MakeFolderFor(file_);
    const FileLock lock(file_);
    // Read under the lock, since an earlier copy could lack what another run saved meanwhile. A
    // StationsFailure thrown here passes the catch below unchanged and keeps its unreadableLine.
    StationList list = ReadFrom(file_);
    if (change(list)) ReplaceWholeFile(file_, list.Text());
  } catch (const FileFailure& failure) {
    throw StationsFailure{failure.message};
  }
}

Outcome ReportStationsFailure(Session& session, std::string_view command,
                              const StationsFailure& failure) {
  session.Reports().Failure(command, failure.message);
  return failure.unreadableLine ? Outcome::FileUnreadable : Outcome::Failed;
}

}  // namespace ctl
