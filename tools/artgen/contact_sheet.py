#!/usr/bin/env python3
"""Lays the ".rgb" images under a folder out on one PNG sheet, to look at the art as a player would.

    contact_sheet.py OUT.png FOLDER [FOLDER ...]

The key colour shows as a dark grey checker. Needs ImageMagick's convert and montage.
"""
import os
import struct
import subprocess
import sys
import tempfile


def rgb_to_ppm(path, out):
    data = open(path, "rb").read()
    if len(data) < 20 or data[:3] != b"RGB":
        return False
    alpha = data[3] == ord("A")
    w, h = struct.unpack_from("<II", data, 8)
    offset = 16 if alpha else 20
    step = 4 if alpha else 3
    rows = bytearray(w * h * 3)
    for x in range(w):
        for y in range(h):
            i = offset + (x * h + y) * step + (1 if alpha else 0)
            r, g, b = data[i], data[i + 1], data[i + 2]
            if (r, g, b) == (255, 0, 255):
                r = g = b = 60 if ((x // 4 + y // 4) % 2) else 90
            j = (y * w + x) * 3
            rows[j:j + 3] = bytes((r, g, b))
    with open(out, "wb") as f:
        f.write(b"P6 %d %d 255\n" % (w, h))
        f.write(rows)
    return True


def main():
    out, folders = sys.argv[1], sys.argv[2:]
    with tempfile.TemporaryDirectory() as tmp:
        names = []
        for folder in folders:
            for root, _, files in sorted(os.walk(folder)):
                for name in sorted(files):
                    if name.endswith(".rgb"):
                        label = os.path.relpath(os.path.join(root, name), folder)
                        ppm = os.path.join(tmp, "%04d.ppm" % len(names))
                        if rgb_to_ppm(os.path.join(root, name), ppm):
                            names += ["-label", label[-28:], ppm]
        subprocess.run(["montage", "-background", "#202020", "-fill", "white", "-pointsize", "9",
                        "-geometry", "+4+4", "-tile", "8x"] + names + [out], check=False, stderr=subprocess.DEVNULL)


if __name__ == "__main__":
    main()
