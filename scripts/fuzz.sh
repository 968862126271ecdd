#!/usr/bin/env bash
# Builds the libFuzzer harnesses with clang and runs each for SECONDS
# (default 5; give minutes by hand). Each fuzzes a copy of its corpus, so the
# checkout is left alone; with --keep-corpus (a run by hand) new inputs that
# reach new code are added to fuzz/corpus/ to be committed. A crash, a
# sanitizer report or a broken invariant fails the run and leaves the input
# in build-fuzz/findings/.
#   fuzz.sh [SECONDS] [--keep-corpus]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-5}"
keep="${2:-}"
build="$root/build-fuzz"

cmake -S "$root/fuzz" -B "$build" -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" --parallel "$(nproc)" >/dev/null
mkdir -p "$build/findings"
for harness in archive text_rules password_store csv_rows workbook ods import_values; do
  echo "Fuzzing $harness for ${seconds}s"
  corpus="$root/fuzz/corpus/$harness"
  if [ "$keep" != --keep-corpus ]; then
    rm -rf "$build/corpus/$harness"
    mkdir -p "$build/corpus"
    cp -r "$corpus" "$build/corpus/$harness"
    corpus="$build/corpus/$harness"
  fi
  "$build/fuzz_$harness" -max_total_time="$seconds" -print_final_stats=0 \
    -artifact_prefix="$build/findings/$harness-" "$corpus" 2>"$build/$harness.log" || {
    tail -n 40 "$build/$harness.log"
    echo "Fuzzing $harness found a fault: see $build/findings/"
    exit 1
  }
  grep -E "^#[0-9]+ +DONE" "$build/$harness.log" || true
done
