#!/usr/bin/python3
"""GNU Radio's stereo wideband FM receiver on the same channel of the same file as
sdr_chain_bench: CU8 to complex, the channel moved down and decimated to 240 kHz,
analog.wfm_rcv_pll (the pilot's loop, left and right, de-emphasis of 50 us) to 48 kHz; it has
no RDS. Prints gnuradio_chain_s= (the process's processor time, all of GNU Radio's threads).

    sdr_wfm_rcv.py BAND.cu8 OFFSET_HZ RATE"""
import sys
import time

from gnuradio import analog, blocks, filter as grfilter, gr
from gnuradio.filter import firdes


def main():
    path, offset, rate = sys.argv[1], float(sys.argv[2]), float(sys.argv[3])
    top = gr.top_block()
    source = blocks.file_source(gr.sizeof_char, path, False)
    to_float = blocks.uchar_to_float()
    centre = blocks.add_const_ff(-127.5)
    scale = blocks.multiply_const_ff(1 / 127.5)
    deinterleave = blocks.deinterleave(gr.sizeof_float)
    to_complex = blocks.float_to_complex()
    decimation = int(rate // 240000)
    taps = firdes.low_pass(1.0, rate, 100e3, 40e3)
    channel = grfilter.freq_xlating_fir_filter_ccf(decimation, taps, offset, rate)
    receiver = analog.wfm_rcv_pll(rate / decimation, 5, 50e-6)
    left, right = blocks.null_sink(gr.sizeof_float), blocks.null_sink(gr.sizeof_float)
    top.connect(source, to_float, centre, scale, deinterleave)
    top.connect((deinterleave, 0), (to_complex, 0))
    top.connect((deinterleave, 1), (to_complex, 1))
    top.connect(to_complex, channel, receiver)
    top.connect((receiver, 0), left)
    top.connect((receiver, 1), right)
    start = time.process_time()
    top.run()
    print(f"gnuradio_chain_s={time.process_time() - start:.4f}")


if __name__ == "__main__":
    main()
