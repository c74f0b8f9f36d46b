#!/usr/bin/env bash
# Prints gzip -6 figures for the files given, in codec-bench's columns, so
# the two can be read side by side: file, input bytes, gzip bytes, "-",
# compress ms, decompress ms, compress MB/s, decompress MB/s, check. One run
# each; bench/compare_with_gzip.sh takes medians.
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'file\tinput bytes\tgzip bytes\t-\tcompress ms\tdecompress ms\tcompress MB/s\tdecompress MB/s\tcheck\n'
for file in "$@"; do
  name=$(basename "$file")
  size=$(stat -c %s "$file")
  start=$(date +%s.%N); gzip -6 -c "$file" > "$work/$name.gz"; mid=$(date +%s.%N)
  gzip -d -c "$work/$name.gz" > "$work/$name"; end=$(date +%s.%N)
  check=MISMATCH; cmp -s "$file" "$work/$name" && check=ok
  awk -v n="$name" -v s="$size" -v g="$(stat -c %s "$work/$name.gz")" -v a="$start" -v b="$mid" -v c="$end" -v k="$check" \
    'BEGIN { printf "%s\t%d\t%d\t-\t%.1f\t%.1f\t%.2f\t%.2f\t%s\n", n, s, g, (b - a) * 1e3, (c - b) * 1e3, s / 1e6 / (b - a), s / 1e6 / (c - b), k }'
  rm -f "$work/$name" "$work/$name.gz"
done
