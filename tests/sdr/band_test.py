#!/usr/bin/python3
"""tvfm-ctl on an SDR stick: the tests' SoapySDR device playing GNU Radio's band (make_band.py).
Run as: band_test.py TVFM_CTL BAND MODULE_DIR (BAND without its .cu8/.json)."""

import os
import subprocess
import sys
import tempfile
import threading
import unittest
import wave

import numpy

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tone  # noqa: E402
from band_run import Stick, mhz, values  # noqa: E402

CTL, BAND, MODULES = sys.argv[1:4]
STICK = Stick(CTL, BAND, MODULES)
PLAN = STICK.plan
STATIONS = PLAN["stations"]
environment = STICK.environment
ctl = STICK.ctl


class Listing(unittest.TestCase):
    def test_the_stick_is_listed_with_its_soapysdr_arguments_and_chosen_by_them(self):
        run = subprocess.run([CTL, "list"], env=environment(), capture_output=True, text=True,
                             check=True)
        self.assertIn("SDR\tdriver=tvfmtest,serial=T1\tsoapysdr", run.stdout)
        chosen = subprocess.run([CTL, "-d", "driver=tvfmtest,serial=T1", "play", "signal"],
                                env=environment(), capture_output=True, text=True)
        self.assertEqual(chosen.returncode, 0, chosen.stderr)

    def test_a_bad_setting_is_refused_with_status_2_and_one_line(self):
        for name, value in (("TVFM_SDR_PPM", "12x"), ("TVFM_SDR_PPM", "5000"),
                            ("TVFM_SDR_GAIN", "loud"), ("TVFM_SDR_DEEMPHASIS", "60")):
            env = environment()
            env[name] = value
            run = subprocess.run([CTL, "list"], env=env, capture_output=True, text=True)
            self.assertEqual(run.returncode, 2, (name, value))
            self.assertEqual(run.stderr.count("\n"), 1, run.stderr)
            self.assertIn(name, run.stderr)


class Band(unittest.TestCase):
    def test_scan_finds_exactly_the_stations(self):
        found = [line.split("\t")[0] for line in ctl("play", "scan").stdout.splitlines()
                 if "\t" in line]
        self.assertEqual(found, [mhz(s["hz"]) for s in STATIONS])

    def test_seek_up_from_below_reaches_each_station(self):
        below = STATIONS[0]["hz"] - 500_000
        for station in STATIONS:
            out = ctl("play", "tune", mhz(below), "seek", "up").stdout
            below = station["hz"]
            self.assertEqual(values(out, "frequency")[-1], mhz(station["hz"]), out)

    def test_a_station_reads_on_its_frequency_and_not_a_step_beside_it(self):
        for station in STATIONS:
            args = ["play"]
            for hz in (station["hz"] - 100_000, station["hz"], station["hz"] + 100_000):
                args += ["tune", mhz(hz), "signal"]
            levels = [int(v.split()[0]) for v in values(ctl(*args).stdout, "signal")[1:]]
            self.assertEqual(levels[0], 0, station)
            self.assertGreaterEqual(levels[1], 1, station)
            self.assertEqual(levels[2], 0, station)

    def test_signal_says_stereo_only_for_a_station_with_a_pilot(self):
        for station in STATIONS:
            out = ctl("play", "tune", mhz(station["hz"]), "signal").stdout
            expected = "no" if station["right_tone_hz"] is None else "yes"
            self.assertEqual(values(out, "stereo"), [expected], (station, out))


    def test_a_step_right_after_a_retune_waits_for_the_tuner(self):
        # Far below, then at once to each station within the new span: the second request's
        # short settling must not cut the first one's.
        for station in STATIONS:
            far = mhz(station["hz"] - 400_000)
            levels = values(ctl("play", "tune", far, "tune", mhz(station["hz"]), "signal").stdout,
                            "signal")
            self.assertGreaterEqual(int(levels[-1].split()[0]), 1, station)

    def test_the_strong_station_reads_above_the_weak_one(self):
        level = {}
        for station in STATIONS:
            out = ctl("play", "tune", mhz(station["hz"]), "signal").stdout
            level[station["role"]] = int(values(out, "signal")[-1].split()[0])
        self.assertEqual(level["strong"], 3)
        self.assertLess(level["weak"], level["strong"])


