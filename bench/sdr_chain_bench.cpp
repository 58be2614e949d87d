// Processor time of tvfm's FM chain (platform/sdr/demodulator.cpp: stereo, with the RDS
// demodulator and block synchronisation as it runs while playing) against a minimal
// liquid-dsp chain (mix, decimate, discriminate, resample to 48 kHz) on the same channel of
// the same file, and one search step within the captured span through the receiver on the
// tests' SoapySDR device, unpaced.
//   sdr_chain_bench BAND.cu8 OFFSET_HZ RATE [ARGS]   (ARGS: the device's SoapySDR arguments)
// Prints tvfm_chain_s=, floor_chain_s=, seek_step_ms= lines.
#include <time.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/devices/device_failures.h"
#include "platform/sdr/demodulator.h"
#include "platform/sdr/liquid.h"
#include "platform/sdr/receiver.h"

namespace {

double ProcessorSeconds() {
  timespec now;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return now.tv_sec + now.tv_nsec * 1e-9;
}

constexpr size_t kBlock = 16384;

double TvfmChain(const std::vector<unsigned char>& bytes, double offset, double rate) {
  const double start = ProcessorSeconds();
  sdr::FmDemodulator demodulator(rate, 50e-6);
  demodulator.SetOffset(offset);
  std::vector<float> sound;
  std::vector<v4l2_rds_data> blocks;
  std::vector<std::complex<float>> block(kBlock);
  for (size_t at = 0; at + 2 * kBlock <= bytes.size(); at += 2 * kBlock) {
    for (size_t i = 0; i < kBlock; ++i) {
      block[i] = {(bytes[at + 2 * i] - 127.5f) / 127.5f, (bytes[at + 2 * i + 1] - 127.5f) / 127.5f};
    }
    sound.clear();
    blocks.clear();
    demodulator.Process(block.data(), kBlock, &sound, &blocks);
  }
  return ProcessorSeconds() - start;
}

// The least that a liquid-dsp program does for the same sound.
double FloorChain(const std::vector<unsigned char>& bytes, double offset, double rate) {
  const double start = ProcessorSeconds();
  nco_crcf mixer = nco_crcf_create(LIQUID_VCO);
  nco_crcf_set_frequency(mixer, static_cast<float>(2 * M_PI * offset / rate));
  msresamp_crcf decimator = msresamp_crcf_create(static_cast<float>(240000 / rate), 60);
  freqdem discriminator = freqdem_create(75000.0f / 240000);
  msresamp_rrrf sound = msresamp_rrrf_create(0.2f, 60);
  std::vector<std::complex<float>> block(kBlock), channel(kBlock / 4 + 64);
  std::vector<float> demodulated(kBlock / 4 + 64), out(kBlock / 16 + 64);
  for (size_t at = 0; at + 2 * kBlock <= bytes.size(); at += 2 * kBlock) {
    for (size_t i = 0; i < kBlock; ++i) {
      block[i] = {(bytes[at + 2 * i] - 127.5f) / 127.5f, (bytes[at + 2 * i + 1] - 127.5f) / 127.5f};
    }
    nco_crcf_mix_block_down(mixer, block.data(), block.data(), kBlock);
    unsigned made = 0;
    msresamp_crcf_execute(decimator, block.data(), kBlock, channel.data(), &made);
    freqdem_demodulate_block(discriminator, channel.data(), made, demodulated.data());
    unsigned played = 0;
    msresamp_rrrf_execute(sound, demodulated.data(), made, out.data(), &played);
  }
  nco_crcf_destroy(mixer);
  msresamp_crcf_destroy(decimator);
  freqdem_destroy(discriminator);
  msresamp_rrrf_destroy(sound);
  return ProcessorSeconds() - start;
}

// Steps of 0.1 MHz upward within the span, each from the request to its signal reading.
double SeekStepMs(const std::string& args, double centre) {
  sdr::Settings settings;
  std::unique_ptr<sdr::Receiver> receiver;
  auto failures = std::make_shared<platform::DeviceFailures>();
  if (platform::Failed(sdr::Receiver::Open(args, settings, failures, &receiver))) {
    std::fprintf(stderr, "sdr_chain_bench: %s\n", failures->Take().c_str());
    std::exit(1);
  }
  std::int32_t level = 0;
  const auto first = static_cast<std::uint32_t>(centre - 900'000);
  receiver->Tune(first);
  receiver->ReadSignal(&level);
  constexpr int kSteps = 16;
  const auto start = std::chrono::steady_clock::now();
  for (int step = 1; step <= kSteps; ++step) {
    receiver->Tune(first + step * 100'000);
    receiver->ReadSignal(&level);
  }
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
             .count() /
         kSteps;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: sdr_chain_bench BAND.cu8 OFFSET_HZ RATE [ARGS CENTRE_HZ]\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
  const double offset = std::atof(argv[2]);
  const double rate = std::atof(argv[3]);
  std::printf("tvfm_chain_s=%.4f\n", TvfmChain(bytes, offset, rate));
  std::printf("floor_chain_s=%.4f\n", FloorChain(bytes, offset, rate));
  if (argc >= 6) std::printf("seek_step_ms=%.3f\n", SeekStepMs(argv[4], std::atof(argv[5])));
  return 0;
}
