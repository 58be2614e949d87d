#!/usr/bin/python3
"""gr-rds's decoder (rds_reference.py) on every station of the band gives exactly what
make_band.py made it with, and nothing on the station without RDS: this holds the generator to
a decoder that no one here wrote. Run as: rds_reference_test.py BAND (without .cu8/.json)."""

import json
import os
import subprocess
import sys
import unittest
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
BAND = sys.argv[1]
with open(BAND + ".json", encoding="utf-8") as description:
    PLAN = json.load(description)
LOOPS = 3


def reference(station):
    run = subprocess.run(["/usr/bin/python3", os.path.join(HERE, "rds_reference.py"),
                          BAND + ".cu8", str(PLAN["rate"]), str(station["hz"] - PLAN["centre_hz"]),
                          str(LOOPS)], capture_output=True, text=True, timeout=300, check=True)
    return json.loads(run.stdout)


class Reference(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        with ThreadPoolExecutor() as pool:
            cls.decoded = list(pool.map(reference, PLAN["stations"]))

    def test_each_station_gives_its_pi_type_name_and_text_and_the_mono_one_nothing(self):
        for station, got in zip(PLAN["stations"], self.decoded):
            sent = station["rds"]
            if sent is None:
                self.assertEqual(got, {"pi": None, "pty": None, "pty_name": None, "ps": None,
                                       "rt": None, "groups": []}, station)
                continue
            self.assertEqual((got["pi"], got["pty"], got["ps"], got["rt"]),
                             (sent["pi"], sent["pty"], sent["ps"], sent["rt"]), station["role"])

    def test_the_groups_come_in_their_order_across_every_seam_of_the_loop(self):
        # From the first group found on, none is lost where the file starts again.
        sequence = [name.split(":")[0] if name.startswith("3A") else name
                    for name in PLAN["rds"]["groups"]]
        for station, got in zip(PLAN["stations"], self.decoded):
            if station["rds"] is None:
                continue
            groups = got["groups"]
            self.assertGreater(len(groups), (LOOPS - 1) * len(sequence), station["role"])
            # The name's segments come more than once a loop: the first group found is where the
            # rest of them follow on from.
            loops = [[sequence[(first + i) % len(sequence)] for i in range(len(groups))]
                     for first in range(len(sequence))]
            self.assertIn(groups, loops, station["role"])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
