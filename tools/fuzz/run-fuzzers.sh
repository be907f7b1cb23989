#!/usr/bin/env bash
# Builds the libFuzzer targets (the image decoders and the SDL_image route)
# with clang and runs each for a bounded time from its committed seed corpus
# (tools/fuzz/corpus/<target>/). A crash, a hang (over 10 s on one input) or a
# memory blow-up fails the run; the input is kept in the work directory it
# prints, to be fixed and added to tools/fuzz/regressions/<target>/, which the
# unit tests replay.
#
#   tools/fuzz/run-fuzzers.sh [SECONDS_PER_TARGET] [BUILD_DIR]
#
# Defaults: 30 seconds each, build dir build-fuzz in the repository root.
set -euo pipefail

seconds=${1:-30}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${2:-$root/build-fuzz}

command -v clang++ >/dev/null || { echo "run-fuzzers: clang++ is needed" >&2; exit 2; }

cmake -S "$here" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)" >/dev/null

work=$(mktemp -d /tmp/marten-fuzz-XXXXXX)
echo "run-fuzzers: work directory $work"

status=0
for target in tga bmp pcx sdlimage xml xmlmodel obj tds md2; do
    echo "run-fuzzers: fuzz_$target for $seconds s"
    # New inputs go to a scratch corpus: the committed one stays as it is.
    mkdir -p "$work/corpus-$target"
    if ! (cd "$work" && "$build/fuzz_$target" -max_total_time="$seconds" -max_len=65536 -timeout=10 \
            -rss_limit_mb=2048 -print_final_stats=1 "$work/corpus-$target" "$here/corpus/$target" \
            >"$work/fuzz_$target.log" 2>&1); then
        echo "run-fuzzers: fuzz_$target FAILED, see $work/fuzz_$target.log" >&2
        tail -n 40 "$work/fuzz_$target.log" >&2
        status=1
    else
        grep -E '^stat::(number_of_executed_units|peak_rss_mb)' "$work/fuzz_$target.log" | sed "s/^/  fuzz_$target /" || true
    fi
done
if [ "$status" -eq 0 ]; then
    rm -rf "$work"
else
    echo "run-fuzzers: crash inputs are kept in $work" >&2
fi
exit $status
