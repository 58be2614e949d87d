#pragma once

#include <sys/types.h>

namespace ctl {

// What finishing a file may add past what was written: an encoder's last block (FLAC's 4096
// frames, unpacked at worst) and its last pages.
inline constexpr off_t kFinishingRoom = 32 * 1024;

// 0 when the file at fd, now size bytes long, can take the next write's bytes and
// kFinishingRoom more: the blocks set aside for them where the file system can, else its free
// space looked at. Otherwise the error that a write would meet there: EFBIG (the file-size
// limit, ulimit -f), ENOSPC, EDQUOT. Kept free, so that a disk that fills, or the limit, ends
// the recording while the library can still finish the file and its lengths.
int MissingRoom(int fd, off_t size, off_t next);

// Gives back the blocks set aside past the file's end.
void ReleaseRoom(int fd);

}  // namespace ctl
