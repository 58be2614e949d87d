#pragma once

#include <sys/types.h>

namespace ctl {

// What a recording may write after it last found room: the frames of one write (a tenth of a
// second, 19.2 kB as 16-bit stereo at 48 kHz) and what finishing the file adds (an encoder's
// last block, its last pages). Kept free, so that a disk that fills, or the file-size limit,
// ends the recording while the library can still finish the file and its lengths.
inline constexpr off_t kFinishingRoom = 48 * 1024;

// 0 when the file at fd, now size bytes long, can take kFinishingRoom more: the blocks set
// aside for them where the file system can, else its free space looked at. Otherwise the
// error that a write would meet there: EFBIG (the file-size limit, ulimit -f), ENOSPC, EDQUOT.
int MissingRoom(int fd, off_t size);

// Gives back the blocks set aside past the file's end.
void ReleaseRoom(int fd);

}  // namespace ctl
