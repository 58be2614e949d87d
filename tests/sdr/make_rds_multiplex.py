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
                          [--noise SIGMA] [--no-pilot] [--no-rds] [--seed N]

With --band, OUT is a CU8 file at 1.2 Msps (as the tests' SoapySDR device plays it) of the
stations given as --station OFFSET_HZ,PI,NAME,PTY,TEXT (PI "none": a station without RDS), each
its multiplex frequency-modulated (75 kHz for 1.0) at OFFSET_HZ from the file's centre, with
noise of a hundredth of full scale."""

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
    return numpy.array(sink.data(), dtype=numpy.float32)


def resampled(signal):
    top = gr.top_block()
    source = blocks.vector_source_f(signal.tolist())
    resampler = grfilter.rational_resampler_fff(12, 19)
    sink = blocks.vector_sink_f()
    top.connect(source, resampler, sink)
    top.run()
    return numpy.array(sink.data(), dtype=numpy.float32)


BAND_RATE = 1_200_000
FULL_DEVIATION_HZ = 75_000


def band(args):
    count = int(args.seconds * BAND_RATE)
    t = numpy.arange(count) / BAND_RATE
    total = numpy.random.default_rng(args.seed).normal(0, 0.01, (count, 2)) @ [1, 1j]
    for description in args.station:
        offset, pi, name, pty, text = description.split(",", 4)
        station = argparse.Namespace(pi=pi, ps=name, pty=int(pty), rt=text, no_pilot=False,
                                     no_rds=pi == "none", noise=0.0, seconds=args.seconds)
        top = gr.top_block()
        source = blocks.vector_source_f(multiplex(station).tolist())
        up = grfilter.rational_resampler_fff(BAND_RATE // OUT_RATE, 1)
        sink = blocks.vector_sink_f()
        top.connect(source, up, sink)
        top.run()
        upsampled = numpy.array(sink.data())[:count]
        phase = 2 * numpy.pi * (FULL_DEVIATION_HZ * numpy.cumsum(upsampled) / BAND_RATE
                                + float(offset) * t[:len(upsampled)])
        total[:len(upsampled)] += 0.3 * numpy.exp(1j * phase)
    interleaved = numpy.empty(2 * count)
    interleaved[0::2] = total.real
    interleaved[1::2] = total.imag
    numpy.clip(interleaved * 127.5 + 127.5, 0, 255).astype(numpy.uint8).tofile(args.out)


def multiplex(args):
    count = int(args.seconds * OUT_RATE)
    t = numpy.arange(count) / OUT_RATE
    signal = TONE_SHARE * numpy.sin(2 * numpy.pi * 1000 * t)
    if not args.no_pilot:
        signal += PILOT_SHARE * numpy.sin(2 * numpy.pi * 19_000 * t)
    if not args.no_rds:
        carried = resampled(subcarrier_signal(args, args.seconds + 0.1))
        peak = numpy.percentile(numpy.abs(carried), 99.9)
        signal += RDS_SHARE / peak * carried[:count]
    if args.noise:
        signal += numpy.random.default_rng(args.seed).normal(0, args.noise, count)
    return signal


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
    parser.add_argument("--band", action="store_true")
    parser.add_argument("--station", action="append", default=[])
    args = parser.parse_args()
    if args.band:
        band(args)
    else:
        multiplex(args).astype(numpy.float32).tofile(args.out)


if __name__ == "__main__":
    main()
