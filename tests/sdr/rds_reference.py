#!/usr/bin/python3
"""gr-rds's RDS decoder on one station of an IQ file, the reference that the tests hold tvfm's
decoder to. The file (CU8 at RATE, played LOOPS times over) goes through GNU Radio's blocks:
the station moved to 0 Hz and decimated to 240 kHz, demodulated to its multiplex, the 57 kHz
subcarrier moved down to 24 kHz and resampled to 19 kHz (16 samples a bit), filtered by the
biphase pulse, the bits' clock recovered (Gardner), the subcarrier's phase held by a Costas
loop, each bit sliced and decoded differentially; gr-rds's decoder finds the groups and its
parser reads them. Prints one JSON object, each member what gr-rds gave last, null when it gave
nothing: pi (four hexadecimal digits), pty (from the groups' block B), pty_name (the
parser's), ps, rt; and groups, the kind of each group that the decoder found, in turn ("0A:2"
for a name's segment 2, "2A:15" for a text's segment 15, "3A", "8A" for the others).

    rds_reference.py BAND.cu8 RATE OFFSET_HZ [LOOPS]"""

import json
import sys
import time

import numpy
import pmt
import rds
from gnuradio import analog, blocks, digital, filter as grfilter, gr
from gnuradio.filter import firdes

MULTIPLEX_RATE = 240_000
SUBCARRIER_HZ = 57_000
BIT_RATE = 1187.5
BASEBAND_RATE = 19_000  # 16 samples a bit
DEVIATION_HZ = 75_000

# The parser's messages: their first member says what the second is.
PI, PS, PTY_NAME, RT = 0, 1, 2, 4


class Collector(gr.basic_block):
    """Keeps the latest message of each kind from the parser and the programme type of the
    latest group from the decoder."""

    def __init__(self):
        gr.basic_block.__init__(self, "rds_reference_collector", None, None)
        for port, handler in (("parsed", self.parsed), ("groups", self.group)):
            self.message_port_register_in(pmt.intern(port))
            self.set_msg_handler(pmt.intern(port), handler)
        self.latest = {}
        self.pty = None
        self.groups = []

    def parsed(self, message):
        kind, value = pmt.to_python(message)
        self.latest[int(kind)] = value

    def group(self, message):
        blocks_and_offsets = pmt.to_python(pmt.cdr(message))
        b = int(blocks_and_offsets[2]) << 8 | int(blocks_and_offsets[3])
        self.pty = b >> 5 & 0x1F
        label = f"{b >> 12}{'B' if b & 0x800 else 'A'}"
        if label == "0A":
            label += f":{b & 0x3}"
        elif label == "2A":
            label += f":{b & 0xF}"
        self.groups.append(label)


def biphase_taps():
    """A bit's pulse as sent: a root raised cosine at the symbol rate, then the pair of
    opposite half-bits."""
    per_bit = int(BASEBAND_RATE / BIT_RATE)
    shaping = firdes.root_raised_cosine(1.0, BASEBAND_RATE, 2 * BIT_RATE, 1.0, 6 * per_bit + 1)
    pair = [1.0] * (per_bit // 2) + [-1.0] * (per_bit // 2)
    taps = numpy.convolve(shaping, pair)
    return (taps / numpy.sum(numpy.abs(taps))).tolist()


def decode(path, rate, offset, loops):
    top = gr.top_block()
    source = blocks.file_source(gr.sizeof_char, path, True)
    with open(path, "rb") as band:
        band.seek(0, 2)
        length = band.tell()
    head = blocks.head(gr.sizeof_char, loops * length)
    to_float = blocks.uchar_to_float()
    centre = blocks.add_const_ff(-127.5)
    scale = blocks.multiply_const_ff(1 / 127.5)
    deinterleave = blocks.deinterleave(gr.sizeof_float)
    to_complex = blocks.float_to_complex()
    channel = grfilter.freq_xlating_fir_filter_ccf(
        int(rate // MULTIPLEX_RATE), firdes.low_pass(1.0, rate, 100e3, 40e3), offset, rate)
    demodulate = analog.quadrature_demod_cf(MULTIPLEX_RATE / (2 * numpy.pi * DEVIATION_HZ))
    subcarrier = grfilter.freq_xlating_fir_filter_fcc(
        10, firdes.low_pass(1.0, MULTIPLEX_RATE, 4e3, 2e3), SUBCARRIER_HZ, MULTIPLEX_RATE)
    resample = grfilter.rational_resampler_ccc(19, 24)
    matched = grfilter.fir_filter_ccf(1, biphase_taps())
    # The loops below lock at a rate that grows with the level: bring the symbols to about 1
    # (a subcarrier of 2 to 4 kHz comes out of the filter at about a hundredth).
    level = analog.agc2_cc(1e-2, 1e-3, 1.0, 100.0)
    clock = digital.symbol_sync_cc(digital.TED_GARDNER, BASEBAND_RATE / BIT_RATE, 0.01, 1.0, 1.0,
                                   1.5, 1, digital.constellation_bpsk().base())
    phase = digital.costas_loop_cc(0.02, 2)
    real = blocks.complex_to_real()
    slicer = digital.binary_slicer_fb()
    differential = digital.diff_decoder_bb(2)
    decoder = rds.decoder(False, False)
    parser = rds.parser(False, False, 0)
    collector = Collector()
    top.connect(source, head, to_float, centre, scale, deinterleave)
    top.connect((deinterleave, 0), (to_complex, 0))
    top.connect((deinterleave, 1), (to_complex, 1))
    top.connect(to_complex, channel, demodulate, subcarrier, resample, matched, level, clock,
                phase, real, slicer, differential, decoder)
    top.msg_connect(decoder, "out", parser, "in")
    top.msg_connect(parser, "out", collector, "parsed")
    top.msg_connect(decoder, "out", collector, "groups")
    top.run()
    # The parser's messages are handled on its own thread: let the last ones arrive.
    time.sleep(0.2)
    latest = collector.latest
    text = latest.get(RT)
    # The parser's text has a 65th character, a space, that no station sends.
    if text is not None:
        text = text[:64]
    return {"pi": latest.get(PI), "pty": collector.pty, "pty_name": latest.get(PTY_NAME),
            "ps": latest.get(PS), "rt": text, "groups": collector.groups}


def main():
    path, rate, offset = sys.argv[1], float(sys.argv[2]), float(sys.argv[3])
    loops = int(sys.argv[4]) if len(sys.argv) > 4 else 3
    print(json.dumps(decode(path, rate, offset, loops)))


if __name__ == "__main__":
    main()
