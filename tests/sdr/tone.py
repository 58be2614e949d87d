"""A recorded tone's frequency and its SINAD within 30 Hz to 15 kHz: the tone is fitted (a
sine of known rough frequency, refined by least squares), and what the fit leaves is the
noise and distortion. In a stereo channel the other channel's tone, which crosstalk leaves
there, is fitted away too (it is measured apart, as the separation)."""

import wave

import numpy


def read_wav(path):
    with wave.open(path, "rb") as recording:
        rate = recording.getframerate()
        frames = recording.readframes(recording.getnframes())
        channels = recording.getnchannels()
    samples = numpy.frombuffer(frames, dtype="<i2").astype(numpy.float64)
    return samples.reshape(-1, channels), rate


def _fit(samples, rate, hz, others=()):
    t = numpy.arange(len(samples)) / rate
    columns = [numpy.sin(2 * numpy.pi * hz * t), numpy.cos(2 * numpy.pi * hz * t),
               numpy.ones_like(t)]
    for other in others:
        columns += [numpy.sin(2 * numpy.pi * other * t), numpy.cos(2 * numpy.pi * other * t)]
    basis = numpy.column_stack(columns)
    coefficients, *_ = numpy.linalg.lstsq(basis, samples, rcond=None)
    return basis @ coefficients, coefficients, basis


def amplitude(samples, rate, hz):
    """The amplitude of the sine of exactly hz in samples."""
    _, coefficients, _ = _fit(samples, rate, hz)
    return numpy.hypot(coefficients[0], coefficients[1])


def measure(samples, rate, rough_hz, others=()):
    """(frequency in Hz, SINAD in dB), with the tones of others fitted away."""
    best = None
    for step in (1.0, 0.1, 0.01, 0.001):
        centre = rough_hz if best is None else best
        candidates = centre + step * numpy.arange(-10, 11)
        errors = []
        for hz in candidates:
            fitted, _, _ = _fit(samples, rate, hz, others)
            errors.append(numpy.sum((samples - fitted) ** 2))
        best = candidates[int(numpy.argmin(errors))]
    fitted, coefficients, basis = _fit(samples, rate, best, others)
    tone = basis[:, :2] @ coefficients[:2]
    residual = samples - fitted
    spectrum = numpy.fft.rfft(residual * numpy.hanning(len(residual)))
    bins = numpy.fft.rfftfreq(len(residual), 1 / rate)
    inside = (bins >= 30) & (bins <= 15000)
    # The window's power gain is the same for both, so the residual's in-band share is kept.
    share = numpy.sum(numpy.abs(spectrum[inside]) ** 2) / numpy.sum(numpy.abs(spectrum) ** 2)
    noise = numpy.mean(residual ** 2) * share
    return best, 10 * numpy.log10(numpy.mean(tone ** 2) / noise)
