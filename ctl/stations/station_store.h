#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "ctl/stations/station_list.h"

namespace ctl {

class Session;
enum class Outcome;

// Why the favourites could not be read or changed. unreadableLine: a line of the file is not
// one that tvfm-ctl reads, which the user must mend (the run ends with status 2).
// interrupted: a stop signal ended the wait for the file's lock (the run ends as interrupted).
struct StationsFailure {
  std::string message;
  bool unreadableLine = false;
  bool interrupted = false;
};

// The favourite stations file, read as a whole and changed as a whole.
class StationStore {
 public:
  explicit StationStore(std::filesystem::path file) : file_(std::move(file)) {}
  // The user's own file (StationsFilePath). Throws StationsFailure.
  static StationStore OfUser();

  const std::filesystem::path& File() const { return file_; }

  // The stations as the file holds them now; none when there is no file. Throws
  // StationsFailure.
  StationList Read() const;
  // Under the file's lock, so that two runs at once never lose a station: reads the file,
  // lets change change it and, when change returns true, writes it whole. A failure leaves
  // the file as it was. Throws StationsFailure.
  void Update(const std::function<bool(StationList&)>& change) const;

 private:
  std::filesystem::path file_;
};

// Reports failure as the command's; the outcome that ends the run with its status.
Outcome ReportStationsFailure(Session& session, const StationsFailure& failure);

}  // namespace ctl
