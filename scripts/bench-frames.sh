#!/usr/bin/env bash
# scripts/bench-frames.sh BUILD_DIR OUT_FILE [--quick | --callgrind APP]
#
# Frame times of the applications against what a frame has to cost at least:
# each application runs headless (--fixed-step 16 --seed 1 --mute, FRAMES
# frames) with MARTEN_FRAME_REPORT, beside
#   - the fill floor (marten_fill_floor): only the application's full-window
#     alpha-blended layers, drawn as plain OpenGL quads, in the same window;
#   - the empty application (marten_empty_app): the engine's per-frame step
#     alone, through the same runner, in the same window;
#   - the same floor in the engine's 2D buffers and state (marten_fill_floor
#     --2d-state: 16-bit depth, depth test on with GL_ALWAYS, depth writes);
#   - SFML drawing the parallax scene (marten_sfml_parallax);
#   - for the 3D showcases, the 60 fps budget.
# Then the scene sizes: the same scene at growing object counts on the
# engine (marten_scene_size) and on a peer, in ms per frame and in us per
# object (the frame time divided by the count):
#   - 3D, 10 to 10,000 boxes or MD2 creatures on a grid, frustum-culled, at
#     800 x 600, against Irrlicht's OpenGL driver (marten_irrlicht_scene);
#   - 2D, 100 to 100,000 sprites of 32 x 32 with one texture or four in
#     turn, at 1024 x 768, against SFML (marten_sfml_sprites).
# Fewer frames at the big counts (SCENE_FRAMES).
# Then each application in the browser (build-web/, scripts/web.sh's build,
# when it is there): headless chromium on SwiftShader, WEB_FRAMES frames in
# real time (scripts/bench-web.py), against the same application on the
# desktop. An application the browser cannot run yet gets no line.
# Every measurement is the median of three runs of its median frame time
# (the runs go round-robin, so a burst of load elsewhere on the machine hits
# all of them alike). Prints and appends to OUT_FILE one line per comparison:
#   compare frame <what>: ours <v> ms, <peer> <v> ms, ratio <ours/peer>
# BUILD_DIR is a -DMARTEN_BENCHMARKS=ON build (Release for figures worth
# quoting), which keeps its own `marten`. FRAMES defaults to 300
# (BENCH_FRAMES overrides it); --quick runs 120 frames once.
#
# --callgrind APP: instead, runs APP for 30 frames under callgrind and prints
# the 15 functions with the most instructions. llvmpipe's compiled shaders
# show as '???': that share is the rasterizer's pixel work.
set -euo pipefail

