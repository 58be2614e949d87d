#!/usr/bin/python3
"""Makes an FM multiplex at 240 kHz (the SDR demodulator's channel rate) that carries RDS as
gr-rds's encoder makes it, for the RDS demodulator's tests: float32 samples, 1.0 for the full
deviation.

The encoder gives the groups' bits; GNU Radio's blocks then do what a transmitter does: the
differential coding, the biphase symbols (+1 -1 for a one, -1 +1 for a zero, at 2375 halves a
second), their shaping by a root-raised-cosine filter of roll-off 1, and the suppressed 57 kHz
subcarrier, 4 % of the deviation, made at 380 kHz (160 samples a half) and resampled to 240 kHz.
The multiplex also holds a 1 kHz tone of 40 % and, unless --no-pilot, a 19 kHz pilot of 9 %;
with --no-rds only those. --noise adds white noise of that standard deviation.

    make_rds_multiplex.py OUT.f32 SECONDS --pi HEX --ps NAME --pty N --rt TEXT
                          [--noise SIGMA] [--no-pilot] [--no-rds] [--seed N]"""

import argparse

import numpy
from gnuradio import analog, blocks, digital, filter as grfilter, gr
from gnuradio.filter import firdes

import rds

OUT_RATE = 240_000
BUILD_RATE = 380_000  # 160 samples per biphase half
HALF_RATE = 2375
SUBCARRIER_HZ = 57_000
RDS_SHARE = 0.04
TONE_SHARE = 0.4
PILOT_SHARE = 0.09


def subcarrier_signal(args, seconds):
    """The RDS subcarrier at BUILD_RATE, as numpy."""
    pi = int(args.pi, 16)
    top = gr.top_block()
    encoder = rds.encoder(0, args.pty, True, args.ps, 98.0e6, True, False, pi >> 12, (pi >> 8) & 0xF,
                          pi & 0xFF, args.rt)
    differential = digital.diff_encoder_bb(2)
    to_halves = digital.map_bb([1, 2])  # a one is the halves 1 0, a zero 0 1
    unpack = blocks.unpack_k_bits_bb(2)
    polar = digital.map_bb([-1, 1])
    to_float = blocks.char_to_float(1, 1)
    repeat = blocks.repeat(gr.sizeof_float, BUILD_RATE // HALF_RATE)
    shaping = grfilter.fir_filter_fff(
        1, firdes.root_raised_cosine(1, BUILD_RATE, HALF_RATE, 1.0, 401))
    carrier = analog.sig_source_f(BUILD_RATE, analog.GR_SIN_WAVE, SUBCARRIER_HZ, 1.0, 0)
    modulated = blocks.multiply_ff(1)
    head = blocks.head(gr.sizeof_float, int(seconds * BUILD_RATE))
    sink = blocks.vector_sink_f()
    top.connect(encoder, differential, to_halves, unpack, polar, to_float, repeat, shaping,
                (modulated, 0))
    top.connect(carrier, (modulated, 1))
    top.connect(modulated, head, sink)
    top.run()
    signal = numpy.array(sink.data(), dtype=numpy.float32)
    # One half's samples each weigh 1 after the shaping's gain of the repetition.
    return signal / (BUILD_RATE // HALF_RATE)


def resampled(signal):
    top = gr.top_block()
    source = blocks.vector_source_f(signal.tolist())
    resampler = grfilter.rational_resampler_fff(12, 19)
    sink = blocks.vector_sink_f()
    top.connect(source, resampler, sink)
    top.run()
    return numpy.array(sink.data(), dtype=numpy.float32)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("out")
    parser.add_argument("seconds", type=float)
    parser.add_argument("--pi", default="1234")
    parser.add_argument("--ps", default="")
    parser.add_argument("--pty", type=int, default=0)
    parser.add_argument("--rt", default="")
    parser.add_argument("--noise", type=float, default=0.0)
    parser.add_argument("--no-pilot", action="store_true")
    parser.add_argument("--no-rds", action="store_true")
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    count = int(args.seconds * OUT_RATE)
    t = numpy.arange(count) / OUT_RATE
    multiplex = TONE_SHARE * numpy.sin(2 * numpy.pi * 1000 * t)
    if not args.no_pilot:
        multiplex += PILOT_SHARE * numpy.sin(2 * numpy.pi * 19_000 * t)
    if not args.no_rds:
        carried = resampled(subcarrier_signal(args, args.seconds + 0.1))
        peak = numpy.percentile(numpy.abs(carried), 99.9)
        multiplex += RDS_SHARE / peak * carried[:count]
    if args.noise:
        multiplex += numpy.random.default_rng(args.seed).normal(0, args.noise, count)
    multiplex.astype(numpy.float32).tofile(args.out)


if __name__ == "__main__":
    main()
