#!/usr/bin/env bash
# Configures and builds the program alone (Release) in build-program/: the
# program, the command-line companion, the install step and the guide; the
# tests and benchmarks are built by the test command, in build/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cmake -S "$root" -B "$root/build-program" -DCMAKE_BUILD_TYPE=Release -DCONTALIA_TESTS=OFF >/dev/null
cmake --build "$root/build-program" --parallel "$(nproc)"
