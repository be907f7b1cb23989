#!/usr/bin/env bash
# Configures and builds everything into build/; the build also writes the assets into Data/.
# The image-decoder fuzzers are built too (with clang, into build-fuzz/), so a
# fuzzer that stops compiling or linking fails the build; running them is
# tools/fuzz/run-fuzzers.sh's work.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
command -v clang++ >/dev/null || { echo "build: clang++ is needed for the fuzz targets (scripts/deps.sh installs it)" >&2; exit 1; }
cmake -S tools/fuzz -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j"$(nproc)"
