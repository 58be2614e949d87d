#include "ctl/recording/file_room.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>

namespace ctl {

int MissingRoom(int fd, off_t size, off_t next) {
  const off_t room = next + kFinishingRoom;
  const off_t needed = size + room;
  rlimit limit{};
  if (getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
      static_cast<rlim_t>(needed) > limit.rlim_cur) {
    return EFBIG;
  }
  // Blocks allocated past the end, which the file's later writes then fill: another program
  // that fills the disk meanwhile cannot take them.
  int result;
  do {
    result = fallocate(fd, FALLOC_FL_KEEP_SIZE, size, room);
  } while (result != 0 && errno == EINTR);
  if (result == 0) return 0;
  if (errno == ENOSPC || errno == EDQUOT || errno == EFBIG) return errno;
  // A file system that allocates nothing ahead (EOPNOTSUPP, or another refusal of the call):
  // its free space, as this user may fill it.
  struct statvfs space {};
  if (fstatvfs(fd, &space) != 0) return 0;  // unknown: the write itself will tell
  const unsigned long long blocks = geteuid() == 0 ? space.f_bfree : space.f_bavail;
  return blocks * space.f_frsize < static_cast<unsigned long long>(room) ? ENOSPC : 0;
}

void ReleaseRoom(int fd) {
  // Cutting a file at its own length frees what was allocated past it.
  struct stat status {};
  if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
    [[maybe_unused]] const int ignored = ftruncate(fd, status.st_size);
  }
}

}  // namespace ctl
