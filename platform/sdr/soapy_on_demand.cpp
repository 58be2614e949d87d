// The SoapySDR calls of the SDR backend, made through the library opened at the first listing
// of SDR devices rather than linked into the program: a start that lists no device neither
// loads nor relocates it (nor the hardware modules that it loads). Where the library cannot be
// opened, every call fails as the library fails without a device, so nothing is listed, and
// one line on standard error says what to install.
#include <SoapySDR/Device.h>
#include <SoapySDR/Errors.h>
#include <SoapySDR/Logger.h>
#include <SoapySDR/Modules.h>
#include <SoapySDR/Types.h>

#include "platform/posix/on_demand_library.h"

namespace {

// The static's initializer runs once, even when several threads arrive together, so there is one
// attempt to open the library. A failure is kept as well: a library installed while the program
// runs is not found until the next start.
void* Library() {
  static void* const library = platform::OpenLibraryOnDemand(
      "libSoapySDR.so.0.8", "sdr: cannot load SoapySDR's library",
      "install libsoapysdr0.8 and a hardware module (soapysdr0.8-module-rtlsdr for an "
      "RTL2832U stick) to use SDR sticks");
  return library;
}

// Function is a function type, such as decltype(SoapySDRDevice_make), so the result is a pointer
// to a function of that signature. Callers must test it for null before the call.
template <typename Function>
Function* Find(const char* name) {
  return platform::FindInLibrary<Function>(Library(), name);
}

}  // namespace

namespace sdr {

// Asking is enough to open the library, if no earlier call has done so.
bool HasSoapyLibrary() {
  return Library() != nullptr;
}

}  // namespace sdr

