#!/usr/bin/env bash
# Builds the API reference into build/docs/html and fails on any doxygen
# warning, undocumented members included: every public class, member,
# enumeration and typedef of the installed headers carries its comment.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v doxygen >/dev/null || { echo "docs: doxygen is needed (scripts/deps.sh installs it)" >&2; exit 1; }
cmake --build build --target docs >/dev/null
log=build/docs/warnings.txt
if [ -s "$log" ]; then
  cat "$log" >&2
  echo "docs: the API reference has the warnings above ($(grep -c "warning" "$log"))" >&2
  exit 1
fi
[ -f build/docs/html/classcApp.html ] || { echo "docs: no page for cApp" >&2; exit 1; }
echo "docs: build/docs/html/index.html"
