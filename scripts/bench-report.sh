#!/usr/bin/env bash
# Turns the compare lines of a bench run into bench-results.json, the chart
# benchmarks/chart.svg and the results section of BENCHMARKS.md.
#
#   scripts/bench-report.sh COMPARE_FILE MACHINE_FILE
#
# COMPARE_FILE holds one "compare <what>: ours <v> <unit>, <peer> <v> <unit>,
# ratio <r>" line per comparison; MACHINE_FILE a few "key: value" lines
# describing the machine.
set -euo pipefail
cd "$(dirname "$0")/.."
compare=$1
machine=$2

pattern='^compare (.+): ours ([^ ]+) ([^ ,]+), (.+) ([^ ]+) ([^ ,]+), ratio ([^ ]+)$'
json_escape() { local s=${1//\\/\\\\}; printf '%s' "${s//\"/\\\"}"; }

rows=()
while IFS= read -r line; do
  [[ $line =~ $pattern ]] || continue
  rows+=("${BASH_REMATCH[1]}|${BASH_REMATCH[2]}|${BASH_REMATCH[3]}|${BASH_REMATCH[4]}|${BASH_REMATCH[5]}|${BASH_REMATCH[7]}")
done <"$compare"

# bench-results.json
{
  echo "{"
  echo "  \"machine\": {"
  first=1
  while IFS= read -r m; do
    key=${m%%:*}; value=${m#*: }
    [ $first -eq 1 ] || echo ","
    printf '    "%s": "%s"' "$(json_escape "$key")" "$(json_escape "$value")"
    first=0
  done <"$machine"
  echo
  echo "  },"
  echo "  \"comparisons\": ["
  n=${#rows[@]}
  for i in "${!rows[@]}"; do
    IFS='|' read -r what ours unit peer peerValue ratio <<<"${rows[$i]}"
    sep=","; [ "$i" -eq $((n - 1)) ] && sep=""
    printf '    {"what": "%s", "ours": %s, "peer": "%s", "peer_value": %s, "unit": "%s", "ratio": %s}%s\n' \
      "$(json_escape "$what")" "$ours" "$(json_escape "$peer")" "$peerValue" "$(json_escape "$unit")" "$ratio" "$sep"
  done
  echo "  ]"
  echo "}"
} >bench-results.json

# The chart: one bar per comparison, its length the ratio ours/peer on a
# logarithmic axis from 1/8 to 8, green at or below 1, red above. A scene
# size's line per object has its frame line's ratio: only the frame's shows.
printf '%s\n' "${rows[@]}" | grep -v '^[^|]* per object|' | awk -F'|' '
function esc(s) { gsub(/&/, "\\&amp;", s); gsub(/</, "\\&lt;", s); gsub(/>/, "\\&gt;", s); return s }
function xpos(r) { if (r < 0.125) r = 0.125; if (r > 8) r = 8; return axis0 + (log(r) / log(2) + 3) * scale }
BEGIN { labelw = 470; axis0 = labelw + 10; scale = 70; rowh = 18; top = 40 }
{ what[NR] = $1; peer[NR] = $4; ratio[NR] = $6 + 0 }
END {
  width = axis0 + 6 * scale + 70; height = top + NR * rowh + 40
  printf "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" font-family=\"DejaVu Sans, sans-serif\" font-size=\"11\">\n", width, height
  printf "<rect width=\"100%%\" height=\"100%%\" fill=\"white\"/>\n"
  printf "<text x=\"10\" y=\"20\" font-size=\"14\">Marten Engine against its peers: time ratio ours / peer (log scale, lower is better)</text>\n"
  for (k = -3; k <= 3; k++) {
    x = axis0 + (k + 3) * scale
    printf "<line x1=\"%.1f\" y1=\"%d\" x2=\"%.1f\" y2=\"%d\" stroke=\"%s\"/>\n", x, top - 6, x, top + NR * rowh, (k == 0 ? "black" : "#ddd")
    printf "<text x=\"%.1f\" y=\"%d\" text-anchor=\"middle\">%s</text>\n", x, top + NR * rowh + 14, (k < 0 ? "1/" 2^(-k) : 2^k)
  }
  for (i = 1; i <= NR; i++) {
    y = top + (i - 1) * rowh
    x1 = xpos(1); x2 = xpos(ratio[i])
    lo = (x1 < x2 ? x1 : x2); w = (x1 < x2 ? x2 - x1 : x1 - x2); if (w < 1) w = 1
    printf "<text x=\"%d\" y=\"%d\" text-anchor=\"end\">%s vs %s</text>\n", labelw, y + 13, esc(what[i]), esc(peer[i])
    printf "<rect x=\"%.1f\" y=\"%d\" width=\"%.1f\" height=\"%d\" fill=\"%s\"/>\n", lo, y + 3, w, rowh - 5, (ratio[i] <= 1 ? "#3a9a4a" : "#c0392b")
    printf "<text x=\"%.1f\" y=\"%d\">%.2f</text>\n", xpos(8) + 6, y + 13, ratio[i]
  }
  printf "</svg>\n"
}' >benchmarks/chart.svg

# The results section of BENCHMARKS.md, between its two markers.
{
  echo "<!-- results: written by ./bench -->"
  echo
  echo "Measured on:"
  echo
  while IFS= read -r m; do echo "- ${m}"; done <"$machine"
  echo
  echo "| What | Ours | Peer | Peer's | Ratio |"
  echo "|---|---:|---|---:|---:|"
  for r in "${rows[@]}"; do
    IFS='|' read -r what ours unit peer peerValue ratio <<<"$r"
    echo "| $what | $ours $unit | $peer | $peerValue $unit | $ratio |"
  done
  # The scene sizes once more, one row per count: the frame and the cost
  # per object side by side.
  scene='^frame scene (.+) x([0-9]+)$'
  header=0
  for r in "${rows[@]}"; do
    IFS='|' read -r what ours unit peer peerValue ratio <<<"$r"
    [[ $what =~ $scene ]] || continue
    if [ $header -eq 0 ]; then
      echo
      echo "Scene size (per object: the frame divided by the count):"
      echo
      echo "| Scene | Objects | Ours ms/frame | Peer | Peer's ms/frame | Ours us/object | Peer's us/object | Ratio |"
      echo "|---|---:|---:|---|---:|---:|---:|---:|"
      header=1
    fi
    count=${BASH_REMATCH[2]}
    echo "| ${BASH_REMATCH[1]} | $count | $ours | $peer | $peerValue |" \
      "$(awk -v v="$ours" -v n="$count" 'BEGIN { printf "%.3g", v * 1000 / n }') |" \
      "$(awk -v v="$peerValue" -v n="$count" 'BEGIN { printf "%.3g", v * 1000 / n }') | $ratio |"
  done
  echo
  echo "![Ratios ours / peer](benchmarks/chart.svg)"
  echo
  echo "<!-- /results -->"
} >"$compare.md"
if [ -f BENCHMARKS.md ] && grep -q '^<!-- results' BENCHMARKS.md; then
  awk -v table="$compare.md" '
    /^<!-- results/ { while ((getline l < table) > 0) print l; skip = 1; next }
    /^<!-- \/results -->/ { skip = 0; next }
    !skip' BENCHMARKS.md >BENCHMARKS.md.new
  mv BENCHMARKS.md.new BENCHMARKS.md
fi
echo "bench: wrote bench-results.json, benchmarks/chart.svg and BENCHMARKS.md's results"
