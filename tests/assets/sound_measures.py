"""What a sound sounds like, measured: its share of energy above a frequency, and its loudness.

Loudness is the mean square after the ear's weighting (a high shelf near 1.7 kHz and a high-pass
near 40 Hz, as broadcast meters weigh sound), in decibels of full scale, over 100 ms windows: the
loudest window for a short sound, the mean of the sounding windows for a loop or a tune."""
import cmath
import math

RATE = 44100


def _fft(x):
    n = len(x)
    if n == 1:
        return list(x)
    even, odd = _fft(x[0::2]), _fft(x[1::2])
    out = [0j] * n
    for k in range(n // 2):
        t = cmath.exp(-2j * math.pi * k / n) * odd[k]
        out[k], out[k + n // 2] = even[k] + t, even[k] - t
    return out


def share_above(samples, hz, frame=1024, most_frames=16, rate=RATE):
    """Share of the energy above hz, from Hann-windowed frames spread over the sound."""
    frame = frame * rate // RATE
    hann = [0.5 - 0.5 * math.cos(2 * math.pi * i / frame) for i in range(frame)]
    starts = list(range(0, max(1, len(samples) - frame + 1), frame // 2))
    if len(starts) > most_frames:
        starts = [starts[i * len(starts) // most_frames] for i in range(most_frames)]
    cut = int(hz * frame / rate)
    high = total = 0.0
    for s in starts:
        chunk = samples[s:s + frame]
        chunk = list(chunk) + [0.0] * (frame - len(chunk))
        spectrum = _fft([a * w for a, w in zip(chunk, hann)])
        for k in range(1, frame // 2):
            e = abs(spectrum[k]) ** 2
            total += e
            if k >= cut:
                high += e
    return high / total if total else 0.0


def _biquad(x, b, a):
    b0, b1, b2 = b
    _, a1, a2 = a
    y, x1, x2, y1, y2 = [], 0.0, 0.0, 0.0, 0.0
    for v in x:
        out = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, v, y1, out
        y.append(out)
    return y


def _weighting(rate):
    # high shelf: +4 dB above about 1.7 kHz
    f0, gain, q = 1681.974450955533, 3.999843853973347, 0.7071752369554196
    k = math.tan(math.pi * f0 / rate)
    vh, vb = 10 ** (gain / 20), (10 ** (gain / 20)) ** 0.4996667741545416
    a0 = 1 + k / q + k * k
    shelf = ((vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0), \
        (1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0)
    # high-pass near 38 Hz
    f0, q = 38.13547087602444, 0.5003270373238773
    k = math.tan(math.pi * f0 / rate)
    a0 = 1 + k / q + k * k
    high = (1, -2, 1), (1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0)
    return shelf, high


def _windows(channels, window, rate):
    shelf, high = _weighting(rate)
    weighted = [_biquad(_biquad(c, *shelf), *high) for c in channels]
    n = len(weighted[0])
    # running sums of the squares over all channels, so each window is one subtraction
    energy = [0.0]
    for frame in zip(*weighted):
        energy.append(energy[-1] + sum(v * v for v in frame))
    return [(energy[min(n, s + window)] - energy[s]) / window
            for s in range(0, max(1, n - window + 1), window // 2)]


def loudness(channels, short, window_s=0.1, rate=RATE):
    """Channels of floats in -1..1; short: a one-shot (its loudest window) or a loop or tune."""
    ms = _windows(channels, int(window_s * rate), rate)
    if short:
        top = max(ms)
    else:
        # the sounding windows: quieter than 20 dB below the mean are pauses, not the tune
        mean = sum(ms) / len(ms)
        sounding = [m for m in ms if m > mean / 100] or ms
        top = sum(sounding) / len(sounding)
    return -0.691 + 10 * math.log10(top) if top > 0 else -120.0
