#!/usr/bin/env bash
# Configures and builds everything into build/, then writes the assets into Data/.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
if [ -x build/tools/gen_assets/marten-gen-assets ]; then
  build/tools/gen_assets/marten-gen-assets Data
fi
