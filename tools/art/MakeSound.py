"""Writes the About box sound: a short two-note chime, 8-bit mono at 11025 Hz."""
import math
import struct
import sys

RATE = 11025
SAMPLES = 19382  # 1.76 s; with the 44-byte header the file is 19,426 bytes


def sample(i):
    t = i / RATE
    # Two bell-like notes, the second starting a quarter second later.
    value = 0.0
    for start, frequency in ((0.0, 784.0), (0.25, 1046.5)):
        if t >= start:
            u = t - start
            value += math.exp(-3.0 * u) * (math.sin(2 * math.pi * frequency * u)
                                           + 0.3 * math.sin(4 * math.pi * frequency * u))
    return max(0, min(255, int(128 + 45 * value)))


def main(path):
    data = bytes(sample(i) for i in range(SAMPLES))
    header = b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVE"
    header += b"fmt " + struct.pack("<IHHIIHH", 16, 1, 1, RATE, RATE, 1, 8)
    header += b"data" + struct.pack("<I", len(data))
    with open(path, "wb") as out:
        out.write(header + data)


if __name__ == "__main__":
    main(sys.argv[1])
