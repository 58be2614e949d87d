#!/usr/bin/python3
"""Makes the FM band that the tests' SoapySDR device plays: several stations, each a carrier
that GNU Radio frequency-modulates with known tones, with noise, as CU8 (unsigned 8-bit I/Q
pairs, as an RTL2832U stick delivers them). Writes OUT.cu8 and OUT.json, which describes the
file and its stations for the checks.

A stereo station's left and right carry different tones; GNU Radio's blocks make its multiplex
as broadcast: the sum, the 19 kHz pilot sin(wt) at a tenth of the deviation, the difference
on the 38 kHz subcarrier sin(2wt), suppressed, 0.45 of the deviation each, and RDS on the
57 kHz subcarrier sin(3wt), suppressed, at 3 kHz of the 60 kHz deviation (a station at 75 kHz
injects 2 to 4 kHz). A mono station has its one tone, no pilot and no RDS.

Each stereo station's RDS groups are gr-rds's encoder's (its own PI, name, programme type and
radio text), sent in the order of GROUPS: the name's four segments in turn every other group,
between them the text's sixteen segments, the slow labelling, and the encoder's traffic groups,
each station a third of the sequence after the one before, as stations keep no time together;
the encoder's clock time is left out, as it would make the file depend on when it was made.
The bits are coded differentially, each as a biphase pair of symbols at 2375 a second, shaped
by a root raised cosine at 228 kHz and resampled by 200/19 to the file's rate.

Every period in the file (the tones, the carriers' offsets, the RDS groups) is a whole number of
cycles of its length, so the device can play it in a loop without a seam: the tones and
carriers are exact cycles repeated (GNU Radio's own sources step by a 32-bit phase, whose
rounding would leave a small jump at the seam), the file lasts exactly the groups of GROUPS
(at 1187.5 bit/s, 19 groups are 3,993,600 samples at 2.4 MHz, so GROUPS is 38 long: 3.328 s,
and every tone a multiple of 125 Hz), and each station's RDS is taken one loop after its
filters start, where it repeats exactly (its groups hold an even number of ones, so that the
differential code comes back to where it began)."""

import json
import sys
from fractions import Fraction

import numpy
import rds
from gnuradio import analog, blocks, digital, filter as grfilter, gr
from gnuradio.filter import firdes

CENTRE_HZ = 98_000_000
RATE = 2_400_000
DEVIATION_HZ = 60_000
NOISE = 0.004  # per component, of full scale

PILOT_HZ = 19_000
RDS_SHARE = 0.05  # of the deviation: 3 kHz
BIT_RATE = Fraction(2375, 2)
GROUP_BITS = 104
SHAPING_RATE = 228_000  # 96 samples a biphase symbol
SYMBOL_SAMPLES = 96
RESAMPLING = (200, 19)  # 228 kHz to 2.4 MHz

# The group sequence that each RDS station sends, over and over: "0A:i" carries the name's
# segment i, "2A:i" the text's; "3A:0" and "3A:1" are the encoder's two.
GROUPS = ([g for i in range(8) for g in (f"0A:{i % 4}", f"2A:{i}")] + ["1A", "3A:0", "8A"]
          + [g for i in range(8, 16) for g in (f"0A:{i % 4}", f"2A:{i}")] + ["1A", "3A:1", "11A"])
SECONDS = Fraction(len(GROUPS) * GROUP_BITS) / BIT_RATE
SAMPLES = SECONDS * RATE
assert SAMPLES.denominator == 1, "the groups must fill a whole number of samples"
SAMPLES = int(SAMPLES)

# (frequency, left tone, right tone or None for mono, amplitude, role, RDS or None). The weak
# station is 17 dB below the strong one; two are 0.2 MHz apart. RDS: PI, name (eight
# characters, as sent), programme type (of those that gr-rds's parser and libv4l2rds name
# alike: Pop Music, News, Jazz Music), radio text (up to 64 characters, which the encoder pads
# with spaces).
STATIONS = [
    (97_300_000, 1000, 1625, 0.30, "strong",
     (0xD3A1, "STRONG97", 10, "Strong station at 97.3 MHz, tones of 1000 and 1625 Hz, RDS at 3k")),
    (97_800_000, 625, 1125, 0.042, "weak",
     (0xD3B2, "  WEAK  ", 1, "Weak station on 97.8")),
    (98_400_000, 1500, 2125, 0.15, "neighbour",
     (0xC4C3, "NEXT 984", 24, "Neighbour at 98.4 MHz, 0.2 MHz below the mono one")),
    (98_600_000, 375, None, 0.15, "mono", None),
]


