// The liquid-dsp calls of the demodulator, made through the library opened when an SDR device
// is first bound rather than linked into the program, so that a program that plays no SDR
// neither loads nor relocates it. Without the library every object fails to be made, so the
// device does not open, and one line on standard error says what to install.
#include "platform/posix/on_demand_library.h"
#include "platform/sdr/liquid.h"

namespace {

// Looks up one library symbol by name and gives it the type Function, which the macro below takes
// from liquid.h's own declaration, so that a pointer's type follows the header. A null result
// makes the wrapper return its failure value instead of calling.
template <typename Function>
Function* Find(const char* name) {
  // A static in a template is one per Function, not one per program: nco_crcf_destroy,
  // nco_crcf_step and nco_crcf_reset share the handle for their common signature, while
  // nco_crcf_pll_step's signature makes its own OpenLibraryOnDemand call. The result is kept from
  // the first use on, so the opening is not tried again for that signature.
  static void* const library =
      platform::OpenLibraryOnDemand("libliquid.so.1", "sdr: cannot load liquid-dsp's library",
                                    "install libliquid1 to play SDR sticks");
  return platform::FindInLibrary<Function>(library, name);
}

}  // namespace

// The static belongs to the wrapper that the macro expands in, so a function is looked up at its
// first call, and a symbol not found then stays missing for the life of the program. The wrapper
// must bear the library function's exact name, since #name is the symbol sought. The expansion is
// two statements ending in a return, so it makes up the whole body.
#define TVFM_LIQUID_CALL(name, failed, ...)             \
  static const auto real = Find<decltype(name)>(#name); \
  return real ? real(__VA_ARGS__) : (failed)

extern "C" {

// The create wrappers fail with null, which the owners' Ok() tests; the others fail with -1, as
// liquid-dsp returns 0 for success.
nco_crcf nco_crcf_create(liquid_ncotype type) {
  TVFM_LIQUID_CALL(nco_crcf_create, nullptr, type);
}
int nco_crcf_destroy(nco_crcf q) {
  TVFM_LIQUID_CALL(nco_crcf_destroy, -1, q);
}
// dtheta is in radians per sample: the RDS mixer's 57 kHz at 240 kHz is 2 * pi * 0.2375, about
// 1.492.
int nco_crcf_set_frequency(nco_crcf q, float dtheta) {
  TVFM_LIQUID_CALL(nco_crcf_set_frequency, -1, q, dtheta);
}
// Advances the oscillator's phase with each sample, so consecutive blocks join without a jump. The
// RDS demodulator passes one buffer as both x and y.
int nco_crcf_mix_block_down(nco_crcf q, liquid_float_complex* x, liquid_float_complex* y,
                            unsigned int n) {
  TVFM_LIQUID_CALL(nco_crcf_mix_block_down, -1, q, x, y, n);
}
int nco_crcf_step(nco_crcf q) {
  TVFM_LIQUID_CALL(nco_crcf_step, -1, q);
}
int nco_crcf_sincos(nco_crcf q, float* s, float* c) {
  TVFM_LIQUID_CALL(nco_crcf_sincos, -1, q, s, c);
}
int nco_crcf_pll_set_bandwidth(nco_crcf q, float bw) {
  TVFM_LIQUID_CALL(nco_crcf_pll_set_bandwidth, -1, q, bw);
}
int nco_crcf_pll_step(nco_crcf q, float dphi) {
  TVFM_LIQUID_CALL(nco_crcf_pll_step, -1, q, dphi);
}
msresamp_crcf msresamp_crcf_create(float r, float as) {
  TVFM_LIQUID_CALL(msresamp_crcf_create, nullptr, r, as);
}
int msresamp_crcf_destroy(msresamp_crcf q) {
  TVFM_LIQUID_CALL(msresamp_crcf_destroy, -1, q);
}
int msresamp_crcf_reset(msresamp_crcf q) {
  TVFM_LIQUID_CALL(msresamp_crcf_reset, -1, q);
}
int msresamp_crcf_execute(msresamp_crcf q, liquid_float_complex* x, unsigned int nx,
                          liquid_float_complex* y, unsigned int* ny) {
  TVFM_LIQUID_CALL(msresamp_crcf_execute, -1, q, x, nx, y, ny);
}
firfilt_crcf firfilt_crcf_create_kaiser(unsigned int n, float fc, float as, float mu) {
  TVFM_LIQUID_CALL(firfilt_crcf_create_kaiser, nullptr, n, fc, as, mu);
}
int firfilt_crcf_destroy(firfilt_crcf q) {
  TVFM_LIQUID_CALL(firfilt_crcf_destroy, -1, q);
}
int firfilt_crcf_set_scale(firfilt_crcf q, float scale) {
  TVFM_LIQUID_CALL(firfilt_crcf_set_scale, -1, q, scale);
}
int firfilt_crcf_execute_block(firfilt_crcf q, liquid_float_complex* x, unsigned int n,
                               liquid_float_complex* y) {
  TVFM_LIQUID_CALL(firfilt_crcf_execute_block, -1, q, x, n, y);
}
// RdsDemodulator tests this result before it uses h: on -1 the taps are left unwritten, no
// decimator is made and its Ok() stays false.
int liquid_firdes_kaiser(unsigned int n, float fc, float as, float mu, float* h) {
  TVFM_LIQUID_CALL(liquid_firdes_kaiser, -1, n, fc, as, mu, h);
}
// The library copies the taps, so h may be a local array, as it is in RdsDemodulator's
// constructor.
firdecim_crcf firdecim_crcf_create(unsigned int m, float* h, unsigned int length) {
  TVFM_LIQUID_CALL(firdecim_crcf_create, nullptr, m, h, length);
}
int firdecim_crcf_destroy(firdecim_crcf q) {
  TVFM_LIQUID_CALL(firdecim_crcf_destroy, -1, q);
}
// n counts the samples that come out, not those that go in: with a decimation of 10 and 1003
// samples at hand, the caller passes 100, 1000 are read and 3 are carried over.
int firdecim_crcf_execute_block(firdecim_crcf q, liquid_float_complex* x, unsigned int n,
                                liquid_float_complex* y) {
  TVFM_LIQUID_CALL(firdecim_crcf_execute_block, -1, q, x, n, y);
}
freqdem freqdem_create(float kf) {
  TVFM_LIQUID_CALL(freqdem_create, nullptr, kf);
}
int freqdem_destroy(freqdem q) {
  TVFM_LIQUID_CALL(freqdem_destroy, -1, q);
}
int freqdem_demodulate_block(freqdem q, liquid_float_complex* r, unsigned int n, float* m) {
  TVFM_LIQUID_CALL(freqdem_demodulate_block, -1, q, r, n, m);
}
resamp_rrrf resamp_rrrf_create(float rate, unsigned int m, float fc, float as, unsigned int npfb) {
  TVFM_LIQUID_CALL(resamp_rrrf_create, nullptr, rate, m, fc, as, npfb);
}
int resamp_rrrf_destroy(resamp_rrrf q) {
  TVFM_LIQUID_CALL(resamp_rrrf_destroy, -1, q);
}
int resamp_rrrf_set_rate(resamp_rrrf q, float rate) {
  TVFM_LIQUID_CALL(resamp_rrrf_set_rate, -1, q, rate);
}
// On failure *ny is left as it was, so the caller must set it to 0 first, as RateResampler::Run
// does, or it would read samples that were never made.
int resamp_rrrf_execute_block(resamp_rrrf q, float* x, unsigned int nx, float* y,
                              unsigned int* ny) {
  TVFM_LIQUID_CALL(resamp_rrrf_execute_block, -1, q, x, nx, y, ny);
}

// Clears the frequency along with the phase, which is why RdsDemodulator::Reset sets the mixer's
// frequency after this call.
int nco_crcf_reset(nco_crcf q) {
  TVFM_LIQUID_CALL(nco_crcf_reset, -1, q);
}
// Rotates one sample without moving the phase on, unlike the block call; the caller must follow it
// with nco_crcf_step.
int nco_crcf_mix_down(nco_crcf q, liquid_float_complex x, liquid_float_complex* y) {
  TVFM_LIQUID_CALL(nco_crcf_mix_down, -1, q, x, y);
}
int firdecim_crcf_reset(firdecim_crcf q) {
  TVFM_LIQUID_CALL(firdecim_crcf_reset, -1, q);
}
resamp_crcf resamp_crcf_create(float rate, unsigned int m, float fc, float as, unsigned int npfb) {
  TVFM_LIQUID_CALL(resamp_crcf_create, nullptr, rate, m, fc, as, npfb);
}
int resamp_crcf_destroy(resamp_crcf q) {
  TVFM_LIQUID_CALL(resamp_crcf_destroy, -1, q);
}
int resamp_crcf_reset(resamp_crcf q) {
  TVFM_LIQUID_CALL(resamp_crcf_reset, -1, q);
}
int resamp_crcf_execute_block(resamp_crcf q, liquid_float_complex* x, unsigned int nx,
                              liquid_float_complex* y, unsigned int* ny) {
  TVFM_LIQUID_CALL(resamp_crcf_execute_block, -1, q, x, nx, y, ny);
}
agc_crcf agc_crcf_create(void) {
  TVFM_LIQUID_CALL(agc_crcf_create, nullptr);
}
int agc_crcf_destroy(agc_crcf q) {
  TVFM_LIQUID_CALL(agc_crcf_destroy, -1, q);
}
int agc_crcf_reset(agc_crcf q) {
  TVFM_LIQUID_CALL(agc_crcf_reset, -1, q);
}
int agc_crcf_set_bandwidth(agc_crcf q, float bt) {
  TVFM_LIQUID_CALL(agc_crcf_set_bandwidth, -1, q, bt);
}
// Belongs after agc_crcf_reset, which would put the gain back to 1.
int agc_crcf_set_gain(agc_crcf q, float gain) {
  TVFM_LIQUID_CALL(agc_crcf_set_gain, -1, q, gain);
}
int agc_crcf_execute_block(agc_crcf q, liquid_float_complex* x, unsigned int n,
                           liquid_float_complex* y) {
  TVFM_LIQUID_CALL(agc_crcf_execute_block, -1, q, x, n, y);
}
symsync_crcf symsync_crcf_create_rnyquist(int type, unsigned int k, unsigned int m, float beta,
                                          unsigned int npfb) {
  TVFM_LIQUID_CALL(symsync_crcf_create_rnyquist, nullptr, type, k, m, beta, npfb);
}
int symsync_crcf_destroy(symsync_crcf q) {
  TVFM_LIQUID_CALL(symsync_crcf_destroy, -1, q);
}
int symsync_crcf_reset(symsync_crcf q) {
  TVFM_LIQUID_CALL(symsync_crcf_reset, -1, q);
}
int symsync_crcf_set_lf_bw(symsync_crcf q, float bt) {
  TVFM_LIQUID_CALL(symsync_crcf_set_lf_bw, -1, q, bt);
}
// Takes no size for y, so the room is the caller's to ensure: for 400 samples at 4 a symbol,
// RdsDemodulator::Process expects 100 symbols, makes room for 416 and restarts the clock beyond
// 208.
int symsync_crcf_execute(symsync_crcf q, liquid_float_complex* x, unsigned int nx,
                         liquid_float_complex* y, unsigned int* ny) {
  TVFM_LIQUID_CALL(symsync_crcf_execute, -1, q, x, nx, y, ny);
}

}  // extern "C"
