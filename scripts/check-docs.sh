#!/usr/bin/env bash
# Builds the API reference into build/docs/html and fails on any warning
# but an undocumented member: every class carries its comment, and the
# headers a game starts from (cApp, Engine, the runner and marten::run, the
# console switch, the 2D object manager, the 3D game object) are documented
# member by member.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v doxygen >/dev/null || { echo "docs: doxygen is needed (scripts/deps.sh installs it)" >&2; exit 1; }
cmake --build build --target docs >/dev/null
log=build/docs/warnings.txt
bad=$(grep -v "warning: Member .* is not documented" "$log" || true)
bad+=$(grep -E "warning: Member .* of class (cApp|Engine) is not documented" "$log" || true)
bad+=$(grep -E "/src/(engine/[^:]*|core/CConsole\.h|scene2d/CGameObjectManager\.h|scene3d/C3DGameObject\.h):[0-9]+: warning" "$log" || true)
if [ -n "$bad" ]; then
  echo "$bad" >&2
  echo "docs: the API reference has the warnings above" >&2
  exit 1
fi
[ -f build/docs/html/classcApp.html ] || { echo "docs: no page for cApp" >&2; exit 1; }
echo "docs: build/docs/html/index.html"
