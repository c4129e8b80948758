#!/usr/bin/env bash
# The parsers whose core needs no Windows header, built natively with clang's
# libFuzzer and the address and undefined-behaviour sanitizers, and run from the
# recorded corpus. Not part of the test suite; a long run at low priority:
#   scripts/fuzz-native.sh [SECONDS per target] [SEED]   (default 60 s, seed from the clock)
#   scripts/fuzz-native.sh --planted                     the planted over-read must be reported
# Findings (crash-*, leak-*, timeout-* inputs) land in build/native-fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
out=build/native-fuzz
mkdir -p "$out/findings"
command -v clang++ >/dev/null || { echo "fuzz-native: clang++ is missing (apt-get install clang)"; exit 1; }
flags=(-std=c++17 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined
       -Iserialdrv/src -Icommon/link)

build() {  # name sources...
  local name=$1; shift
  clang++ "${flags[@]}" -o "$out/$name" "$@"
}

# Seeds: the recorded octets of a kind, one file each.
seeds() {  # kind folder
  local kind=$1 dir=$2
  rm -rf "$dir"; mkdir -p "$dir"
  local i=0
  cat tools/fuzz/corpus/*.rec | awk -v k="$kind" '$1 == k { print $2 }' | sort -u | while read -r hex; do
    i=$((i + 1)); echo -n "$hex" | xxd -r -p > "$dir/$i"
  done
}

if [ "${1:-}" = "--planted" ]; then
  build planted tools/fuzz/native/PlantedOverReadFuzzer.cpp
  seeds info-to-driver "$out/seeds-planted"
  if "$out/planted" -runs=200000 -seed=1 -artifact_prefix="$out/findings/planted-" "$out/seeds-planted" \
      > "$out/planted.log" 2>&1; then
    echo "fuzz-native: the planted over-read was NOT reported"; exit 1
  fi
  grep -m1 -E "ERROR: AddressSanitizer: [a-z-]+" "$out/planted.log"
  echo "fuzz-native: the planted over-read was reported"
  exit 0
fi

seconds="${1:-60}"
seed="${2:-$(date +%s)}"
build hdlc_decoder tools/fuzz/native/HdlcDecoderFuzzer.cpp serialdrv/src/HdlcFraming.cpp
build frame_cutter tools/fuzz/native/FrameCutterFuzzer.cpp common/link/ByteBuffer.cpp
seeds line-to-driver "$out/seeds-line"
seeds info-to-driver "$out/seeds-frames"
status=0
for target in hdlc_decoder frame_cutter; do
  dir="$out/seeds-line"; [ "$target" = frame_cutter ] && dir="$out/seeds-frames"
  work="$out/work-$target"; mkdir -p "$work"
  echo "fuzz-native: $target seed=$seed for ${seconds}s"
  set +e
  nice -n 19 "$out/$target" -seed="$seed" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$out/findings/$target-" "$work" "$dir" > "$out/$target.log" 2>&1
  rc=$?
  set -e
  grep -E "^stat::number_of_executed_units|^stat::peak_rss_mb|^#[0-9]+ +DONE" "$out/$target.log" || true
  if [ $rc -ne 0 ]; then
    status=1
    echo "fuzz-native: $target FOUND a fault (log: $out/$target.log)"
    grep -m3 -E "ERROR|SUMMARY" "$out/$target.log" || true
  else
    echo "fuzz-native: $target no fault"
  fi
done
exit $status
