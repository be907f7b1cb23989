#!/usr/bin/env bash
# Makes one screenshot of each application into docs/screenshots/, the
# pictures the README shows, the same on every machine (fixed clock step and
# seed). The full frames go to screenshots/ (not kept); the kept pictures
# are half size with a 256-colour palette, so that all of them together stay
# a few hundred KB. Run after a build (./run or ./test).
set -euo pipefail
cd "$(dirname "$0")/.."
for tool in convert pngquant; do
  command -v "$tool" >/dev/null || { echo "screenshots: $tool is needed (scripts/deps.sh installs it)" >&2; exit 1; }
done
mkdir -p screenshots docs/screenshots
marten() {
  if [ -n "${DISPLAY:-}" ]; then ./marten "$@" >/dev/null
  else xvfb-run -a -s "-screen 0 1280x1024x24" ./marten "$@" >/dev/null
  fi
}
keep() {
  local name=$1
  convert "screenshots/$name.png" -resize 50% -strip "png24:screenshots/$name-small.png"
  pngquant --force --strip --speed 1 --output "docs/screenshots/$name.png" 256 "screenshots/$name-small.png"
  rm -f "screenshots/$name-small.png"
  echo "docs/screenshots/$name.png"
}
shoot() {
  local app=$1 frames=$2
  marten --app "$app" --frames "$frames" --fixed-step 20 --seed 1 --screenshot "screenshots/$app.png"
  keep "$app"
}
shoot particle2d 150
shoot simple-parallax 150
shoot parallax 150
shoot cogclash 150
shoot gui 60
shoot shadows 120
shoot engine-test 300
# The game needs moves to show anything: replay a short scripted game.
marten --replay scripts/territory-demo.txt --screenshot screenshots/territory.png
keep territory
