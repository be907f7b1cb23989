#!/usr/bin/env bash
# Checks the engine's boundaries (README.md's folder map) and prints one line
# per offence; exits 1 if there is any:
#   1. layers: each folder under src/ includes only the folders below it, and
#      tools/ and benchmarks/ only the folders they may use;
#   2. OpenGL: no gl.../glu... call outside src/render/ and src/platform/, in
#      src/, tools/ and benchmarks/ (but benchmarks/frames/, the programs the
#      engine's frames are measured beside, which call OpenGL as any game
#      may); comments and string literals do not count;
#   3. members: Class::member is defined in the folder of the header that
#      declares class Class;
#   4. include loops: no cycle among the includes of one folder's files.
# CHECK_LAYERS_GL=0 skips the OpenGL check (only while code is being moved
# behind the renderer). CHECK_LAYERS_ROOT=DIR checks the tree at DIR instead
# of this repository.
set -euo pipefail
root=${CHECK_LAYERS_ROOT:-"$(dirname "$0")/.."}
cd "$root"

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
# What the folders beside the engine may include: folders of src/ or of
# tools/ (as "name/..."), or "*" for every folder of src/.
declare -A uses=(
  [tools/fuzz]="Basic formats image"            # the file-format library alone
  [tools/marten-inspect]="Basic formats image"  # likewise: no OpenGL, no window
  [tools/gen_assets]=""                         # stands alone: it runs before the engine is built
  [tools/sanitize]=""
  [benchmarks]="* gen_assets"                   # the engine's headers, the asset writers
  [benchmarks/frames]="*"
)

status=0
offence() {
  echo "check-layers: $*"
  status=1
}

sources() {  # the C++ sources below the folders given, sorted
  find "$@" -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' \) 2>/dev/null | sort
}

quotedIncludes() {
  sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$1"
}

