#!/usr/bin/env bash
# Runs the README's install and example-build blocks exactly as written
# (those marked for this script), with HOME in a scratch folder under BUILD,
# so that ~/marten is a fresh install of the build folder BUILD. Then, from
# an unrelated folder: replays a few frames of hello-game (CMake and
# pkg-config builds) with the right arrow held and checks the screenshot;
# runs the installed marten; builds examples/hello-3d against the install
# and checks its picture; checks that marten-gen-assets wants a folder.
# Run from the repository root, with a display (ctest under xvfb-run does
# this as the test hello_game_install).
set -euo pipefail
build=$(cd "${1:?usage: test-hello-game.sh BUILD}" && pwd)
repo=$(pwd)
home=$build/readme-home
fail() { echo "hello-game: $*" >&2; exit 1; }
command -v convert >/dev/null || fail "ImageMagick's convert is needed (scripts/deps.sh installs it)"
command -v pkg-config >/dev/null || fail "pkg-config is needed (scripts/deps.sh installs it)"

rm -rf "$home"
mkdir -p "$home"
# The marked blocks, in order, with `build` meaning this build folder.
blocks=$(awk '/^<!-- scripts\/test-hello-game.sh runs/ {mark=1; next}
              mark && /^```sh$/ {inside=1; next}
              inside && /^```$/ {inside=0; mark=0; next}
              inside {print}' README.md)
[ "$(grep -c . <<<"$blocks")" -ge 8 ] || fail "the README's marked blocks are missing"
blocks=${blocks//--install build /--install \"$build\" }
(export HOME=$home; cd "$repo" && bash -euo pipefail -c "$blocks") > "$home/readme.txt" 2>&1 ||
  { cat "$home/readme.txt"; fail "the README's instructions failed"; }
prefix=$home/marten

[ -f "$prefix/include/marten/render/CTexture.h" ] || fail "headers not installed under include/marten"
[ -f "$prefix/include/marten/engine/Run.h" ] || fail "the one-line entry point is not installed"
[ ! -e "$prefix/include/marten/Test" ] || fail "the demo applications' headers were installed"
[ -f "$prefix/share/marten/shaders/simpleTexture.vert" ] || fail "shaders not installed"
[ -f "$prefix/share/marten/Data/Font/font.tga" ] || fail "the default font is not installed"
for tool in marten marten-inspect marten-gen-assets; do
  [ -x "$prefix/bin/$tool" ] || fail "$tool not installed"
done

# Nothing written into the working folder without a named target.
empty=$home/empty
mkdir -p "$empty"
status=0
(cd "$empty" && "$prefix/bin/marten-gen-assets") >/dev/null 2>&1 || status=$?
[ "$status" = 2 ] || fail "marten-gen-assets without a folder gave status $status"
[ -z "$(ls -A "$empty")" ] || fail "marten-gen-assets without a folder wrote into the working folder"

cat > "$home/right.txt" <<'REPLAY'
fixed-step 20
5 keydown 275
30 keyup 275
end 40
REPLAY
pixel() { convert "$1" -format "%[fx:int(255*p{$2,$3}.r)] %[fx:int(255*p{$2,$3}.g)] %[fx:int(255*p{$2,$3}.b)]" info:; }
# Runs PROGRAM ARGS... from a fresh unrelated folder; the console in console.txt there.
run_elsewhere() {
  local where=$home/run-$RANDOM$RANDOM
  mkdir -p "$where"
  (cd "$where" && "$@") > "$where/console.txt" 2> "$where/errors.txt" ||
    { cat "$where/console.txt" "$where/errors.txt"; fail "$1 did not run"; }
  if grep -q "Failed\|Cannot\|rror" "$where/console.txt"; then
    cat "$where/console.txt"; fail "$1 reported a failure"
  fi
  grep -q "Loading simple texture shader" "$where/console.txt" || fail "$1 loaded no shaders"
  echo "$where"
}
check_hello() {
  local where shot
  where=$(run_elsewhere "$1" --replay "$home/right.txt" --screenshot shot.png)
  shot=$where/shot.png
  [ "$(identify -format '%wx%h' "$shot")" = 1024x768 ] || fail "$1: screenshot is not 1024x768"
  local mean
  mean=$(convert "$shot" -colorspace Gray -format '%[fx:int(mean*255)]' info:)
  [ "$mean" -gt 20 ] || fail "$1: the picture is black (mean grey $mean)"
  # The sprite starts at (200, 400), 64 x 64, and moves 200 pixels a second
  # for the 25 frames of 20 ms the right arrow is held: about 100 pixels.
  # Its middle is a dark blue-grey (36, 51, 65).
  near() {
    local r g b
    read -r r g b <<<"$(pixel "$shot" "$1" "$2")"
    [ $(( (r-36)*(r-36) + (g-51)*(g-51) + (b-65)*(b-65) )) -lt 300 ]
  }
  near 332 432 || fail "$1: no sprite at (332, 432) after moving right: $(pixel "$shot" 332 432)"
  near 232 432 && fail "$1: the sprite did not move: it is still at its start"
  return 0
}
check_hello "$home/hello-build/hello-game"
check_hello "$home/hello-pc/hello-game"

# The installed program finds its assets and shaders from any folder.
where=$(run_elsewhere "$prefix/bin/marten" --app simple-parallax --frames 5 --fixed-step 20 --seed 1 --screenshot shot.png)
mean=$(convert "$where/shot.png" -colorspace Gray -format '%[fx:int(mean*255)]' info:)
[ "$mean" -gt 10 ] || fail "the installed marten drew a black frame (mean grey $mean)"

# The 3D example, built against the install the same way.
if [ -d examples/hello-3d ]; then
  cmake -S examples/hello-3d -B "$home/hello-3d-build" -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
  cmake --build "$home/hello-3d-build" -j2 >/dev/null || { cmake --build "$home/hello-3d-build" -j1; fail "hello-3d does not build"; }
  where=$(run_elsewhere "$home/hello-3d-build/hello-3d" --frames 30 --fixed-step 20 --seed 1 --screenshot shot.png)
  [ "$(identify -format '%wx%h' "$where/shot.png")" = 800x600 ] || fail "hello-3d: screenshot is not 800x600"
  colours=$(convert "$where/shot.png" -colors 64 -format '%k' info:)
  [ "$colours" -gt 16 ] || fail "hello-3d: the picture has only $colours colours"
fi
echo "hello-game: the README's install and builds ran as written; the examples ran from another folder and drew as expected"
