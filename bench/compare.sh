#!/usr/bin/env bash
# Runs two builds of the benchmark program in turns, in one sitting, and prints each benchmark's median
# and range of real time over all their repetitions: the figures before and after a change, measured
# together so that the machine's load bears on both alike.
#
#   bash bench/compare.sh BEFORE_BENCH AFTER_BENCH FILTER [ROUNDS] [REPETITIONS]
#
# BEFORE_BENCH and AFTER_BENCH are pushel_bench programs (say, one built from main in another folder);
# each round runs BEFORE then AFTER with REPETITIONS interleaved repetitions of FILTER (BEFORE_FILTER,
# when set, is the before program's). The frame benchmarks' own figures (median_ms, p99_ms,
# worst_ms) are printed as the median of their repetitions.
set -euo pipefail
before=$1
after=$2
filter=$3
rounds=${4:-3}
repetitions=${5:-3}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for round in $(seq 1 "$rounds"); do
  for side in before after; do
    program=$before
    pattern=${BEFORE_FILTER:-$filter}
    if [ "$side" = after ]; then
      program=$after
      pattern=$filter
    fi
    "$program" --benchmark_filter="$pattern" --benchmark_repetitions="$repetitions" \
      --benchmark_enable_random_interleaving=true --benchmark_format=json \
      >"$out/$side.$round.json" 2>/dev/null
  done
done
python3 - "$out" <<'PY'
import glob, json, statistics, sys
runs = {}
for path in glob.glob(sys.argv[1] + "/*.json"):
    side = path.rsplit("/", 1)[1].split(".")[0]
    for b in json.load(open(path))["benchmarks"]:
        if b.get("run_type") != "iteration":
            continue
        key = (b["run_name"], side)
        runs.setdefault(key, {"times": [], "contacts": [], "awake": [], "frames": []})
        runs[key]["times"].append(b["real_time"])
        runs[key]["contacts"].append(b.get("contacts", 0))
        runs[key]["awake"].append(b.get("awake", 0))
        if "p99_ms" in b:
            runs[key]["frames"].append((b["median_ms"], b["p99_ms"], b["worst_ms"], b.get("coins", 0)))
print(f"{'benchmark':44} {'side':6} {'n':>3} {'median ms':>10} {'range ms':>15} {'contacts':>9} {'awake':>6}")
for (name, side) in sorted(runs, key=lambda k: (k[0], k[1] != "before")):
    r = runs[(name, side)]
    t = r["times"]
    line = (f"{name:44} {side:6} {len(t):3} {statistics.median(t):10.2f} {min(t):7.2f}-{max(t):<7.2f} "
            f"{statistics.median(r['contacts']):9.0f} {statistics.median(r['awake']):6.0f}")
    if r["frames"]:
        f = list(zip(*r["frames"]))
        line += (f"  frame median {statistics.median(f[0]):.1f} p99 {statistics.median(f[1]):.1f} "
                 f"({min(f[1]):.1f}-{max(f[1]):.1f}) worst {statistics.median(f[2]):.1f} ms, "
                 f"{statistics.median(f[3]):.0f} coins")
    print(line)
PY
