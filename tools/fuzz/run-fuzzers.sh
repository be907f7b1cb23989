#!/usr/bin/env bash
# Builds the image-decoder fuzzers with clang and runs each for a while on a
# seed corpus of real files made with ImageMagick.
#
#   tools/fuzz/run-fuzzers.sh [SECONDS_PER_FUZZER] [BUILD_DIR]
#
# Defaults: 60 seconds each, build dir build-fuzz in the repository root.
# Crash inputs are kept (crash-* files in the work directory it prints).
set -euo pipefail

seconds=${1:-60}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${2:-$root/build-fuzz}

command -v clang++ >/dev/null || { echo "run-fuzzers: clang++ is needed" >&2; exit 2; }
command -v convert >/dev/null || { echo "run-fuzzers: ImageMagick's convert is needed for the seeds" >&2; exit 2; }

cmake -S "$here" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j2

work=$(mktemp -d /tmp/marten-fuzz-XXXXXX)
echo "run-fuzzers: work directory $work"
mkdir -p "$work/tga" "$work/bmp" "$work/pcx"

rose="rose: -crop 37x21+5+5 +repage"
alpha="$rose -alpha set -channel A -fx i/w +channel"
small="rose: -crop 7x5+30+20 +repage"
seed() { # FORMAT name convert-args...: writes $work/<format>/<name>
    local format=$1 name=$2 dir
    dir=$(echo "$format" | tr 'A-Z' 'a-z' | tr -d '0-9')
    shift 2
    convert "$@" "$format:$work/$dir/$name" 2>/dev/null || echo "run-fuzzers: no seed $name" >&2
}
# shellcheck disable=SC2086
{
    seed TGA t24.tga $rose -type TrueColor
    seed TGA t24r.tga $small -type TrueColor -compress RLE
    seed TGA t32.tga $alpha
    seed TGA t32r.tga $alpha -compress RLE
    seed TGA ttl.tga $small -orient TopLeft
    seed BMP3 b1.bmp $rose -monochrome
    seed BMP3 b4.bmp $small -colors 12 -type Palette -compress None
    seed BMP3 b8.bmp $small -colors 60 -type Palette -compress None
    seed BMP3 b24.bmp $small -type TrueColor
    seed BMP3 b32.bmp $alpha -define bmp3:alpha=true
    seed BMP3 r8.bmp $rose -colors 60 -type Palette -compress RLE
    seed BMP2 o8.bmp $small -colors 60 -type Palette
    seed BMP2 o24.bmp $small -type TrueColor
    seed PCX p1.pcx $rose -dither None -remap pattern:gray50
    seed PCX p8.pcx $small -colors 60 -type Palette
    seed PCX p24.pcx $small -type TrueColor
}

status=0
for format in tga bmp pcx; do
    echo "run-fuzzers: fuzz_$format for $seconds s"
    mkdir -p "$work/corpus-$format"
    if ! (cd "$work" && "$build/fuzz_$format" -max_total_time="$seconds" -max_len=65536 \
            -rss_limit_mb=2048 -print_final_stats=1 "$work/corpus-$format" "$work/$format" \
            >"$work/fuzz_$format.log" 2>&1); then
        echo "run-fuzzers: fuzz_$format FAILED, see $work/fuzz_$format.log" >&2
        tail -n 40 "$work/fuzz_$format.log" >&2
        status=1
    else
        grep -E '^stat::(number_of_executed_units|peak_rss_mb)' "$work/fuzz_$format.log" || true
    fi
done
if [ "$status" -eq 0 ]; then
    rm -rf "$work"
else
    echo "run-fuzzers: crash inputs are kept in $work" >&2
fi
exit $status
