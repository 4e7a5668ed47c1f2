#!/usr/bin/env python3
"""Keys at a player's pace through the X server (XTEST), for the window cost bench.

  x_keys.py send SECONDS LOG [KEY...]    press and release random KEYs (default: the steering
                                          keys) at a player's pace, 6-8 a second (presses
                                          115-170 ms apart, each held 40 ms), for SECONDS,
                                          appending each press's CLOCK_MONOTONIC nanoseconds to
                                          LOG; prints the keys a second it reached
  x_keys.py latency SENT PRESENTS        key-to-present latency: for each sent key the first
                                          present after it; prints p50/p90/p99/max in ms
"""
import ctypes
import random
import statistics
import sys
import time

RETRACE_MS = 440e3 / 24830
HOLD_S = 0.04
PRESS_APART_S = (0.115, 0.170)
STEERING = ["Left", "Right", "Up", "Left", "Right", "Up", "Left", "Right", "Up", "Down"]


def send(seconds, log_path, keys):
    x11 = ctypes.CDLL("libX11.so.6")
    xtst = ctypes.CDLL("libXtst.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XStringToKeysym.restype = ctypes.c_ulong
    x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
    x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("x_keys.py: cannot open the display")
    codes = [x11.XKeysymToKeycode(display, x11.XStringToKeysym(k.encode())) for k in keys]
    rng = random.Random(1)
    start = time.monotonic()
    end = start + seconds
    due, count = start, 0
    with open(log_path, "a") as log:
        # Presses are due at fixed times: a slow round trip to a busy X server delays one key,
        # never the pace.
        while due < end:
            time.sleep(max(0.0, due - time.monotonic()))
            code = rng.choice(codes)
            sent = time.monotonic_ns()
            xtst.XTestFakeKeyEvent(display, code, 1, 0)
            x11.XSync(display, 0)
            log.write(f"{sent}\n")
            count += 1
            time.sleep(max(0.0, due + HOLD_S - time.monotonic()))
            xtst.XTestFakeKeyEvent(display, code, 0, 0)
            x11.XSync(display, 0)
            due += rng.uniform(*PRESS_APART_S)
    print(f"{count / (time.monotonic() - start):.1f} keys/s")


def latency(sent_path, presents_path):
    sent = [int(line) for line in open(sent_path) if line.strip()]
    presents = sorted(int(line) for line in open(presents_path) if line.strip())
    lat, missed, j = [], 0, 0
    for s in sent:
        while j < len(presents) and presents[j] <= s:
            j += 1
        if j == len(presents):
            missed += 1
            continue
        lat.append((presents[j] - s) / 1e6)
    if not lat:
        print("no presents after the keys")
        return
    lat.sort()
    q = statistics.quantiles(lat, n=100, method="inclusive")
    late = sum(1 for v in lat if v > RETRACE_MS)
    print(f"{len(lat)} keys: p50 {q[49]:.1f} ms, p90 {q[89]:.1f} ms, p99 {q[98]:.1f} ms, "
          f"max {lat[-1]:.1f} ms; {100 * late / len(lat):.0f} % over one retrace "
          f"({RETRACE_MS:.1f} ms); {missed} without a present")


if __name__ == "__main__":
    if len(sys.argv) >= 4 and sys.argv[1] == "send":
        send(float(sys.argv[2]), sys.argv[3], sys.argv[4:] or STEERING)
    elif len(sys.argv) == 4 and sys.argv[1] == "latency":
        latency(sys.argv[2], sys.argv[3])
    else:
        sys.exit(__doc__)
