"""tvfm-ctl on the tests' SoapySDR device playing GNU Radio's band (make_band.py), as the band's
tests and benchmarks run it: the device's description, one run, the time from a tune to the
station's name."""

import json
import os
import subprocess
import tempfile
import time


def mhz(hz):
    return f"{hz / 1e6:.2f}"


def values(output, key):
    return [line.split(": ", 1)[1] for line in output.splitlines() if line.startswith(key + ": ")]


class Stick:
    """The stick "SDR" (serial T1) playing BAND (without its .cu8/.json) through tvfm-ctl CTL,
    the device's module in MODULES. The runs keep their settings and last station in a folder
    of their own, so that none starts where another run, or the user, left off."""

    def __init__(self, ctl, band, modules):
        self.ctl_path, self.band, self.modules = ctl, band, modules
        with open(band + ".json", encoding="utf-8") as description:
            self.plan = json.load(description)
        self._home = tempfile.TemporaryDirectory(prefix="tvfm-sdr-")

    def environment(self, pace="fast", extra=""):
        env = dict(os.environ)
        env.update({
            "SOAPY_SDR_PLUGIN_PATH": self.modules, "SOAPY_SDR_ROOT": "/nonexistent",
            "TVFM_SDR_DRIVERS": "tvfmtest", "TVFM_ALSA_PLAYBACK": "null",
            "XDG_CONFIG_HOME": os.path.join(self._home.name, "config"),
            "XDG_STATE_HOME": os.path.join(self._home.name, "state"),
            "TVFM_TEST_SDR": f"serial=T1,label=SDR,file={self.band}.cu8,"
                             f"centre={self.plan['centre_hz']},rate={self.plan['rate']},"
                             f"pace={pace}{extra}"})
        for name in ("TVFM_SDR_PPM", "TVFM_SDR_GAIN", "TVFM_SDR_DEEMPHASIS", "TVFM_SIM"):
            env.pop(name, None)
        return env

    def ctl(self, *args, env=None, check=True):
        run = subprocess.run([self.ctl_path, "-d", "SDR", *args], env=env or self.environment(),
                             capture_output=True, text=True, timeout=120)
        if check and run.returncode != 0:
            raise AssertionError(f"{args}: status {run.returncode}: {run.stderr}")
        return run

    def seconds_to_name(self, hz, start_s):
        """Plays (the device paced in real time, begun start_s into the file), tunes to hz and
        waits for the name (rds): the seconds from the tune's start (the end of play's lines) to
        the name's line, read as each line comes; and the run's output, standard error last.
        None for the time where no name came."""
        with subprocess.Popen(
                [self.ctl_path, "-d", "SDR", "play", "tune", mhz(hz), "rds"],
                env=self.environment("real", f",start={start_s:.6f}"), stdout=subprocess.PIPE,
                stderr=subprocess.PIPE, bufsize=0) as process:
            lines, times = [], []
            for line in iter(process.stdout.readline, b""):
                times.append(time.monotonic())
                lines.append(line.decode().rstrip("\n"))
            error = process.stderr.read().decode()
        output = "\n".join(lines + [error])
        # play's lines end with its signal's; the tune's begin with its frequency's.
        starts = [i for i, line in enumerate(lines) if line.startswith("frequency: ")]
        names = [i for i, line in enumerate(lines) if line.startswith("name: ")]
        if process.returncode != 0 or len(starts) < 2 or not names:
            return None, output
        return times[names[0]] - times[starts[1] - 1], output
