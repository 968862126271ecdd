#!/usr/bin/env bash
# Installs what is missing, then: the formatting check, the build with
# warnings as errors and every test headless, the archive core and the
# command-line companion again under AddressSanitizer and
# UndefinedBehaviorSanitizer, and a short run of every fuzz harness.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

"$root/scripts/install-deps.sh" test

echo "== Formatting"
find src tests bench fuzz -name '*.cpp' -o -name '*.h' | xargs clang-format --dry-run --Werror

echo "== Build and tests"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release -DCONTALIA_WERROR=ON >/dev/null
cmake --build "$root/build" --parallel "$(nproc)"
(cd "$root/build" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure)

echo "== Core and command-line tests under the sanitizers"
cmake -S "$root" -B "$root/build-sanitize" -DCMAKE_BUILD_TYPE=Debug -DCONTALIA_WERROR=ON -DCONTALIA_SANITIZE=ON \
  -DCONTALIA_CORE_ONLY=ON >/dev/null
cmake --build "$root/build-sanitize" --parallel "$(nproc)"
(cd "$root/build-sanitize" &&
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --output-on-failure)

echo "== Fuzzing"
"$root/scripts/fuzz.sh" "${CONTALIA_FUZZ_SECONDS:-5}"
