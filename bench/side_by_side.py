#!/usr/bin/env python3
"""Runs the benchmarks of two builds one after the other and prints their
figures side by side: a baseline build (for example main) and this one.

    bench/side_by_side.py BASE_BUILD NEW_BUILD [bench_name ...]

Each build directory holds bench/bench_<name>. Set DISPLAY to an X server
(Xvfb) to measure with the pixels going to a screen; without it the
benchmarks run offscreen."""
import json
import os
import subprocess
import sys


def run(binary):
    if not os.path.exists(binary):
        return {}
    out = subprocess.run([binary, "--benchmark_format=json"], capture_output=True, text=True)
    try:
        data = json.loads(out.stdout)
    except json.JSONDecodeError:
        sys.stderr.write(out.stdout + out.stderr)
        return {}
    figures = {}
    skip = {"name", "run_name", "run_type", "repetitions", "repetition_index", "threads", "iterations",
            "family_index", "per_family_instance_index", "time_unit", "aggregate_name", "aggregate_unit",
            "label", "error_occurred", "error_message", "cpu_time"}
    for b in data.get("benchmarks", []):
        row = {k: v for k, v in b.items() if k not in skip}
        if b.get("label"):
            row["label"] = b["label"]
        figures[b["name"]] = row
    return figures


def show(value):
    if isinstance(value, float):
        return f"{value:.3g}" if abs(value) < 1000 else f"{value:.0f}"
    return str(value)


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    base, new = sys.argv[1], sys.argv[2]
    names = sys.argv[3:] or sorted(
        f[len("bench_"):] for f in os.listdir(os.path.join(new, "bench")) if f.startswith("bench_"))
    for name in names:
        old_figures = run(os.path.join(base, "bench", "bench_" + name))
        new_figures = run(os.path.join(new, "bench", "bench_" + name))
        print(f"== bench_{name}")
        print(f"{'benchmark':44} {'figure':28} {'baseline':>12} {'this build':>12}")
        for bench in new_figures or old_figures:
            o, n = old_figures.get(bench, {}), new_figures.get(bench, {})
            for key in n or o:
                if key == "label":
                    continue
                print(f"{bench:44} {key:28} {show(o.get(key, '-')):>12} {show(n.get(key, '-')):>12}")
            if n.get("label"):
                print(f"{'':44} {'(' + n['label'] + ')'}")
        print()


if __name__ == "__main__":
    main()
