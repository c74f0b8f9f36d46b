#!/usr/bin/env bash
# Times codec-bench next to gzip on the same files and the same CPUs: the
# median of RUNS runs each, on all cores, on two (taskset -c 0,1) and on one
# (taskset -c 0), then the peak memory of CompressFile and DecompressFile
# alone, and with --scale the time per MB from 1 to 100 MB.
#
# usage: bench/compare_with_gzip.sh [-n RUNS] [--scale] [--bench PATH] [--inputs DIR]
#
# The inputs come from bench/make_bench_inputs.sh (made when DIR lacks them).
# gzip times are whole processes, started from this shell (gzip -6 -c FILE >
# FILE.gz; gzip -d -c FILE.gz > FILE.out); codec-bench times are whole CompressFile and
# DecompressFile calls (files and progress window included), without
# process start.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
runs=5
scale=0
bench="$here/../build/release/bench/codec-bench"
inputs="${TMPDIR:-/tmp}/qrvn-bench-inputs"
while [[ $# -gt 0 ]]; do
  case $1 in
    -n) runs=$2; shift 2 ;;
    --scale) scale=1; shift ;;
    --bench) bench=$2; shift 2 ;;
    --inputs) inputs=$2; shift 2 ;;
    *) echo "usage: $0 [-n RUNS] [--scale] [--bench PATH] [--inputs DIR]" >&2; exit 2 ;;
  esac
done
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

if [[ ! -s $inputs/mixed-3mb.bin || ( $scale == 1 && ! -s $inputs/mixed-100mb.bin ) ]]; then
  if [[ $scale == 1 ]]; then "$here/make_bench_inputs.sh" --scale "$inputs" >/dev/null
  else "$here/make_bench_inputs.sh" "$inputs" >/dev/null; fi
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
now_ns() { date +%s%N; }

# Lets the system write out what earlier steps wrote (the 100 MB files make
# hundreds of MB), which would otherwise take processor time from the next
# timings.
quiet_disk() { sync; }

# Median wall time in ms of a command run RUNS times, its output to a file
# that does not exist yet (as codec-bench does with its streams).
time_ms() { # output command...
  local out=$1; shift
  for ((i = 0; i < runs; ++i)); do
    rm -f "$out"
    local start=$(now_ns)
    "$@" > "$out"
    echo "$(( $(now_ns) - start ))" | awk '{ print $1 / 1e6 }'
  done | median
}

gzip_ms() { # file -> "compress decompress"
  local file=$1 name=$(basename "$1")
  quiet_disk
  local c=$(time_ms "$work/$name.gz" gzip -6 -c "$file")
  local d=$(time_ms "$work/$name.out" gzip -d -c "$work/$name.gz")
  cmp -s "$file" "$work/$name.out" || { echo "gzip round trip failed on $file" >&2; exit 1; }
  rm -f "$work/$name.gz" "$work/$name.out"
  echo "$c $d"
}

# CompressFile: the median of RUNS calls in one codec-bench process.
# DecompressFile: the median of RUNS codec-bench --restore processes, since
# the bar of the first call in a program run is redrawn after every pass
# and that of later calls, once 75 passes have been undone, is full at once.
# Every call writes a file that does not exist yet.
codec_ms() { # file -> "compress decompress stream-bytes"
  local file=$1 name=$(basename "$1")
  quiet_disk
  local line c d
  line=$("$bench" --runs "$runs" --keep "$work" "$file" 2>/dev/null |
    awk -F'\t' 'NR == 2 { if ($9 != "ok") exit 1; print $5, $3 }')
  read -r c bytes <<< "$line"
  d=$(for ((i = 0; i < runs; ++i)); do
        rm -f "$work/$name.out"
        "$bench" --restore "$work/$name.qorvn" "$work/$name.out" 2>/dev/null | awk '{ print $2 }'
      done | median)
  cmp -s "$file" "$work/$name.out" || { echo "round trip failed on $file" >&2; exit 1; }
  rm -f "$work/$name.qorvn" "$work/$name.out"
  echo "$c $d $bytes"
}

all=0-$(( $(nproc) - 1 ))
printf '%-6s %-15s %10s %10s %8s %8s %10s %10s %8s\n' cpus file gzip-6-ms codec-ms ratio \
  "" gzip-d-ms codec-d-ms ratio
for cpus in "$all" 0,1 0; do
  # This shell and all it starts run on those CPUs alone.
  taskset -cp "$cpus" $$ >/dev/null
  for file in "$inputs/text-1mb.txt" "$inputs/mixed-3mb.bin"; do
    read -r gc gd < <(gzip_ms "$file")
    read -r cc cd bytes < <(codec_ms "$file")
    awk -v p="$cpus" -v f="$(basename "$file")" -v gc="$gc" -v cc="$cc" -v gd="$gd" -v cd="$cd" \
      'BEGIN { printf "%-6s %-15s %10.1f %10.1f %7.2fx %8s %10.1f %10.1f %7.2fx\n", p, f, gc, cc, cc / gc, "", gd, cd, cd / gd }'
  done
done
taskset -cp "$all" $$ >/dev/null

echo
echo "peak memory (maximum resident set size, whole codec-bench process; limit 2.5 x size + 32 MiB)"
printf '%-15s %10s %12s %12s %12s\n' file size-MiB compress-MiB restore-MiB limit-MiB
files=("$inputs/text-1mb.txt" "$inputs/mixed-3mb.bin")
[[ $scale == 1 ]] && files+=("$inputs/mixed-100mb.bin")
for file in "${files[@]}"; do
  name=$(basename "$file")
  ck=$( { /usr/bin/time -f '%M' "$bench" --compress "$file" "$work/$name" >/dev/null; } 2>&1 | tail -1)
  rk=$( { /usr/bin/time -f '%M' "$bench" --restore "$work/$name.qorvn" "$work/$name.out" >/dev/null; } 2>&1 | tail -1)
  cmp -s "$file" "$work/$name.out" || { echo "round trip failed on $file" >&2; exit 1; }
  rm -f "$work/$name.qorvn" "$work/$name.out"
  awk -v f="$name" -v s="$(stat -c %s "$file")" -v c="$ck" -v r="$rk" \
    'BEGIN { m = 1048576; printf "%-15s %10.1f %12.1f %12.1f %12.1f\n", f, s / m, c / 1024, r / 1024, 2.5 * s / m + 32 }'
done

if [[ $scale == 1 ]]; then
  echo
  echo "time per MB (ms), the same mix of kinds at every size"
  printf '%-6s %-16s %12s %12s\n' cpus file compress decompress
  for cpus in "$all" 0; do
    taskset -cp "$cpus" $$ >/dev/null
    for mb in 1 10 100; do
      file="$inputs/mixed-${mb}mb.bin"
      saved=$runs
      [[ $mb == 100 ]] && runs=1
      read -r cc cd bytes < <(codec_ms "$file")
      runs=$saved
      awk -v p="$cpus" -v f="$(basename "$file")" -v mb="$mb" -v c="$cc" -v d="$cd" \
        'BEGIN { printf "%-6s %-16s %12.1f %12.1f\n", p, f, c / mb, d / mb }'
    done
  done
  taskset -cp "$all" $$ >/dev/null
fi
