#!/usr/bin/python3
"""Makes the FM band that the tests' SoapySDR device plays: several stations, each a carrier
that GNU Radio frequency-modulates with known tones, with noise, as CU8 (unsigned 8-bit I/Q
pairs, as an RTL2832U stick delivers them). Writes OUT.cu8 and OUT.json, which describes the
file and its stations for the checks.

A stereo station's left and right carry different tones; GNU Radio's blocks make its multiplex
as broadcast: the sum, the 19 kHz pilot sin(wt) at a tenth of the deviation, and the difference
on the 38 kHz subcarrier sin(2wt), suppressed, 0.45 of the deviation each. A mono station has
its one tone and no pilot.

Every period in the file (the tones, the carriers' offsets) is a whole number of cycles of its
length, so the device can play it in a loop without a seam: the tones and carriers are exact
cycles repeated (GNU Radio's own sources step by a 32-bit phase, whose rounding would leave a
small jump at the seam)."""

import json
import sys

import numpy
from gnuradio import analog, blocks, gr

CENTRE_HZ = 98_000_000
RATE = 2_400_000
SECONDS = 2
DEVIATION_HZ = 60_000
NOISE = 0.004  # per component, of full scale

PILOT_HZ = 19_000

# (frequency, left tone, right tone or None for mono, amplitude, role). The weak station is
# 17 dB below the strong one; two are 0.2 MHz apart.
STATIONS = [
    (97_300_000, 1000, 1600, 0.30, "strong"),
    (97_800_000, 700, 1100, 0.042, "weak"),
    (98_400_000, 1500, 2300, 0.15, "neighbour"),
    (98_600_000, 400, None, 0.15, "mono"),
]


def cycles(hz):
    """One second of a sine of hz, a whole number of cycles."""
    return numpy.sin(2 * numpy.pi * hz * numpy.arange(RATE) / RATE).astype(numpy.float32).tolist()


def stereo_multiplex(top, left, right, pilot, subcarrier):
    """The block whose output is the multiplex of left and right (sources of -1 to 1)."""
    total = blocks.add_ff(1)
    difference = blocks.sub_ff(1)
    carried = blocks.multiply_ff(1)
    top.connect(left, (total, 0))
    top.connect(right, (total, 1))
    top.connect(left, (difference, 0))
    top.connect(right, (difference, 1))
    top.connect(difference, (carried, 0))
    top.connect(subcarrier, (carried, 1))
    multiplex = blocks.add_ff(1)
    for index, (part, share) in enumerate(((total, 0.45), (carried, 0.45), (pilot, 0.1))):
        scale = blocks.multiply_const_ff(share)
        top.connect(part, scale, (multiplex, index))
    return multiplex


def main(out):
    samples = RATE * SECONDS
    top = gr.top_block()
    total = blocks.add_vcc(1)
    pilot = blocks.vector_source_f(cycles(PILOT_HZ), True)
    subcarrier = blocks.vector_source_f(cycles(2 * PILOT_HZ), True)
    for index, (hz, left, right, amplitude, _) in enumerate(STATIONS):
        audio = blocks.vector_source_f(cycles(left), True)
        if right is not None:
            audio = stereo_multiplex(top, audio, blocks.vector_source_f(cycles(right), True),
                                     pilot, subcarrier)
        fm = analog.frequency_modulator_fc(2 * numpy.pi * DEVIATION_HZ / RATE)
        turn = numpy.exp(2j * numpy.pi * (hz - CENTRE_HZ) * numpy.arange(RATE) / RATE)
        carrier = blocks.vector_source_c((amplitude * turn).tolist(), True)
        mix = blocks.multiply_cc()
        top.connect(audio, fm, (mix, 0))
        top.connect(carrier, (mix, 1))
        top.connect(mix, (total, index))
    noise = analog.noise_source_c(analog.GR_GAUSSIAN, NOISE * 2**0.5, 1)
    top.connect(noise, (total, len(STATIONS)))
    head = blocks.head(gr.sizeof_gr_complex, samples)
    parts = blocks.complex_to_float()
    interleave = blocks.interleave(gr.sizeof_float)
    scale = blocks.multiply_const_ff(127.5)
    offset = blocks.add_const_ff(127.5)
    to_bytes = blocks.float_to_uchar()
    sink = blocks.file_sink(gr.sizeof_char, out + ".cu8")
    top.connect(total, head, parts)
    top.connect((parts, 0), (interleave, 0))
    top.connect((parts, 1), (interleave, 1))
    top.connect(interleave, scale, offset, to_bytes, sink)
    top.run()
    sink.close()
    with open(out + ".json", "w", encoding="utf-8") as description:
        json.dump({"centre_hz": CENTRE_HZ, "rate": RATE, "seconds": SECONDS,
                   "stations": [{"hz": hz, "tone_hz": left, "right_tone_hz": right,
                                 "amplitude": amplitude, "role": role}
                                for hz, left, right, amplitude, role in STATIONS]},
                  description, indent=1)


if __name__ == "__main__":
    main(sys.argv[1])