// The type comes from the SoapySDR header's own declaration and the symbol from the same name, so
// the two cannot drift apart. Each function that expands this has its own static pointer, looked
// up on its first call and kept, null included. It expands to a declaration and a return, so it
// must come last in a body and appear there once; failed is evaluated only when the symbol was not
// found.
#define TVFM_SOAPY_CALL(name, failed, ...)              \
  static const auto real = Find<decltype(name)>(#name); \
  return real ? real(__VA_ARGS__) : (failed)
// As above for functions that return nothing: without the symbol the call does nothing.
#define TVFM_SOAPY_VOID(name, ...)                      \
  static const auto real = Find<decltype(name)>(#name); \
  if (real) real(__VA_ARGS__)

extern "C" {

// The fallback is a string literal, so it stays valid for as long as the program runs and must not
// be freed.
const char* SoapySDRDevice_lastError(void) {
  TVFM_SOAPY_CALL(SoapySDRDevice_lastError, "SoapySDR's library is not installed");
}
// The length is zeroed before the lookup because the fallback returns null without touching it; a
// caller that loops up to *length then does nothing instead of reading an unset count. The other
// calls here that return an array do the same.
SoapySDRKwargs* SoapySDRDevice_enumerate(const SoapySDRKwargs* args, size_t* length) {
  *length = 0;
  TVFM_SOAPY_CALL(SoapySDRDevice_enumerate, nullptr, args, length);
}
SoapySDRDevice* SoapySDRDevice_make(const SoapySDRKwargs* args) {
  TVFM_SOAPY_CALL(SoapySDRDevice_make, nullptr, args);
}
// The fallback for calls that return a status is -1, since SoapySDR reports errors as negative
// numbers and success as 0.
int SoapySDRDevice_unmake(SoapySDRDevice* device) {
  TVFM_SOAPY_CALL(SoapySDRDevice_unmake, -1, device);
}
double* SoapySDRDevice_listSampleRates(const SoapySDRDevice* device, const int direction,
                                       const size_t channel, size_t* length) {
  *length = 0;
  TVFM_SOAPY_CALL(SoapySDRDevice_listSampleRates, nullptr, device, direction, channel, length);
}
int SoapySDRDevice_setSampleRate(SoapySDRDevice* device, const int direction, const size_t channel,
                                 const double rate) {
  TVFM_SOAPY_CALL(SoapySDRDevice_setSampleRate, -1, device, direction, channel, rate);
}
int SoapySDRDevice_setFrequency(SoapySDRDevice* device, const int direction, const size_t channel,
                                const double frequency, const SoapySDRKwargs* args) {
  TVFM_SOAPY_CALL(SoapySDRDevice_setFrequency, -1, device, direction, channel, frequency, args);
}
int SoapySDRDevice_setFrequencyCorrection(SoapySDRDevice* device, const int direction,
                                          const size_t channel, const double value) {
  TVFM_SOAPY_CALL(SoapySDRDevice_setFrequencyCorrection, -1, device, direction, channel, value);
}
// Without the library no automatic gain is reported, so a caller that asks first has no reason to
// switch it on.
bool SoapySDRDevice_hasGainMode(const SoapySDRDevice* device, const int direction,
                                const size_t channel) {
  TVFM_SOAPY_CALL(SoapySDRDevice_hasGainMode, false, device, direction, channel);
}
int SoapySDRDevice_setGainMode(SoapySDRDevice* device, const int direction, const size_t channel,
                               const bool automatic) {
  TVFM_SOAPY_CALL(SoapySDRDevice_setGainMode, -1, device, direction, channel, automatic);
}
int SoapySDRDevice_setGain(SoapySDRDevice* device, const int direction, const size_t channel,
                           const double value) {
  TVFM_SOAPY_CALL(SoapySDRDevice_setGain, -1, device, direction, channel, value);
}
SoapySDRStream* SoapySDRDevice_setupStream(SoapySDRDevice* device, const int direction,
                                           const char* format, const size_t* channels,
                                           const size_t numChans, const SoapySDRKwargs* args) {
  TVFM_SOAPY_CALL(SoapySDRDevice_setupStream, nullptr, device, direction, format, channels,
                  numChans, args);
}
int SoapySDRDevice_closeStream(SoapySDRDevice* device, SoapySDRStream* stream) {
  TVFM_SOAPY_CALL(SoapySDRDevice_closeStream, -1, device, stream);
}
int SoapySDRDevice_activateStream(SoapySDRDevice* device, SoapySDRStream* stream, const int flags,
                                  const long long timeNs, const size_t numElems) {
  TVFM_SOAPY_CALL(SoapySDRDevice_activateStream, -1, device, stream, flags, timeNs, numElems);
}
int SoapySDRDevice_deactivateStream(SoapySDRDevice* device, SoapySDRStream* stream, const int flags,
                                    const long long timeNs) {
  TVFM_SOAPY_CALL(SoapySDRDevice_deactivateStream, -1, device, stream, flags, timeNs);
}
// The real call returns the number of elements read or a negative error, so the fallback of -1
// cannot be taken for a count; buffs, flags and timeNs are left as they were.
int SoapySDRDevice_readStream(SoapySDRDevice* device, SoapySDRStream* stream, void* const* buffs,
                              const size_t numElems, int* flags, long long* timeNs,
                              const long timeoutUs) {
  TVFM_SOAPY_CALL(SoapySDRDevice_readStream, -1, device, stream, buffs, numElems, flags, timeNs,
                  timeoutUs);
}
// Memory that the library allocated has to go back through the library's own function. Without it
// there is nothing to release, as the calls above that return arrays gave null.
void SoapySDR_free(void* ptr) {
  TVFM_SOAPY_VOID(SoapySDR_free, ptr);
}
// On the fallback args is not changed, so SoapySDRKwargs_clear may do nothing in that case without
// leaking a key or value.
int SoapySDRKwargs_set(SoapySDRKwargs* args, const char* key, const char* val) {
  TVFM_SOAPY_CALL(SoapySDRKwargs_set, -1, args, key, val);
}
void SoapySDRKwargs_clear(SoapySDRKwargs* args) {
  TVFM_SOAPY_VOID(SoapySDRKwargs_clear, args);
}
void SoapySDRKwargsList_clear(SoapySDRKwargs* args, const size_t length) {
  TVFM_SOAPY_VOID(SoapySDRKwargsList_clear, args, length);
}
char** SoapySDR_listModules(size_t* length) {
  *length = 0;
  TVFM_SOAPY_CALL(SoapySDR_listModules, nullptr, length);
}
void SoapySDRStrings_clear(char*** elems, const size_t length) {
  TVFM_SOAPY_VOID(SoapySDRStrings_clear, elems, length);
}
const char* SoapySDR_errToStr(const int errorCode) {
  TVFM_SOAPY_CALL(SoapySDR_errToStr, "no SoapySDR library", errorCode);
}
// This goes through Library() like the other calls, so setting the log level first would itself
// load SoapySDR. Keep it out of any path that must start without the library; there the level
// would simply be dropped.
void SoapySDR_setLogLevel(const SoapySDRLogLevel logLevel) {
  TVFM_SOAPY_VOID(SoapySDR_setLogLevel, logLevel);
}

}  // extern "C"
