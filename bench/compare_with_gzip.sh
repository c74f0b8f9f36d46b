#!/usr/bin/env bash
# Times codec-bench next to gzip on the same files and the same CPUs: the
# median of RUNS runs each, on all cores, on two (taskset -c 0,1) and on one
# (taskset -c 0), then the peak memory of CompressFile and DecompressFile
# alone, the restore of a stream that claims far more than it holds, and
# with --scale the time per MB from 1 to 100 MB.
#
# usage: bench/compare_with_gzip.sh [-n RUNS] [--scale] [--bench PATH] [--before PATH]
#                                   [--inputs DIR] [--cpu N] [--restores-only]
#
# The inputs come from bench/make_bench_inputs.sh (made when DIR lacks them).
# gzip times are whole processes, started from this shell (gzip -6 -c FILE >
# FILE.gz; gzip -d -c FILE.gz > FILE.out); codec-bench times are whole
# CompressFile and DecompressFile calls (files and progress window
# included), without process start. Each restore is the first codec call of
# a fresh codec-bench process (--restore), taken in turn with a gzip -d run,
# so that both meet the same load. --before PATH takes a third turn with
# another build of codec-bench, e.g. of an older commit. --cpu N is the one
# CPU (0 unless given; the two are N and N+1); --restores-only times only
# the restores, on the one CPU.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
runs=5
scale=0
bench="$here/../build/release/bench/codec-bench"
before=""
inputs="${TMPDIR:-/tmp}/qrvn-bench-inputs"
cpu=0
restores_only=0
while [[ $# -gt 0 ]]; do
  case $1 in
    -n) runs=$2; shift 2 ;;
    --scale) scale=1; shift ;;
    --bench) bench=$2; shift 2 ;;
    --before) before=$2; shift 2 ;;
    --inputs) inputs=$2; shift 2 ;;
    --cpu) cpu=$2; shift 2 ;;
    --restores-only) restores_only=1; shift ;;
    *) echo "usage: $0 [-n RUNS] [--scale] [--bench PATH] [--before PATH] [--inputs DIR] [--cpu N] [--restores-only]" >&2
       exit 2 ;;
  esac
done
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

if [[ ! -s $inputs/small-files-3mb.tar || ( $scale == 1 && ! -s $inputs/mixed-100mb.bin ) ]]; then
  if [[ $scale == 1 ]]; then "$here/make_bench_inputs.sh" --scale "$inputs" >/dev/null
  else "$here/make_bench_inputs.sh" "$inputs" >/dev/null; fi
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
# Wall time in ms between two of bash's own clock readings, which start no
# process of their own.
elapsed_ms() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f\n", (b - a) * 1000 }'; }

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
    local start=$EPOCHREALTIME
    "$@" > "$out"
    elapsed_ms "$start" "$EPOCHREALTIME"
  done | median
}

# CompressFile: the median of RUNS calls in one codec-bench process; the
# stream of the last one is kept for the restores. Prints "ms stream-bytes".
codec_compress_ms() { # file
  local file=$1
  quiet_disk
  "$bench" --runs "$runs" --keep "$work" "$file" 2>/dev/null |
    awk -F'\t' 'NR == 2 { if ($9 != "ok") exit 1; print $5, $3 }'
}