class Recording(unittest.TestCase):
    def record(self, station):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "station.wav")
            ctl("play", "tune", mhz(station["hz"]), "record", path, "--seconds", "3",
                env=environment("real"))
            samples, rate = tone.read_wav(path)
        self.assertEqual(rate, 48000)
        self.assertEqual(samples.shape[1], 2)
        self.assertGreaterEqual(len(samples), 3 * rate)
        return samples[rate // 2:], rate

    def test_each_station_records_its_tones_cleanly_each_in_its_channel(self):
        """And the strong stereo stations keep left and right 40 dB apart."""
        for station in STATIONS:
            samples, rate = self.record(station)
            left, right = station["tone_hz"], station["right_tone_hz"]
            # A stereo channel holds the difference's noise too, and the channel filter's share
            # of the wider multiplex; the weak station's pilot stands too close to its noise for
            # stereo, so it blends to mono and keeps its mono figure.
            least = 60 if right is None else 45
            if right is None:
                # No pilot: nothing of an empty difference reaches either channel.
                self.assertTrue(numpy.array_equal(samples[:, 0], samples[:, 1]), station)
                tones = ((left, ()),)
            else:
                tones = ((left, (right,)), (right, (left,)))
            for channel, (own, others) in enumerate(tones):
                hz, sinad = tone.measure(samples[:, channel], rate, own, others)
                self.assertLess(abs(hz - own), 0.5, (station, channel))
                self.assertGreaterEqual(sinad, least, (station, channel))
            if right is not None and station["role"] != "weak":
                for channel, (own, other) in enumerate(((left, right), (right, left))):
                    kept = tone.amplitude(samples[:, channel], rate, own)
                    crossed = tone.amplitude(samples[:, channel], rate, other)
                    self.assertGreaterEqual(20 * numpy.log10(kept / crossed), 40,
                                            (station, channel))


class Unplugging(unittest.TestCase):
    def unplugged_after(self, seconds, *args):
        with tempfile.TemporaryDirectory() as folder:
            plug = os.path.join(folder, "unplugged")
            timer = threading.Timer(seconds, lambda: open(plug, "w", encoding="utf-8").close())
            timer.start()
            run = ctl(*args, env=environment("real", f",unplug={plug}"), check=False)
            timer.join()
            return run, folder

    def test_unplugging_ends_a_play_wait_a_scan_and_a_seek_with_status_1_and_the_reason(self):
        for args in (("play", "--wait"), ("play", "scan"), ("play", "tune", "70.1", "seek", "up")):
            run, _ = self.unplugged_after(1.0, *args)
            self.assertEqual(run.returncode, 1, args)
            self.assertIn("unplugged", run.stderr.splitlines()[-1], args)
            self.assertNotIn("station: found", run.stdout, args)

    def test_unplugging_ends_a_recording_with_status_1_and_keeps_what_it_has(self):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "kept.wav")
            plug = os.path.join(folder, "unplugged")
            timer = threading.Timer(1.5, lambda: open(plug, "w", encoding="utf-8").close())
            timer.start()
            run = ctl("play", "tune", mhz(STATIONS[0]["hz"]), "record", path, "--seconds", "10",
                      env=environment("real", f",unplug={plug}"), check=False)
            timer.join()
            self.assertEqual(run.returncode, 1)
            self.assertIn("unplugged", run.stderr.splitlines()[-1])
            with wave.open(path, "rb") as kept:
                self.assertGreater(kept.getnframes(), 48000 // 2)

    def test_a_stick_that_another_program_holds_fails_with_one_line_saying_so(self):
        run = ctl("play", env=environment("fast", ",busy=usb_claim_interface error -6"),
                  check=False)
        self.assertEqual(run.returncode, 1)
        last = run.stderr.splitlines()[-1]
        self.assertIn("usb_claim_interface", last)
        self.assertIn("dvb_usb_rtl28xxu", last)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
