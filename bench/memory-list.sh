#!/usr/bin/env bash
# Peak memory of `quillora-tool list` on a data file of many snippets (500,000 unless
# given), shaped like the document benchmarks' file: prints the file's size, the peak
# resident size and the bytes per snippet. Works in a temporary folder of the build.
#   bench/memory-list.sh [BUILD_DIR] [SNIPPETS]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build/native}"
count="${2:-500000}"
tool="$build/tools/quillora-tool/quillora-tool"
[ -x "$tool" ] || { echo "no $tool: build the native configuration first" >&2; exit 2; }
work="$build/tmp-memory-list"
mkdir -p "$work"
trap 'rm -rf "$work"' EXIT
file="$work/snippets.tpt"
python3 - "$file" "$count" <<'PY'
import sys
path, count = sys.argv[1], int(sys.argv[2])
tails = ['\t<Tab/>\r\n\t<Chars Value="second field"/>\r\n\t<Return/>\r\n',
         '\t<Caret/>\r\n\t<Chars Value="after the caret"/>\r\n',
         '\t<DateTime Value="yyyy.mm.dd"/>\r\n',
         '\t<Left/>\r\n\t<Left/>\r\n']
with open(path, 'w', encoding='utf-8', newline='') as f:
    f.write('\ufeff<Quillora FormatVersion="1.2">\r\n')
    for i in range(count):
        f.write('\t<Chars Value="Snippet %d with some words"/>\r\n' % i)
        f.write(tails[i % 4])
        if i + 1 < count:
            f.write('\t<Br/>\r\n')
    f.write('</Quillora>\r\n')
PY
size=$(stat -c %s "$file")
start=$(date +%s.%N)
# The peak resident size (KB) of the listing, from the kernel's figures for the child:
# python3 is needed anyway, GNU time is not installed everywhere.
peak=$(python3 -c '
import resource, subprocess, sys
subprocess.run(sys.argv[1:], stdout=subprocess.DEVNULL, check=True)
print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)' "$tool" list "$file")
end=$(date +%s.%N)
listed=$("$tool" list "$file" | wc -l)
awk -v n="$count" -v size="$size" -v peak="$peak" -v s="$start" -v e="$end" -v listed="$listed" 'BEGIN {
  printf "quillora-tool list, %d snippets (%d listed), data file %.1f MB\n", n, listed, size / 1e6
  printf "  peak resident  %8.1f MB  (%.2f times the file, %.0f bytes per snippet)\n", peak / 1024, peak * 1024 / size, peak * 1024 / n
  printf "  time           %8.2f s\n", e - s
}'
