// A sound file as a player reads it, for the tests' scripts: "FRAMES RATE CHANNELS" from
// libsndfile, or status 1 with libsndfile's reason when the file does not open.
//   sound_file_info FILE
#include <sndfile.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: sound_file_info FILE\n", stderr);
    return 2;
  }
  SF_INFO info{};
  SNDFILE* file = sf_open(argv[1], SFM_READ, &info);
  if (!file) {
    std::fprintf(stderr, "%s: %s\n", argv[1], sf_strerror(nullptr));
    return 1;
  }
  std::printf("%lld %d %d\n", static_cast<long long>(info.frames), info.samplerate, info.channels);
  sf_close(file);
  return 0;
}
