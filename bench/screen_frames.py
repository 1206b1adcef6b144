#!/usr/bin/python3
"""Frames as they reach the screen: samples a column of the X screen as fast as it can for a
while and prints, as JSON, the times (ms) at which the column's pixels changed and the sampling
intervals, so that a page's delivered frames can be told from its script's clock.

    screen_frames.py X[,X...] Y HEIGHT SECONDS [PAUSE_MS]

With several X, each sample reads a column at each, and a change of any of them counts.

The result also gives the wall-clock moment the sampling started (epoch ms), to set the changes
beside another process's clock.
"""
import json
import sys
import time

from Xlib import X, display


def main():
    xs = [int(x) for x in sys.argv[1].split(',')]
    y, height, seconds = int(sys.argv[2]), int(sys.argv[3]), float(sys.argv[4])
    pause = float(sys.argv[5]) / 1000 if len(sys.argv) > 5 else 0
    root = display.Display().screen().root
    start = time.perf_counter()
    start_epoch_ms = time.time() * 1000
    end = start + seconds
    last = None
    changes = []
    gaps = []
    before = start
    print('ready', flush=True)
    while True:
        now = time.perf_counter()
        if now >= end:
            break
        data = b''.join(root.get_image(x, y, 1, height, X.ZPixmap, 0xFFFFFFFF).data for x in xs)
        gaps.append((now - before) * 1000)
        before = now
        if data != last:
            if last is not None:
                changes.append((now - start) * 1000)
            last = data
        if pause:
            time.sleep(pause)
    gaps.sort()
    print(json.dumps({
        'changes': changes,
        'startEpochMs': start_epoch_ms,
        'samples': len(gaps),
        'sampleMedianMs': gaps[len(gaps) // 2] if gaps else None,
        'sampleP99Ms': gaps[min(len(gaps) - 1, int(len(gaps) * 0.99))] if gaps else None,
    }))


if __name__ == '__main__':
    main()
