#!/usr/bin/env bash
# Checks that every folder under src/ includes only folders below it (the
# folder map in README.md). Prints each offending file and include; exits 1
# if there is any.
set -euo pipefail
cd "$(dirname "$0")/../src"

# Layer of each folder; the files directly in src/ (main, the registry) are "."
declare -A rank=(
  [Basic]=0 [platform]=0 [image]=0 [formats]=0
  [core]=1
  [render]=2 [input]=2
  [scene2d]=3 [scene3d]=3 [Models]=3 [GUI]=3 [audio]=3
  [engine]=4
  [AppCommon]=5
  [Test]=6 [VeilbreakGame]=6
  [.]=7
)
# Folders on the same layer that one of them may use.
declare -A sibling=(
  [formats:Basic]=1  # model records hold vectors
  [formats:image]=1  # model parsers share the file reading and messages
  [GUI:scene2d]=1   # controls draw their frames as sprites
  [scene3d:Models]=1   # 3D game objects hold models
)

status=0
while IFS= read -r file; do
  from=$(dirname "$file")
  from=${from#./}
  from=${from%%/*}
  if [ -z "${rank[$from]+x}" ]; then
    echo "check-layers: $file: folder '$from' has no layer; add it to scripts/check-layers.sh and README.md"
    status=1
    continue
  fi
  while IFS= read -r include; do
    to=${include%%/*}
    [ "$to" = "$include" ] && to=.
    [ "$to" = "$from" ] && continue
    if [ -z "${rank[$to]+x}" ]; then
      echo "check-layers: ${file#./} includes \"$include\" from unknown folder '$to'"
      status=1
    elif [ "${rank[$to]}" -gt "${rank[$from]}" ] ||
         { [ "${rank[$to]}" -eq "${rank[$from]}" ] && [ -z "${sibling[$from:$to]+x}" ]; }; then
      echo "check-layers: ${file#./} includes \"$include\": $from may not use $to"
      status=1
    fi
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(find . -type f \( -name '*.h' -o -name '*.cpp' \) | sort)

[ "$status" -eq 0 ] && echo "check-layers: every include goes downwards"
exit "$status"