# Restores of file (its gzip and codec streams made before), RUNS of each
# kind in turn: gzip -d, codec-bench --restore, and the --before build.
# Prints the median ms of each, the page faults of a whole gzip process and
# the median faults of each codec call.
restore_ms() { # file
  local file=$1 name=$(basename "$1")
  quiet_disk
  local benches=("$bench")
  [[ -n $before ]] && benches+=("$before")
  rm -f "$work"/times.* "$work"/faults.*
  for ((i = 0; i < runs; ++i)); do
    rm -f "$work/$name.out"
    local start=$EPOCHREALTIME
    gzip -d -c "$work/$name.gz" > "$work/$name.out"
    elapsed_ms "$start" "$EPOCHREALTIME" >> "$work/times.gzip"
    cmp -s "$file" "$work/$name.out" || { echo "gzip round trip failed on $file" >&2; exit 1; }
    local b
    for b in "${!benches[@]}"; do
      rm -f "$work/$name.out"
      "${benches[$b]}" --restore "$work/$name.qorvn" "$work/$name.out" 2>/dev/null |
        awk -v ms="$work/times.$b" -v faults="$work/faults.$b" '{ print $2 >> ms; print $4 >> faults }'
      cmp -s "$file" "$work/$name.out" || { echo "round trip failed on $file" >&2; exit 1; }
    done
  done
  rm -f "$work/$name.out"
  local gzip_faults
  gzip_faults=$( { /usr/bin/time -f '%R' gzip -d -c "$work/$name.gz" > "$work/$name.out"; } 2>&1 | tail -1)
  rm -f "$work/$name.out"
  local line
  line="$(median < "$work/times.gzip") $gzip_faults"
  for b in "${!benches[@]}"; do line+=" $(median < "$work/times.$b") $(median < "$work/faults.$b")"; done
  echo "$line"
}

# Both streams of file in the work folder, for the restores.
make_streams() { # file
  local file=$1 name=$(basename "$1")
  gzip -6 -c "$file" > "$work/$name.gz"
  "$bench" --compress "$file" "$work/$name" >/dev/null 2>&1
}

files=("$inputs/text-1mb.txt" "$inputs/mixed-3mb.bin" "$inputs/small-files-3mb.tar")
all=0-$(( $(nproc) - 1 ))
one=$cpu
two=$cpu,$((cpu + 1))

restore_line() { # cpus file
  local cpus=$1 file=$2
  read -r gd gf cd cf bd bf < <(restore_ms "$file")
  awk -v p="$cpus" -v f="$(basename "$file")" -v gd="$gd" -v gf="$gf" -v cd="$cd" -v cf="$cf" \
      -v bd="${bd:-}" -v bf="${bf:-}" 'BEGIN {
    printf "%-6s %-20s %9.1f %7d %9.1f %7d %7.2fx", p, f, gd, gf, cd, cf, cd / gd
    if (bd != "") printf " %9.1f %7d %7.2fx", bd, bf, bd / gd
    printf "\n" }'
}
restore_header() {
  printf '%-6s %-20s %9s %7s %9s %7s %8s' cpus file gzip-d-ms faults codec-ms faults ratio
  [[ -n $before ]] && printf ' %9s %7s %8s' before-ms faults ratio
  printf '\n'
}

if [[ $restores_only == 1 ]]; then
  taskset -cp "$one" $$ >/dev/null
  echo "restore: gzip -d (whole process) against the first DecompressFile call of a fresh process"
  restore_header
  for file in "${files[@]}"; do
    make_streams "$file"
    restore_line "$one" "$file"
  done
  exit 0
fi

echo "compress: gzip -6 (whole process) against CompressFile (median of $runs calls in one process)"
printf '%-6s %-20s %10s %10s %8s\n' cpus file gzip-6-ms codec-ms ratio
for cpus in "$all" "$two" "$one"; do
  # This shell and all it starts run on those CPUs alone.
  taskset -cp "$cpus" $$ >/dev/null
  for file in "${files[@]}"; do
    name=$(basename "$file")
    quiet_disk
    gc=$(time_ms "$work/$name.gz" gzip -6 -c "$file")
    read -r cc bytes < <(codec_compress_ms "$file")
    awk -v p="$cpus" -v f="$name" -v gc="$gc" -v cc="$cc" \
      'BEGIN { printf "%-6s %-20s %10.1f %10.1f %7.2fx\n", p, f, gc, cc, cc / gc }'
  done
done

echo
echo "restore: gzip -d (whole process; its faults those of the whole process) against the"
echo "first DecompressFile call of a fresh process (its faults those of the call alone)"
restore_header
for cpus in "$all" "$one"; do
  taskset -cp "$cpus" $$ >/dev/null
  for file in "${files[@]}"; do
    make_streams "$file"
    restore_line "$cpus" "$file"
  done
