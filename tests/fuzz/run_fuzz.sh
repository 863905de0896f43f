#!/usr/bin/env bash
# Runs the PNG decoder's fuzzer, then its inflater's, each for a bounded time.
#   tests/fuzz/run_fuzz.sh <fuzz-build-dir> <seconds>
# The build dir comes from:
#   cmake -S . -B <dir> -DCMAKE_CXX_COMPILER=clang++ -DVEILIX_FUZZ=ON && cmake --build <dir>
# Each corpus lives in <dir>/<fuzzer>_corpus, seeded from the conformance
# files and the stored templates; findings land in <dir>/fuzz_findings. Exits
# non-zero when a fuzzer reports anything.
set -euo pipefail

if [[ $# -ne 2 ]]; then
  echo "usage: $0 <fuzz-build-dir> <seconds>" >&2
  exit 2
fi
build_dir=$(cd "$1" && pwd)
seconds=$2
repo=$(cd "$(dirname "$0")/../.." && pwd)

# Runs one fuzzer over its corpus for the given seconds.
fuzz() {
  local fuzzer="$build_dir/$1" corpus="$build_dir/$1_corpus" findings="$build_dir/fuzz_findings"
  [[ -x "$fuzzer" ]] || { echo "$fuzzer not built" >&2; exit 2; }
  mkdir -p "$corpus" "$findings"
  "$2" "$corpus"
  "$fuzzer" "$corpus" \
    -max_total_time="$seconds" \
    -rss_limit_mb=2048 \
    -malloc_limit_mb=2048 \
    -max_len=65536 \
    -timeout=10 \
    -print_final_stats=1 \
    -artifact_prefix="$findings/$1-"
}

seed_pngs() { cp -n "$repo"/tests/data/pngsuite/*.png "$repo"/src/templates/data/*.png "$1"/; }

# The inflater's seeds: the zlib streams inside those files (a first byte
# that places the chunk boundary, then the stream), and zlib's output for
# each kind of block.
seed_streams() {
  python3 - "$1" "$repo"/tests/data/pngsuite/*.png "$repo"/src/templates/data/*.png <<'PY'
import os, struct, sys, zlib
out = sys.argv[1]
def keep(name, stream):
    with open(os.path.join(out, name), "wb") as f:
        f.write(bytes([len(stream) // 2 % 256]) + stream)
for path in sys.argv[2:]:
    data, pos, idat = open(path, "rb").read(), 8, b""
    while pos + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        if kind == b"IDAT":
            idat += data[pos + 8:pos + 8 + length]
        pos += 12 + length
    if idat:
        keep(os.path.basename(path) + ".z", idat)
text = b"sheet hole edge corner menu " * 200 + bytes(range(256)) * 8
for level in (0, 1, 6, 9):
    for strategy in (zlib.Z_DEFAULT_STRATEGY, zlib.Z_FIXED, zlib.Z_HUFFMAN_ONLY, zlib.Z_RLE):
        c = zlib.compressobj(level, zlib.DEFLATED, 15, 8, strategy)
        keep(f"text-{level}-{strategy}.z", c.compress(text) + c.flush())
PY
}

fuzz png_decoder_fuzz seed_pngs
fuzz inflate_fuzz seed_streams
