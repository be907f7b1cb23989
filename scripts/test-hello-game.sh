#!/usr/bin/env bash
# Installs the engine of the build folder BUILD into BUILD/install-test,
# builds examples/hello-game against that install alone (CMake package, and
# pkg-config for the compile), replays a few frames with the right arrow
# held, and checks the screenshot: a picture, not black, the sprite moved
# to where the keys put it. Run from the repository root, with a display
# (ctest under xvfb-run does this as the test hello_game_install).
set -euo pipefail
build=$(cd "${1:?usage: test-hello-game.sh BUILD}" && pwd)
prefix=$build/install-test
work=$build/hello-game
fail() { echo "hello-game: $*" >&2; exit 1; }
command -v convert >/dev/null || fail "ImageMagick's convert is needed (scripts/deps.sh installs it)"
command -v pkg-config >/dev/null || fail "pkg-config is needed (scripts/deps.sh installs it)"

rm -rf "$prefix" "$work"
cmake --install "$build" --prefix "$prefix" >/dev/null
[ -f "$prefix/include/marten/render/CTexture.h" ] || fail "headers not installed under include/marten"
[ ! -e "$prefix/include/marten/Test" ] || fail "the demo applications' headers were installed"
[ -f "$prefix/share/marten/shaders/simpleTexture.vert" ] || fail "shaders not installed"
for tool in marten marten-inspect marten-gen-assets; do
  [ -x "$prefix/bin/$tool" ] || fail "$tool not installed"
done

# Nothing of the source tree may be needed: the example sees only the prefix.
cmake -S examples/hello-game -B "$work" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$work" -j2 >/dev/null || { cmake --build "$work" -j1; fail "the example does not build"; }

# The pkg-config file gives what a compile and link needs.
export PKG_CONFIG_PATH=$prefix/lib/pkgconfig
pc_flags=$(pkg-config --cflags --libs marten) || fail "pkg-config marten failed"
c++ -std=c++17 -DHELLO_SHADER_DIR="\"$(pkg-config --variable=shaderdir marten)\"" \
  examples/hello-game/main.cpp examples/hello-game/HelloGame.cpp $pc_flags -o "$work/hello-game-pc" ||
  fail "the example does not build with pkg-config"

# Run from another folder: Data/ beside the program, shaders from the prefix.
cat > "$work/right.txt" <<'REPLAY'
fixed-step 20
5 keydown 275
30 keyup 275
end 40
REPLAY
run=$work/run
mkdir -p "$run"
(cd "$run" && "$work/hello-game" --replay "$work/right.txt" --screenshot shot.png) > "$work/console.txt" 2> "$work/errors.txt" ||
  { cat "$work/console.txt" "$work/errors.txt"; fail "the example did not run"; }
grep -q "Loading simple texture shader" "$work/console.txt" || fail "no shaders loaded"
# Loaders report a missing or bad file on the console and go on.
if grep -q "Failed\|Cannot\|rror" "$work/console.txt"; then
  cat "$work/console.txt"; fail "the example reported a failure"
fi
[ -f "$run/shot.png" ] || fail "no screenshot"
[ "$(identify -format '%wx%h' "$run/shot.png")" = 1024x768 ] || fail "screenshot is not 1024x768"

mean=$(convert "$run/shot.png" -colorspace Gray -format '%[fx:int(mean*255)]' info:)
[ "$mean" -gt 20 ] || fail "the picture is black (mean grey $mean)"
# The sprite starts at (200, 400), 64 x 64, and moves 200 pixels a second
# for the 25 frames of 20 ms the right arrow is held: about 100 pixels. Its
# middle is a dark blue-grey (36, 51, 65).
pixel() { convert "$run/shot.png" -format "%[fx:int(255*p{$1,$2}.r)] %[fx:int(255*p{$1,$2}.g)] %[fx:int(255*p{$1,$2}.b)]" info:; }
near() {
  local r g b
  read -r r g b <<<"$(pixel "$1" "$2")"
  [ $(( (r-36)*(r-36) + (g-51)*(g-51) + (b-65)*(b-65) )) -lt 300 ]
}
near 332 432 || fail "no sprite at (332, 432) after moving right: $(pixel 332 432)"
near 232 432 && fail "the sprite did not move: it is still at its start"
echo "hello-game: installed, built against the install, ran and drew as expected"
