#!/usr/bin/python3
"""tvfm-ctl's RDS on an SDR stick, held to gr-rds's decoder (rds_reference.py) on the same band:
the tests' SoapySDR device playing GNU Radio's band (make_band.py), paced in real time.
Run as: rds_band_test.py TVFM_CTL BAND MODULE_DIR (BAND without its .cu8/.json)."""

import json
import os
import subprocess
import sys
import tempfile
import unittest
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from band_run import Stick, mhz  # noqa: E402

CTL, BAND, MODULES = sys.argv[1:4]
STICK = Stick(CTL, BAND, MODULES)
PLAN = STICK.plan
RDS = PLAN["rds"]
STATIONS = PLAN["stations"]
NAMED = [s for s in STATIONS if s["rds"] is not None]
WEAK = [s for s in STATIONS if s["role"] == "weak"][0]
STRONG = [s for s in STATIONS if s["role"] == "strong"][0]
MONO = [s for s in STATIONS if s["rds"] is None]
# Spread over the band's cycle: where in the file the device begins.
STARTS = [RDS["cycle_s"] * (k + 0.5) / 4 for k in range(4)]


def reference(station):
    run = subprocess.run(["/usr/bin/python3", os.path.join(os.path.dirname(__file__),
                                                            "rds_reference.py"),
                          BAND + ".cu8", str(PLAN["rate"]), str(station["hz"] - PLAN["centre_hz"])],
                         capture_output=True, text=True, timeout=300, check=True)
    return json.loads(run.stdout)


def in_parallel(job, items):
    with ThreadPoolExecutor(max_workers=4) as pool:
        return list(pool.map(job, items))


def results(run, command):
    """The JSON document's results of command, in turn."""
    return [r for r in json.loads(run.stdout)["results"] if r["command"] == command]


class Rds(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.reference = dict(zip((s["hz"] for s in STATIONS), in_parallel(reference, STATIONS)))

    def test_rds_gives_what_gr_rds_decodes_at_each_station(self):
        """The name, PI and type at once, and the radio text too once two whole cycles of the
        band have come since (recorded meanwhile; a decoder that keeps a segment once it came
        twice alike needs two), as gr-rds's decoder reads them on the same file."""
        def read(station):
            with tempfile.TemporaryDirectory() as folder:
                return STICK.ctl("--json", "play", "tune", mhz(station["hz"]), "rds", "record",
                                 os.path.join(folder, "meanwhile.wav"), "--seconds",
                                 f"{2 * RDS['cycle_s'] + 1:.3f}", "rds",
                                 env=STICK.environment("real"), check=False)

        for station, run in zip(NAMED, in_parallel(read, NAMED)):
            self.assertEqual(run.returncode, 0, (station["role"], run.stdout, run.stderr))
            first, later = results(run, "rds")
            expected = self.reference[station["hz"]]
            self.assertEqual((first["name"], first["pi"], first["type"]),
                             (expected["ps"], expected["pi"], expected["pty_name"]),
                             station["role"])
            self.assertEqual((later["name"], later["pi"], later["type"], later["text"]),
                             (expected["ps"], expected["pi"], expected["pty_name"],
                              expected["rt"]), station["role"])

    def test_the_station_without_rds_gives_no_name(self):
        for station in MONO:
            self.assertEqual(self.reference[station["hz"]]["ps"], None)
            run = STICK.ctl("play", "tune", mhz(station["hz"]), "rds", "--seconds",
                            f"{2 * RDS['cycle_s']:.3f}", env=STICK.environment("real"),
                            check=False)
            self.assertEqual(run.returncode, 1, run.stdout)
            self.assertNotIn("name:", run.stdout)
            self.assertIn(f"no RDS station name at {mhz(station['hz'])} MHz",
                          run.stderr.splitlines()[-1])

    def test_the_weak_station_never_gives_a_wrong_name(self):
        """At every try, from anywhere in the band's cycle, and right after the strong station
        was named: its own name and PI or none."""
        expected = self.reference[WEAK["hz"]]

        def tries(start_s):
            return STICK.ctl("--json", "play", "tune", mhz(STRONG["hz"]), "rds", "tune",
                             mhz(WEAK["hz"]), "rds", "--seconds", f"{RDS['cycle_s']:.3f}",
                             env=STICK.environment("real", f",start={start_s:.6f}"),
                             check=False)

        named = 0
        for run in in_parallel(tries, STARTS * 2):
            document = json.loads(run.stdout)
            named_first = results(run, "rds")
            self.assertTrue(named_first, run.stdout)
            strong, *weak = named_first
            self.assertEqual(strong["name"], self.reference[STRONG["hz"]]["ps"], run.stdout)
            if weak:
                self.assertEqual((weak[0]["name"], weak[0]["pi"]),
                                 (expected["ps"], expected["pi"]), run.stdout)
                named += 1
            else:
                self.assertIn("no RDS station name", document["error"]["message"], run.stdout)
        self.assertGreater(named, 0)

    def test_scan_names_every_station_and_leaves_the_one_without_rds_unnamed(self):
        run = STICK.ctl("play", "scan", "--names", env=STICK.environment("real"))
        found = [line.split("\t") for line in run.stdout.splitlines() if "\t" in line]
        self.assertEqual([(cells[0], cells[2]) for cells in found],
                         [(mhz(s["hz"]), s["rds"]["ps"] if s["rds"] else "") for s in STATIONS])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