if [ $# -lt 2 ]; then
  echo "usage: $0 BUILD_DIR OUT_FILE [--callgrind APP]" >&2
  exit 2
fi
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="$(cd "$1" && pwd)"
OUT="$(realpath -m "$2")"
shift 2
PROFILE_APP=""
QUICK=0
if [ "${1:-}" = "--callgrind" ]; then
  PROFILE_APP="${2:?--callgrind needs an application name}"
elif [ "${1:-}" = "--quick" ]; then
  QUICK=1
fi

# The caller may provide the X server; otherwise bring one up around this
# script, one that stays up between the programs (no reset when the last
# client leaves, which a program opening its window then could run into).
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$0" "$BUILD" "$OUT" "$@"
fi

MARTEN="$BUILD/marten"
FRAMES_DIR="$BUILD/benchmarks/frames"
for program in "$MARTEN" "$FRAMES_DIR/marten_fill_floor" "$FRAMES_DIR/marten_empty_app" \
               "$FRAMES_DIR/marten_sfml_parallax" "$FRAMES_DIR/marten_scene_size" \
               "$FRAMES_DIR/marten_sfml_sprites" "$FRAMES_DIR/marten_irrlicht_scene"; do
  [ -x "$program" ] || { echo "bench-frames: $program is missing (build $BUILD first)" >&2; exit 1; }
done
export SDL_AUDIODRIVER=dummy
cd "$ROOT"   # the programs load Data/ and shaders/ from here
SCRATCH="$(mktemp -d)"
trap 'rm -rf "$SCRATCH"' EXIT

if [ -n "$PROFILE_APP" ]; then
  valgrind --tool=callgrind --callgrind-out-file="$SCRATCH/callgrind.out" \
    "$MARTEN" --app "$PROFILE_APP" --frames 30 --fixed-step 16 --seed 1 --mute >"$SCRATCH/console.txt" 2>"$SCRATCH/valgrind.txt" \
    || { tail -20 "$SCRATCH/valgrind.txt" >&2; exit 1; }
  echo "callgrind: $PROFILE_APP, 30 frames; the top 15 functions by instructions (self):"
  callgrind_annotate --inclusive=no "$SCRATCH/callgrind.out" 2>/dev/null |
    awk '/^-+$/ { rule++; next } rule >= 3 && NF && shown < 16 { print; shown++ }'
  exit 0
fi

FRAMES="${BENCH_FRAMES:-300}"
RUNS=3
if [ "$QUICK" -eq 1 ]; then FRAMES=120; RUNS=1; fi

# The applications. Window size from each one's setVideoMode (DemoSetup's
# 1024 x 768 for the 2D demos, 800 x 600 for the 3D ones). LAYERS counts the
# full-window alpha-blended quads a frame draws (small quads, text and the
# logo are left out, they are the engine's and the application's own cost):
#   particle2d       0    only particles: a few hundred small quads
#   simple-parallax  2.5  the cloud layer (1024x768), one hill tile on screen
#                         (1024x768; the others lie beside the window), and the
#                         top cloud band 2048x384, half a window high
#   parallax         2    the level tile on screen (1024x768; three lie outside)
#                         and the fading picture (1024x768) over it
#   cogclash         1    the background tile on screen (1024x768; the second
#                         lies right of the window)
#   territory        0    the 600x600 board is an unblended glDrawPixels
#   gui              0.78 the menu window's picture, 1024x600 of the 1024x768
#                         (its widgets are small)
#   shadows, engine-test  3D scenes: no fill floor; the 60 fps budget instead
# name              width height layers mode
APPS="
particle2d          1024  768    0      2d
simple-parallax     1024  768    2.5    2d
parallax            1024  768    2      2d
cogclash            1024  768    1      2d
territory           1024  768    0      2d
gui                 1024  768    0.78   2d
shadows             800   600    -      3d
engine-test         800   600    -      3d
"
FLOOR_TEXTURE="Data/scroll/Background01_big_alpha.png"

# The scene sizes: COUNT:FRAMES, fewer frames where one takes longer (up to
# about a second at 100,000 sprites on a busy machine), so each run stays
# within a few seconds; a short run still leaves half of its frames to measure.
SCENE_3D="10:120 100:120 1000:40 10000:14"
SCENE_2D="100:120 1000:60 10000:30 100000:12"
if [ "$QUICK" -eq 1 ]; then
  SCENE_3D="10:40 100:40 1000:20 10000:10"
  SCENE_2D="100:40 1000:30 10000:16 100000:10"
fi

# The median_ms field of a frame statistics line.
median_ms() { awk '{ for (i = 1; i < NF; i++) if ($i == "median_ms") { print $(i + 1); exit } }' "$1"; }

# measure KEY COMMAND...: one run; its median frame time goes to $SCRATCH/KEY.runs.
measure() {
  local key="$1"; shift
  local report="$SCRATCH/$key.report"
  local try
  for try in 1 2 3; do
    rm -f "$report"
    MARTEN_FRAME_REPORT="$report" "$@" >"$SCRATCH/$key.console" 2>&1 && break
    # A server that resets as the last window closes refuses the next for a moment.
    if [ "$try" -lt 3 ] && grep -qiE "open (X11 )?display|Cannot open the window" "$SCRATCH/$key.console"; then
      sleep 1
      continue
    fi
    echo "bench-frames: $key failed:" >&2
    tail -5 "$SCRATCH/$key.console" >&2
    exit 1
  done
  # The frame programs print the line; the engine writes it to the report.
  [ -s "$report" ] || grep '^frames ' "$SCRATCH/$key.console" >"$report" || true
  local value
  value="$(median_ms "$report")"
  [ -n "$value" ] || { echo "bench-frames: $key gave no frame statistics" >&2; exit 1; }
  echo "$value" >>"$SCRATCH/$key.runs"
}

# The median of a key's runs.
result() { sort -g "$SCRATCH/$1.runs" | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# bench's number formatting: 3 significant digits, no exponent.
fmt() { awk -v v="$1" 'BEGIN { a = v < 0 ? -v : v; f = a >= 100 ? "%.0f" : a >= 10 ? "%.1f" : a >= 1 ? "%.2f" : "%.3f"; printf f, v }'; }

compare() {  # WHAT OURS PEER_NAME PEER
  local line
  line="$(awk -v what="$1" -v ours="$2" -v peer="$3" -v theirs="$4" -v o="$(fmt "$2")" -v t="$(fmt "$4")" \
    'BEGIN { printf "compare frame %s: ours %s ms, %s %s ms, ratio %.2f\n", what, o, peer, t, ours / theirs }')"
  echo "$line"
  echo "$line" >>"$OUT"
}

# measure_web APP: one run of APP in the browser, into $SCRATCH/web-APP.runs.
WEB="$ROOT/build-web"
WEB_FRAMES="${BENCH_WEB_FRAMES:-120}"
[ "$QUICK" -eq 1 ] && WEB_FRAMES=60
measure_web() {
  local line
  if line="$(python3 "$ROOT/scripts/bench-web.py" "$WEB" "$1" "$WEB_FRAMES" 2>"$SCRATCH/web-$1.console")"; then
    median_ms <(echo "$line") >>"$SCRATCH/web-$1.runs"
  else
    echo "bench-frames: $1 in the browser: $(tail -n 1 "$SCRATCH/web-$1.console")" >&2
  fi
}
[ -f "$WEB/marten.js" ] || echo "bench-frames: no browser build in $WEB (scripts/web.sh): no browser frames" >&2

RUN_OPTIONS=(--frames "$FRAMES" --fixed-step 16 --seed 1 --mute)
for run in $(seq "$RUNS"); do
  echo "bench-frames: round $run of $RUNS ($FRAMES frames each)" >&2
  declare -A emptyDone=() floorDone=()
  while read -r app width height layers mode; do
    [ -n "$app" ] || continue
    measure "app-$app" "$MARTEN" --app "$app" "${RUN_OPTIONS[@]}"
    [ -f "$WEB/marten.js" ] && measure_web "$app"
    size="${width}x${height}-$mode"
    if [ -z "${emptyDone[$size]:-}" ]; then
      emptyDone[$size]=1
      extra=()
      [ "$mode" = 3d ] && extra=(--3d)
      measure "empty-$size" "$FRAMES_DIR/marten_empty_app" "$width" "$height" "${extra[@]}" "${RUN_OPTIONS[@]}"
    fi
    if [ "$layers" != "-" ] && [ "$layers" != 0 ] && [ -z "${floorDone[$width-$height-$layers]:-}" ]; then
      floorDone[$width-$height-$layers]=1
      measure "floor-$width-$height-$layers" "$FRAMES_DIR/marten_fill_floor" "$width" "$height" "$layers" "$FRAMES" \
        "$FLOOR_TEXTURE"
      measure "floor2d-$width-$height-$layers" "$FRAMES_DIR/marten_fill_floor" --2d-state "$width" "$height" \
        "$layers" "$FRAMES" "$FLOOR_TEXTURE"
    fi
  done <<<"$APPS"
  measure sfml-parallax "$FRAMES_DIR/marten_sfml_parallax" "$FRAMES"
  for entry in $SCENE_3D; do
    count=${entry%%:*} n=${entry#*:}
    for kind in box md2; do
      measure "scene-3d-$kind-$count" "$FRAMES_DIR/marten_scene_size" 3d "$kind" "$count" --frames "$n" \
        --fixed-step 16 --seed 1 --mute
      measure "irrlicht-3d-$kind-$count" "$FRAMES_DIR/marten_irrlicht_scene" "$kind" "$count" "$n"
    done
  done
  for entry in $SCENE_2D; do
    count=${entry%%:*} n=${entry#*:}
    for textures in 1 4; do
      measure "scene-2d-$textures-$count" "$FRAMES_DIR/marten_scene_size" 2d "$count" "$textures" --frames "$n" \
        --fixed-step 16 --seed 1 --mute
      measure "sfml-2d-$textures-$count" "$FRAMES_DIR/marten_sfml_sprites" "$count" "$textures" "$n"
    done
  done
done

while read -r app width height layers mode; do
  [ -n "$app" ] || continue
  ours="$(result "app-$app")"
  # With no full-window layer, the floor is the clear and the swap: the
  # empty application's line says that better.
  if [ "$layers" != "-" ] && [ "$layers" != 0 ]; then
    compare "$app vs fill floor ($layers layers)" "$ours" "fill floor" "$(result "floor-$width-$height-$layers")"
    compare "$app vs fill floor in 2D state ($layers layers)" "$ours" "fill floor with 2D depth and blend" \
      "$(result "floor2d-$width-$height-$layers")"
  fi
  compare "$app vs empty app" "$ours" "empty app" "$(result "empty-${width}x${height}-$mode")"
  [ "$app" = parallax ] && compare "parallax vs SFML" "$ours" "SFML" "$(result sfml-parallax)"
  # The browser against the desktop: the goal is within twice its frame.
  [ -s "$SCRATCH/web-$app.runs" ] && compare "$app in the browser vs desktop" "$(result "web-$app")" "desktop" "$ours"
  if [ "$mode" = 3d ]; then
    line="$(awk -v what="$app at ${width}x${height}" -v ours="$ours" -v o="$(fmt "$ours")" \
      'BEGIN { printf "compare frame %s: ours %s ms, 60 fps budget 16.67 ms, ratio %.2f\n", what, o, ours / (1000 / 60) }')"
    echo "$line"
    echo "$line" >>"$OUT"
  fi
done <<<"$APPS"

# compare_scene WHAT COUNT OURS_KEY PEER PEER_KEY: the frame, then per object.
compare_scene() {
  local ours theirs line
  ours="$(result "$3")" theirs="$(result "$5")"
  compare "$1 x$2" "$ours" "$4" "$theirs"
  line="$(awk -v what="$1 x$2 per object" -v peer="$4" -v ours="$ours" -v theirs="$theirs" -v n="$2" \
    'function fmt(v, a) { a = v < 0 ? -v : v; return sprintf(a >= 100 ? "%.0f" : a >= 10 ? "%.1f" : a >= 1 ? "%.2f" : "%.3f", v) }
     BEGIN { printf "compare frame %s: ours %s us, %s %s us, ratio %.2f\n", what, fmt(ours * 1000 / n), peer,
             fmt(theirs * 1000 / n), ours / theirs }')"
  echo "$line"
  echo "$line" >>"$OUT"
}

for kind in box md2; do
  label="scene 3D boxes"
  [ "$kind" = md2 ] && label="scene 3D MD2 creatures"
  for entry in $SCENE_3D; do
    count=${entry%%:*}
    compare_scene "$label" "$count" "scene-3d-$kind-$count" "Irrlicht" "irrlicht-3d-$kind-$count"
  done
done
for textures in 1 4; do
  label="scene 2D sprites, 1 texture"
  [ "$textures" = 4 ] && label="scene 2D sprites, 4 textures"
  for entry in $SCENE_2D; do
    count=${entry%%:*}
    compare_scene "$label" "$count" "scene-2d-$textures-$count" "SFML" "sfml-2d-$textures-$count"
  done
done
