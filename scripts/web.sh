#!/usr/bin/env bash
# Builds the engine and its applications for the browser into build-web/:
# marten.js and marten.wasm, Data/ and shaders/ packed in marten.data, and
# index.html, one page for every application (?app=NAME; a chooser without).
# Serve build-web/ with any static web server; --serve starts one on
# http://localhost:8000 (PORT=... to choose another).
set -euo pipefail
cd "$(dirname "$0")/.."

# emscripten and its JavaScript tools, stb's PNG writer, the browser the
# tests use and the desktop build's asset generator.
scripts/deps.sh
# Debian's emcc runs its tools with the system's node and modules.
export NODE_PATH=/usr/share/nodejs
export PATH="/usr/bin:$PATH"

# The assets come from the desktop build's generator.
if [ ! -d Data/Font ]; then
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build -j"$(nproc)" --target assets
fi

emcmake cmake -S web -B build-web -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-web -j"$(nproc)"

# The page, with the applications' names and descriptions for the chooser.
apps=$(sed -n 's/^ *{"\([^"]*\)", "\([^"]*\)".*/["\1", "\2"],/p' src/Applications.cpp | tr -d '\n')
sed "s|/\*APPS\*/\[\]|[${apps%,}]|" web/index.html > build-web/index.html
echo "web: build-web/index.html (serve build-web/ and open index.html?app=NAME)"

if [ "${1:-}" = "--serve" ]; then
  port="${PORT:-8000}"
  echo "web: serving on http://localhost:$port/index.html"
  cd build-web && exec python3 -m http.server "$port"
fi
