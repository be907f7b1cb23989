#!/usr/bin/env bash
# Builds the engine and the whole suite with AddressSanitizer and
# UndefinedBehaviorSanitizer into build-asan/ and runs every test there under
# Xvfb, the soak included (the browser group is left to ./test: the browser
# build is not sanitized). Uses the assets the normal build wrote into Data/.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
scripts/deps.sh
if [ ! -f Data/MousePointer.png ]; then
  echo "Data/ has not been generated: run ./test (or scripts/build.sh) first" >&2
  exit 1
fi
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMARTEN_SANITIZE=ON -DMARTEN_WEB_TESTS=OFF >/dev/null
cmake --build build-asan -j"$(nproc)"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$root/tools/sanitize/lsan.supp:print_suppressions=0"
cd build-asan
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure --timeout 900 "$@"