def cycles(hz):
    """One second of a sine of hz, a whole number of cycles."""
    return numpy.sin(2 * numpy.pi * hz * numpy.arange(RATE) / RATE).astype(numpy.float32).tolist()


def encoder_groups(hz, pi, name, programme_type, text):
    """gr-rds's encoder's groups for the station, one cycle of them, by their names in GROUPS:
    {"0A:0": [104 bits], ...}."""
    top = gr.top_block()
    encoder = rds.encoder(0, programme_type, True, name, float(hz), False, False, pi >> 12,
                          (pi >> 8) & 0xF, pi & 0xFF, text)
    # Its cycle is 26 groups; two make sure that a whole one is there whatever it begins with.
    head = blocks.head(gr.sizeof_char, 2 * 26 * GROUP_BITS)
    sink = blocks.vector_sink_b()
    top.connect(encoder, head, sink)
    top.run()
    bits = list(sink.data())
    found = {}
    for start in range(0, len(bits), GROUP_BITS):
        group = bits[start:start + GROUP_BITS]
        b = int("".join(map(str, group[26:42])), 2)
        kind, version = b >> 12, "B" if b & 0x800 else "A"
        label = f"{kind}{version}"
        if label == "0A":
            label += f":{b & 0x3}"
        elif label == "2A":
            label += f":{b & 0xF}"
        elif label == "3A":
            label += ":0" if "3A:0" not in found or found["3A:0"] == group else ":1"
        found.setdefault(label, group)
    missing = sorted(set(GROUPS) - set(found))
    assert not missing, f"gr-rds's encoder sent no {missing}"
    return found


def first_group(index):
    """Where in GROUPS the index-th station with RDS begins the file."""
    return index * len(GROUPS) // 3


def rds_order(index):
    """The groups of GROUPS in the order that the index-th station with RDS sends them."""
    return GROUPS[first_group(index):] + GROUPS[:first_group(index)]


def rds_bits(station_rds, hz, index):
    groups = encoder_groups(hz, *station_rds)
    bits = [bit for name in rds_order(index) for bit in groups[name]]
    assert sum(bits) % 2 == 0, (
        f"the RDS groups of {hz} Hz hold an odd number of ones, so the differential code would "
        "not loop: change a character of its radio text")
    return bits


def rds_symbols(top, bits):
    """The block whose output is the station's RDS at SHAPING_RATE, before the subcarrier: the
    bits coded differentially, each a biphase pair, shaped by a root raised cosine."""
    source = blocks.vector_source_b(bits, True)
    differential = digital.diff_encoder_bb(2)
    to_float = blocks.char_to_float()
    centred = blocks.add_const_ff(-0.5)
    signed = blocks.multiply_const_ff(2)
    biphase = grfilter.interp_fir_filter_fff(2, [1.0, -1.0])
    shaping = grfilter.interp_fir_filter_fff(
        SYMBOL_SAMPLES, firdes.root_raised_cosine(SYMBOL_SAMPLES, SHAPING_RATE,
                                                  SHAPING_RATE / SYMBOL_SAMPLES, 1.0,
                                                  6 * SYMBOL_SAMPLES + 1))
    top.connect(source, differential, to_float, centred, signed, biphase, shaping)
    return shaping


def rds_peak(bits):
    """The largest magnitude of rds_symbols over one loop, once its filters have started."""
    top = gr.top_block()
    period = len(bits) * 2 * SYMBOL_SAMPLES
    head = blocks.head(gr.sizeof_float, 2 * period)
    sink = blocks.vector_sink_f()
    top.connect(rds_symbols(top, bits), head, sink)
    top.run()
    return float(numpy.max(numpy.abs(numpy.array(sink.data())[period:])))


def rds_subcarrier(top, bits, subcarrier):
    """The block whose output is the station's RDS on the 57 kHz subcarrier at RATE, its peak at
    RDS_SHARE, from the file's first sample on as it stands one loop after the filters
    started."""
    resampler = grfilter.rational_resampler_fff(*RESAMPLING)
    settled = blocks.skiphead(gr.sizeof_float, SAMPLES)
    scale = blocks.multiply_const_ff(RDS_SHARE / rds_peak(bits))
    carried = blocks.multiply_ff(1)
    top.connect(rds_symbols(top, bits), resampler, settled, scale, (carried, 0))
    top.connect(subcarrier, (carried, 1))
    return carried


