#!/usr/bin/env bash
# Builds the libFuzzer harnesses with clang and runs each for SECONDS
# (default 5; give minutes by hand). New inputs that reach new code are kept
# in fuzz/corpus/; a crash, a sanitizer report or a broken invariant fails the
# run and leaves the input in build-fuzz/findings/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-5}"
build="$root/build-fuzz"

cmake -S "$root/fuzz" -B "$build" -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" --parallel "$(nproc)" >/dev/null
mkdir -p "$build/findings"
for harness in archive text_rules password_store; do
  echo "Fuzzing $harness for ${seconds}s"
  mkdir -p "$root/fuzz/corpus/$harness"
  "$build/fuzz_$harness" -max_total_time="$seconds" -print_final_stats=0 \
    -artifact_prefix="$build/findings/$harness-" "$root/fuzz/corpus/$harness" 2>"$build/$harness.log" || {
    tail -n 40 "$build/$harness.log"
    echo "Fuzzing $harness found a fault: see $build/findings/"
    exit 1
  }
  grep -E "^#[0-9]+ +DONE" "$build/$harness.log" || true
done
