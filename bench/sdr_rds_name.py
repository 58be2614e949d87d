#!/usr/bin/python3
"""The time from a tune to a complete RDS name on an SDR stick: tvfm-ctl -d SDR play tune F rds
on the tests' SoapySDR device paced in real time, from the tune's start (play's last line on
the output) to the name's line, read as each line comes (tvfm-ctl writes each line at once).
Each station with RDS of the band, the device begun at STARTS points spread over the band's RDS
cycle (offset by ROUND of ROUNDS, so that the rounds fall between each other's), so that the
tune meets each station anywhere in its groups. Prints each run's milliseconds on standard
error and rds_name_ms= (their median, "none" where a run gave no name).

    sdr_rds_name.py TVFM_CTL BAND MODULES ROUND ROUNDS   (BAND without its .cu8/.json)"""

import os
import statistics
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "sdr"))
from band_run import Stick, mhz  # noqa: E402

STARTS = 4


def main():
    ctl, band, modules, round_number, rounds = sys.argv[1:4] + [int(a) for a in sys.argv[4:6]]
    stick = Stick(ctl, band, modules)
    cycle = stick.plan["rds"]["cycle_s"]
    times = []
    for station in stick.plan["stations"]:
        if station["rds"] is None:
            continue
        for k in range(STARTS):
            start = cycle * (k + (round_number - 0.5) / rounds) / STARTS
            seconds, output = stick.seconds_to_name(station["hz"], start)
            if seconds is None:
                print(f"no name at {mhz(station['hz'])} MHz:\n{output}", file=sys.stderr)
                print("rds_name_ms=none")
                return
            print(f"{mhz(station['hz'])} MHz from {start:.3f} s: {seconds * 1000:.0f} ms",
                  file=sys.stderr)
            times.append(seconds * 1000)
    print(f"rds_name_ms={statistics.median(times):.0f}")


if __name__ == "__main__":
    main()
