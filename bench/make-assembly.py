#!/usr/bin/env python3
"""Writes a tall assembly of TIERS rings of TILES tiles as JSON, for timing frustor-cli at scale.

usage: make-assembly.py TIERS TILES OUT.json [--stretch X]
The rings narrow from the bottom like a tall lampshade, as the benchmarks' own assemblies do.
"""
import argparse
import json

parser = argparse.ArgumentParser()
parser.add_argument("tiers", type=int)
parser.add_argument("tiles", type=int)
parser.add_argument("out")
parser.add_argument("--stretch", type=float, default=0.0)
args = parser.parse_args()

colours = ["#c0c0c0", "#d4a017", "#8b1a1a", "#2e8b57"]
tiers = []
for i in range(args.tiers):
    tiers.append({
        "numTiles": args.tiles,
        "height": 2,
        "bottomDiameter": round(40.0 - i * (30.0 / args.tiers), 6),
        "topDiameter": round(40.0 - (i + 1) * (30.0 / args.tiers), 6),
        "thickness": 0.125,
        "color": colours[i % len(colours)],
    })
assembly = {
    "format": "frustor-assembly",
    "version": 7,
    "stretchX": args.stretch,
    "stretchY": args.stretch,
    "decimal": False,
    "metric": False,
    "inscribed": True,
    "interior": True,
    "mitered": False,
    "tiers": tiers,
}
with open(args.out, "w") as f:
    json.dump(assembly, f, indent=0)
