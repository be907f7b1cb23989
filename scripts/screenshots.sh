#!/usr/bin/env bash
# Makes one screenshot of each application into screenshots/, the same on
# every machine (fixed clock step and seed). Run after a build (./run or ./test).
set -euo pipefail
cd "$(dirname "$0")/.."
mkdir -p screenshots
marten() {
  if [ -n "${DISPLAY:-}" ]; then ./marten "$@" >/dev/null
  else xvfb-run -a -s "-screen 0 1280x1024x24" ./marten "$@" >/dev/null
  fi
}
shoot() {
  local app=$1 frames=$2
  marten --app "$app" --frames "$frames" --fixed-step 20 --seed 1 --screenshot "screenshots/$app.png"
  echo "screenshots/$app.png"
}
shoot particle2d 150
shoot simple-parallax 150
shoot parallax 150
shoot cogclash 150
shoot gui 60
shoot shadows 120
# The game needs moves to show anything: replay a short scripted game.
marten --replay scripts/territory-demo.txt --screenshot screenshots/territory.png
echo "screenshots/territory.png"
