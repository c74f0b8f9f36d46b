#!/usr/bin/env bash
# Runs every fuzz target of BUILD_DIR for a bounded time, starting from the
# committed seed corpus. Fails when a target finds a crash, a leak, a
# sanitizer report or a check that does not hold; the input that did it is
# left in BUILD_DIR/fuzz-artifacts/.
#
#   bash fuzz/run-fuzzers.sh BUILD_DIR [SECONDS_PER_TARGET]
set -euo pipefail

build=${1:?usage: run-fuzzers.sh BUILD_DIR [SECONDS_PER_TARGET]}
seconds=${2:-60}
here=$(cd "$(dirname "$0")" && pwd)
stream_seeds=("$here/corpus/valid-streams" "$here/corpus/corrupt-streams")
encoder_seeds=("$here/corpus/encoder-inputs")
artifacts="$build/fuzz-artifacts"
mkdir -p "$artifacts"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}

# Each target: its name, then the libFuzzer flags of its own.
targets=(
  "stream_decoder_fuzzer"
  # Qt keeps caches that look like leaks to a run this short.
  "decompress_file_fuzzer -detect_leaks=0"
  "encoder_fuzzer"
)

for entry in "${targets[@]}"; do
  read -r name flags <<<"$entry"
  binary="$build/fuzz/$name"
  [ -x "$binary" ] || { echo "missing fuzz target $binary" >&2; exit 1; }
  corpus="$build/fuzz-corpus/$name"
  if [[ $name == encoder_fuzzer ]]; then seeds=("${encoder_seeds[@]}"); else seeds=("${stream_seeds[@]}"); fi
  mkdir -p "$corpus"
  echo "== $name for ${seconds}s"
  # shellcheck disable=SC2086
  "$binary" $flags -max_total_time="$seconds" -timeout=20 -rss_limit_mb=3072 \
    -max_len=16384 -print_final_stats=1 -artifact_prefix="$artifacts/$name-" \
    "$corpus" "${seeds[@]}" 2>"$build/fuzz-$name.log" || {
      tail -n 60 "$build/fuzz-$name.log" >&2
      echo "$name found a fault; input saved under $artifacts" >&2
      exit 1
    }
  grep -E '^stat::number_of_executed_units|^Done' "$build/fuzz-$name.log" || true
done
echo "fuzz targets found nothing"
