// The calls of libsndfile, made through the library opened when a recording first needs it
// rather than linked into tvfm-ctl: the library and the codecs that it pulls in (FLAC, Vorbis,
// Opus, MPEG) cost every start of the program more than most commands' own work. Where the
// library cannot be opened, every call fails, and one line on standard error says why.
#include <sndfile.h>

#include "ctl/recording/sound_file.h"
#include "platform/posix/on_demand_library.h"

namespace {

void* Library() {
  static void* const library = platform::OpenLibraryOnDemand(
      "libsndfile.so.1", "record: cannot load libsndfile", "install libsndfile1 to record");
  return library;
}

template <typename Function>
Function* Find(const char* name) {
  return platform::FindInLibrary<Function>(Library(), name);
}

}  // namespace

namespace ctl {

bool SoundFileLibraryLoaded() {
  return Library() != nullptr;
}

}  // namespace ctl

// Each call looks its function up once; `failed` is what it gives without the library.
#define TVFM_SNDFILE_CALL(name, failed, ...)            \
  static const auto real = Find<decltype(name)>(#name); \
  return real ? real(__VA_ARGS__) : (failed)

extern "C" {

SNDFILE* sf_open(const char* path, int mode, SF_INFO* info) {
  TVFM_SNDFILE_CALL(sf_open, nullptr, path, mode, info);
}
SNDFILE* sf_open_fd(int fd, int mode, SF_INFO* info, int close_desc) {
  TVFM_SNDFILE_CALL(sf_open_fd, nullptr, fd, mode, info, close_desc);
}
int sf_format_check(const SF_INFO* info) {
  TVFM_SNDFILE_CALL(sf_format_check, 0, info);
}
sf_count_t sf_writef_short(SNDFILE* file, const short* samples, sf_count_t frames) {
  TVFM_SNDFILE_CALL(sf_writef_short, 0, file, samples, frames);
}
sf_count_t sf_readf_short(SNDFILE* file, short* samples, sf_count_t frames) {
  TVFM_SNDFILE_CALL(sf_readf_short, 0, file, samples, frames);
}
int sf_command(SNDFILE* file, int command, void* data, int size) {
  TVFM_SNDFILE_CALL(sf_command, 0, file, command, data, size);
}
int sf_set_string(SNDFILE* file, int field, const char* text) {
  TVFM_SNDFILE_CALL(sf_set_string, SF_ERR_SYSTEM, file, field, text);
}
int sf_close(SNDFILE* file) {
  TVFM_SNDFILE_CALL(sf_close, SF_ERR_SYSTEM, file);
}
const char* sf_strerror(SNDFILE* file) {
  TVFM_SNDFILE_CALL(sf_strerror, "libsndfile cannot be loaded", file);
}
const char* sf_error_number(int error) {
  TVFM_SNDFILE_CALL(sf_error_number, "libsndfile cannot be loaded", error);
}

}  // extern "C"
