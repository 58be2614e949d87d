// The ALSA calls of the sound loop, made through the library opened when the first sound loop
// starts rather than linked into the program: a start that plays nothing (the window, the
// simulated cards, a card without a looped sound) neither loads nor maps it. Where the library
// cannot be opened, every call fails with -ENOENT, so the loop does not start, and one line on
// standard error says why.
#include <alsa/asoundlib.h>

#include <cerrno>

#include "platform/posix/on_demand_library.h"

namespace {

template <typename Function>
Function* Find(const char* name) {
  static void* const library =
      platform::OpenLibraryOnDemand("libasound.so.2", "sound: cannot load ALSA's library",
                                    "install libasound2 to hear cards whose sound is looped");
  return platform::FindInLibrary<Function>(library, name);
}

}  // namespace

// Each call looks its function up once; `failed` is what it gives without the library.
#define TVFM_ALSA_CALL(name, failed, ...)               \
  static const auto real = Find<decltype(name)>(#name); \
  return real ? real(__VA_ARGS__) : (failed)

extern "C" {

int snd_pcm_open(snd_pcm_t** pcm, const char* name, snd_pcm_stream_t stream, int mode) {
  TVFM_ALSA_CALL(snd_pcm_open, -ENOENT, pcm, name, stream, mode);
}
int snd_pcm_close(snd_pcm_t* pcm) {
  TVFM_ALSA_CALL(snd_pcm_close, -ENOENT, pcm);
}
int snd_pcm_drop(snd_pcm_t* pcm) {
  TVFM_ALSA_CALL(snd_pcm_drop, -ENOENT, pcm);
}
int snd_pcm_start(snd_pcm_t* pcm) {
  TVFM_ALSA_CALL(snd_pcm_start, -ENOENT, pcm);
}
int snd_pcm_recover(snd_pcm_t* pcm, int err, int silent) {
  TVFM_ALSA_CALL(snd_pcm_recover, -ENOENT, pcm, err, silent);
}
int snd_pcm_wait(snd_pcm_t* pcm, int timeout) {
  TVFM_ALSA_CALL(snd_pcm_wait, -ENOENT, pcm, timeout);
}
snd_pcm_sframes_t snd_pcm_readi(snd_pcm_t* pcm, void* buffer, snd_pcm_uframes_t size) {
  TVFM_ALSA_CALL(snd_pcm_readi, -ENOENT, pcm, buffer, size);
}
snd_pcm_sframes_t snd_pcm_writei(snd_pcm_t* pcm, const void* buffer, snd_pcm_uframes_t size) {
  TVFM_ALSA_CALL(snd_pcm_writei, -ENOENT, pcm, buffer, size);
}

size_t snd_pcm_hw_params_sizeof() {
  TVFM_ALSA_CALL(snd_pcm_hw_params_sizeof, 0);
}
int snd_pcm_hw_free(snd_pcm_t* pcm) {
  TVFM_ALSA_CALL(snd_pcm_hw_free, -ENOENT, pcm);
}
int snd_pcm_hw_params(snd_pcm_t* pcm, snd_pcm_hw_params_t* params) {
  TVFM_ALSA_CALL(snd_pcm_hw_params, -ENOENT, pcm, params);
}
int snd_pcm_hw_params_any(snd_pcm_t* pcm, snd_pcm_hw_params_t* params) {
  TVFM_ALSA_CALL(snd_pcm_hw_params_any, -ENOENT, pcm, params);
}
int snd_pcm_hw_params_set_access(snd_pcm_t* pcm, snd_pcm_hw_params_t* params,
                                 snd_pcm_access_t access) {
  TVFM_ALSA_CALL(snd_pcm_hw_params_set_access, -ENOENT, pcm, params, access);
}
int snd_pcm_hw_params_set_format(snd_pcm_t* pcm, snd_pcm_hw_params_t* params,
                                 snd_pcm_format_t format) {
  TVFM_ALSA_CALL(snd_pcm_hw_params_set_format, -ENOENT, pcm, params, format);
}
int snd_pcm_hw_params_set_channels(snd_pcm_t* pcm, snd_pcm_hw_params_t* params, unsigned val) {
  TVFM_ALSA_CALL(snd_pcm_hw_params_set_channels, -ENOENT, pcm, params, val);
}
int snd_pcm_hw_params_set_rate(snd_pcm_t* pcm, snd_pcm_hw_params_t* params, unsigned val, int dir) {
  TVFM_ALSA_CALL(snd_pcm_hw_params_set_rate, -ENOENT, pcm, params, val, dir);
}
int snd_pcm_hw_params_set_period_time_near(snd_pcm_t* pcm, snd_pcm_hw_params_t* params,
                                           unsigned* val, int* dir) {
  TVFM_ALSA_CALL(snd_pcm_hw_params_set_period_time_near, -ENOENT, pcm, params, val, dir);
}
int snd_pcm_hw_params_set_buffer_time_near(snd_pcm_t* pcm, snd_pcm_hw_params_t* params,
                                           unsigned* val, int* dir) {
  TVFM_ALSA_CALL(snd_pcm_hw_params_set_buffer_time_near, -ENOENT, pcm, params, val, dir);
}
int snd_pcm_hw_params_get_period_size(const snd_pcm_hw_params_t* params, snd_pcm_uframes_t* frames,
                                      int* dir) {
  TVFM_ALSA_CALL(snd_pcm_hw_params_get_period_size, -ENOENT, params, frames, dir);
}

size_t snd_pcm_sw_params_sizeof() {
  TVFM_ALSA_CALL(snd_pcm_sw_params_sizeof, 0);
}
int snd_pcm_sw_params(snd_pcm_t* pcm, snd_pcm_sw_params_t* params) {
  TVFM_ALSA_CALL(snd_pcm_sw_params, -ENOENT, pcm, params);
}
int snd_pcm_sw_params_current(snd_pcm_t* pcm, snd_pcm_sw_params_t* params) {
  TVFM_ALSA_CALL(snd_pcm_sw_params_current, -ENOENT, pcm, params);
}
int snd_pcm_sw_params_set_start_threshold(snd_pcm_t* pcm, snd_pcm_sw_params_t* params,
                                          snd_pcm_uframes_t val) {
  TVFM_ALSA_CALL(snd_pcm_sw_params_set_start_threshold, -ENOENT, pcm, params, val);
}

}  // extern "C"