def stereo_multiplex(top, left, right, pilot, subcarrier, rds_signal):
    """The block whose output is the multiplex of left and right (sources of -1 to 1), with the
    RDS block's output added as it is."""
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
    if rds_signal is not None:
        top.connect(rds_signal, (multiplex, 3))
    return multiplex


def name_wait_groups(sequence):
    """The most groups that can pass, from any moment of the loop, until each of the name's
    four segments has come whole once: the group under way when it begins does not count."""
    longest = 0
    for start in range(len(sequence)):
        needed, waited = {f"0A:{i}" for i in range(4)}, 1
        while needed:
            needed.discard(sequence[(start + waited) % len(sequence)])
            waited += 1
        longest = max(longest, waited)
    return longest


def description():
    """What OUT.json holds: the file (centre, rate, seconds), the RDS that its stations send
    (the sequence of groups; a group's, the whole sequence's and the name's seconds, the name's
    being the longest wait from any moment until its four segments have come whole once; the
    injection) and each station: its frequency, tones, amplitude, role and RDS (PI, name, type,
    text as sent, padded to 64 characters, and where in the sequence it begins the file) or
    null."""
    group_s = GROUP_BITS / float(BIT_RATE)
    stations, named = [], 0
    for hz, left, right, amplitude, role, station_rds in STATIONS:
        entry = {"hz": hz, "tone_hz": left, "right_tone_hz": right, "amplitude": amplitude,
                 "role": role, "rds": None}
        if station_rds is not None:
            pi, name, programme_type, text = station_rds
            entry["rds"] = {"pi": f"{pi:04X}", "ps": name, "pty": programme_type,
                            "rt": text.ljust(64), "first_group": first_group(named)}
            named += 1
        stations.append(entry)
    return {"centre_hz": CENTRE_HZ, "rate": RATE, "seconds": float(SECONDS),
            "rds": {"groups": GROUPS, "group_s": group_s, "cycle_s": float(SECONDS),
                    "name_cycle_s": name_wait_groups(GROUPS) * group_s,
                    "injection_hz": RDS_SHARE * DEVIATION_HZ},
            "stations": stations}


def main(out):
    top = gr.top_block()
    total = blocks.add_vcc(1)
    pilot = blocks.vector_source_f(cycles(PILOT_HZ), True)
    subcarrier = blocks.vector_source_f(cycles(2 * PILOT_HZ), True)
    rds_carrier = blocks.vector_source_f(cycles(3 * PILOT_HZ), True)
    sent = []  # the stations with RDS so far
    for index, (hz, left, right, amplitude, _, station_rds) in enumerate(STATIONS):
        for tone in (left, right):
            assert tone is None or (tone * SECONDS).denominator == 1, f"{tone} Hz does not loop"
        audio = blocks.vector_source_f(cycles(left), True)
        if right is not None:
            rds_signal = None
            if station_rds is not None:
                bits = rds_bits(station_rds, hz, len(sent))
                sent.append(hz)
                rds_signal = rds_subcarrier(top, bits, rds_carrier)
            audio = stereo_multiplex(top, audio, blocks.vector_source_f(cycles(right), True),
                                     pilot, subcarrier, rds_signal)
        fm = analog.frequency_modulator_fc(2 * numpy.pi * DEVIATION_HZ / RATE)
        turn = numpy.exp(2j * numpy.pi * (hz - CENTRE_HZ) * numpy.arange(RATE) / RATE)
        carrier = blocks.vector_source_c((amplitude * turn).tolist(), True)
        mix = blocks.multiply_cc()
        top.connect(audio, fm, (mix, 0))
        top.connect(carrier, (mix, 1))
        top.connect(mix, (total, index))
    noise = analog.noise_source_c(analog.GR_GAUSSIAN, NOISE * 2**0.5, 1)
    top.connect(noise, (total, len(STATIONS)))
    head = blocks.head(gr.sizeof_gr_complex, SAMPLES)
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
    with open(out + ".json", "w", encoding="utf-8") as plan:
        json.dump(description(), plan, indent=1)


if __name__ == "__main__":
    main(sys.argv[1])