done
taskset -cp "$all" $$ >/dev/null

echo
echo "peak memory (maximum resident set size, whole codec-bench process; limit 2.5 x size + 32 MiB)"
printf '%-20s %10s %12s %12s %12s\n' file size-MiB compress-MiB restore-MiB limit-MiB
memory_files=("${files[@]}")
[[ $scale == 1 ]] && memory_files+=("$inputs/mixed-100mb.bin")
for file in "${memory_files[@]}"; do
  name=$(basename "$file")
  ck=$( { /usr/bin/time -f '%M' "$bench" --compress "$file" "$work/$name" >/dev/null; } 2>&1 | tail -1)
  rk=$( { /usr/bin/time -f '%M' "$bench" --restore "$work/$name.qorvn" "$work/$name.out" >/dev/null; } 2>&1 | tail -1)
  cmp -s "$file" "$work/$name.out" || { echo "round trip failed on $file" >&2; exit 1; }
  rm -f "$work/$name.qorvn" "$work/$name.out"
  awk -v f="$name" -v s="$(stat -c %s "$file")" -v c="$ck" -v r="$rk" \
    'BEGIN { m = 1048576; printf "%-20s %10.1f %12.1f %12.1f %12.1f\n", f, s / m, c / 1024, r / 1024, 2.5 * s / m + 32 }'
done

# A stream that claims far more than it holds: 17 MB of data that is
# already compressed (the 3 MB inputs through gzip, repeated), packed, then
# its DataLength set to 2^31 - 1, which the record's length lets it claim.
for ((i = 0; i < 6; ++i)); do gzip -1 -n -c "${files[@]}"; done | head -c 17000000 > "$work/packed-data"
"$bench" --compress "$work/packed-data" "$work/claims" >/dev/null 2>&1
printf '\xff\xff\xff\x7f' | dd of="$work/claims.qorvn" bs=1 seek=9 conv=notrunc status=none
echo
echo "a stream of $(stat -c %s "$work/claims.qorvn") bytes whose DataLength claims 2^31 - 1 bytes:"
echo "DecompressFile's result, wall time and the peak memory of its process (Qt's 23 MiB or so included)"
printf '%-10s %8s %10s %12s\n' build result ms peak-MiB
claims_line() { # label bench
  local line
  line=$( { /usr/bin/time -f 'peak %M' "$2" --restore "$work/claims.qorvn" "$work/claims.out" || true; } 2>&1 |
    awk '$1 == "peak" { peak = $2 } /ms/ { result = $1; ms = $2 } END { print result, ms, peak }')
  [[ -e $work/claims.out ]] && { echo "the claiming stream was restored" >&2; exit 1; }
  read -r result ms peak <<< "$line"
  awk -v b="$1" -v r="$result" -v ms="$ms" -v p="$peak" 'BEGIN { printf "%-10s %8s %10.1f %12.1f\n", b, r, ms, p / 1024 }'
}
claims_line codec "$bench"
[[ -n $before ]] && claims_line before "$before"

if [[ $scale == 1 ]]; then
  echo
  echo "time per MB (ms), the same mix of kinds at every size"
  printf '%-6s %-16s %12s %12s\n' cpus file compress decompress
  for cpus in "$all" "$one"; do
    taskset -cp "$cpus" $$ >/dev/null
    for mb in 1 10 100; do
      file="$inputs/mixed-${mb}mb.bin"
      saved=$runs
      [[ $mb == 100 ]] && runs=1
      read -r cc bytes < <(codec_compress_ms "$file")
      gzip -6 -c "$file" > "$work/$(basename "$file").gz"
      read -r gd gf cd cf rest < <(before="" restore_ms "$file")
      runs=$saved
      awk -v p="$cpus" -v f="$(basename "$file")" -v mb="$mb" -v c="$cc" -v d="$cd" \
        'BEGIN { printf "%-6s %-16s %12.1f %12.1f\n", p, f, c / mb, d / mb }'
    done
  done
  taskset -cp "$all" $$ >/dev/null
fi