# 1. Layers of src/.
while IFS= read -r file; do
  from=$(dirname "${file#src/}")
  from=${from%%/*}
  if [ -z "${rank[$from]+x}" ]; then
    offence "$file: folder '$from' has no layer; add it to scripts/check-layers.sh and README.md"
    continue
  fi
  while IFS= read -r include; do
    to=${include%%/*}
    [ "$to" = "$include" ] && to=.
    [ "$to" = "$from" ] && continue
    if [ -z "${rank[$to]+x}" ]; then
      offence "${file#src/} includes \"$include\" from unknown folder '$to'"
    elif [ "${rank[$to]}" -gt "${rank[$from]}" ] ||
         { [ "${rank[$to]}" -eq "${rank[$from]}" ] && [ -z "${sibling[$from:$to]+x}" ]; }; then
      offence "${file#src/} includes \"$include\": $from may not use $to"
    fi
  done < <(quotedIncludes "$file")
done < <(sources src)

# 1b. What tools/ and benchmarks/ include. A quoted include whose first folder
# is neither of src/ nor of tools/ is the program's own or a library's.
while IFS= read -r file; do
  owner=$(dirname "$file")
  case "$owner" in
    tools/*) owner=tools/$(echo "${owner#tools/}" | cut -d/ -f1) ;;
    benchmarks/frames*) owner=benchmarks/frames ;;
    benchmarks*) owner=benchmarks ;;
  esac
  if [ -z "${uses[$owner]+x}" ]; then
    offence "$file: '$owner' says nowhere what it may use; add it to scripts/check-layers.sh and README.md"
    continue
  fi
  while IFS= read -r include; do
    to=${include%%/*}
    [ "$to" = "$include" ] && continue
    if [ -n "${rank[$to]+x}" ] && [ "$to" != "." ]; then
      [[ " ${uses[$owner]} " == *" * "* || " ${uses[$owner]} " == *" $to "* ]] && continue
      offence "$file includes \"$include\": $owner may not use src/$to"
    elif [ -d "tools/$to" ] && [ "tools/$to" != "$owner" ]; then
      [[ " ${uses[$owner]} " == *" $to "* ]] && continue
      offence "$file includes \"$include\": $owner may not use tools/$to"
    fi
  done < <(quotedIncludes "$file")
done < <(sources tools benchmarks)

# 2. OpenGL calls outside the renderer and the platform layer.
if [ "${CHECK_LAYERS_GL:-1}" != 0 ]; then
  while IFS= read -r line; do
    offence "$line"
  done < <(sources src tools benchmarks | grep -v -E '^(src/render|src/platform|benchmarks/frames)/' |
    xargs -r awk '
      FNR == 1 { inComment = 0 }
      {
        line = $0
        if (!inComment && index(line, "gl") == 0 && index(line, "/*") == 0) next
        # Code only: block and line comments, strings and characters go.
        code = ""
        n = length(line)
        i = 1
        while (i <= n) {
          c = substr(line, i, 1)
          two = substr(line, i, 2)
          if (inComment) {
            if (two == "*/") { inComment = 0; i += 2 } else i++
            continue
          }
          if (two == "/*") { inComment = 1; i += 2; continue }
          if (two == "//") break
          if (c == "\"" || c == "\047") {
            i++
            while (i <= n && substr(line, i, 1) != c) i += (substr(line, i, 1) == "\\") ? 2 : 1
            i++
            code = code c c
            continue
          }
          code = code c
          i++
        }
        rest = code
        while (match(rest, /(^|[^A-Za-z0-9_])glu?[A-Z][A-Za-z0-9_]*[ \t]*\(/)) {
          call = substr(rest, RSTART, RLENGTH)
          rest = substr(rest, RSTART + RLENGTH)
          sub(/^[^g]*/, "", call)
          sub(/[ \t]*\($/, "", call)
          print FILENAME ":" FNR ": calls OpenGL (" call "): only src/render/ and src/platform/ may"
        }
      }')
fi

# 3. Members defined in another folder than their class's header.
while IFS= read -r line; do
  offence "$line"
done < <({ sources src tools benchmarks | grep -E '\.(h|hpp)$'; sources src tools benchmarks | grep -E '\.cpp$'; } |
  xargs -r awk '
    function folder(path) { sub(/\/[^\/]*$/, "", path); return path }
    FNR == 1 { header = FILENAME ~ /\.(h|hpp)$/ }
    header && /^[ \t]*(class|struct)[ \t]+[A-Za-z_][A-Za-z0-9_]*/ && $0 !~ /;[ \t]*$/ {
      name = $0
      sub(/^[ \t]*(class|struct)[ \t]+/, "", name)
      sub(/[^A-Za-z0-9_].*$/, "", name)
      home[name] = home[name] " " folder(FILENAME) " "
      next
    }
    !header && /^[A-Za-z_~]/ && !/^(namespace|using|return|template|typedef|static_assert)[^A-Za-z0-9_]/ {
      open = index($0, "(")
      if (open == 0) next
      head = substr($0, 1, open - 1)
      if (index(head, "=") > 0) next
      if (!match(head, /[A-Za-z_][A-Za-z0-9_]*::(~?[A-Za-z_][A-Za-z0-9_]*|operator[^ \t]*)[ \t]*$/)) next
      member = substr(head, RSTART, RLENGTH)
      sub(/[ \t]*$/, "", member)
      name = member
      sub(/::.*$/, "", name)
      if (!(name in home)) next
      if (index(home[name], " " folder(FILENAME) " ") == 0) {
        where = home[name]
        gsub(/^ +| +$/, "", where)
        gsub(/ +/, ", ", where)
        print FILENAME ":" FNR ": " member " is defined outside " where "/, the folder of class " name
      }
    }')

# 4. Include loops inside one folder: a file that, through includes of files
# of its own folder, comes back to itself. With CHECK_LAYERS_MODULE_LOOPS=1
# a class's header and source count as one (A.cpp includes B.h and B.cpp
# includes A.h is a loop too).
modules=${CHECK_LAYERS_MODULE_LOOPS:-0}
while IFS= read -r line; do
  offence "$line"
done < <(for file in $(sources src tools benchmarks); do
    dir=${file%/*}
    while IFS= read -r include; do
      # "folder/name.h" from the tree's root folder, "name.h" beside the file.
      for target in "src/$include" "tools/$include" "$dir/$include"; do
        if [ -f "$target" ] && [ "${target%/*}" = "$dir" ] && [ "$target" != "$file" ]; then
          if [ "$modules" = 1 ]; then
            [ "${file%.*}" != "${target%.*}" ] && echo "${file%.*} ${target%.*}"
          else
            echo "$file $target"
          fi
          break
        fi
      done
    done < <(quotedIncludes "$file")
  done | sort -u | awk '
    { edges[$1] = edges[$1] " " $2; nodes[$1] = 1; nodes[$2] = 1 }
    function visit(node, path,    k, count, next_, list, loop) {
      state[node] = 1
      count = split(edges[node], list, " ")
      for (k = 1; k <= count; k++) {
        next_ = list[k]
        if (state[next_] == 1) {
          loop = substr(path, index(path, next_ " ") ? index(path, next_ " ") : index(path, next_))
          print "include loop: " loop " -> " next_
        } else if (state[next_] == 0) {
          visit(next_, path " -> " next_)
        }
      }
      state[node] = 2
    }
    END { for (node in nodes) if (state[node] == 0) visit(node, node) }')

if [ "$status" -eq 0 ]; then
  gl="OpenGL stays behind the renderer"
  [ "${CHECK_LAYERS_GL:-1}" != 0 ] || gl="OpenGL NOT checked (CHECK_LAYERS_GL=0)"
  echo "check-layers: every include goes downwards, $gl, members live with their classes, no include loops"
fi
exit "$status"
