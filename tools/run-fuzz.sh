#!/usr/bin/env bash
# Runs every fuzz target of build/fuzz side by side for SECONDS each (JOBS processes per
# target, sharing its corpus), seeded from assets/, and prints per target the inputs run (the sum
# over its processes), the wall seconds, the inputs a second, the coverage (cov: code edges, ft:
# features) and whether it stayed clean. Crashing inputs are kept in build/fuzz/artifacts/.
# Exit 1 when any target failed.
#   tools/run-fuzz.sh [SECONDS] [JOBS]
# On a shared machine: FUZZ_TARGETS="fuzz_waves fuzz_prefs" runs only those, FUZZ_PARALLEL=3
# runs at most three targets at a time, FUZZ_RUNS=N stops a target after N inputs (N/JOBS per process), and
# FUZZ_UNTIL=$(date -d 06:58 +%s) ends every target by then.
set -uo pipefail
seconds=${1:-60}
jobs=${2:-1}
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build/fuzz
assets=$root/assets
mkdir -p "$build/corpus" "$build/artifacts" "$build/logs"

# The largest input each target is given. Every reader is bounded by what its files really hold
# (the game's largest text table is 38 KB, a scene 97 KB), but fuzzing speed falls with the input
# size, and small inputs reach the same branches (a scene's limits, 200 levels of JSON and 64 of
# children, fit in 1 KB); a shipped file bigger than this is split into pieces that fit
# (fuzz/seeds.py).
max_len() {
  case $1 in
    fuzz_prefs | fuzz_ogg_stream) echo 16384 ;;
    fuzz_prefab | fuzz_tile_sheet | fuzz_tmx) echo 8192 ;;
    *) echo 4096 ;;
  esac
}

# Seed inputs: what the game ships.
seed() {  # target, files...
  local name=$1 dir=$build/corpus/$1
  shift
  mkdir -p "$dir"
  [ $# -gt 0 ] && python3 "$root/fuzz/seeds.py" "$(max_len "$name")" "$dir" "$@"
  # Never an empty corpus.
  [ -n "$(ls -A "$dir")" ] || printf '{}' > "$dir/empty"
}
seed fuzz_scene "$assets"/scenes/*.json
seed fuzz_prefab "$assets"/prefabs/*.json
seed fuzz_project "$assets/project.json"
seed fuzz_waves "$assets/waves.json"
seed fuzz_text_table "$assets"/text/*
seed fuzz_sprite_catalog "$assets/sprites/catalog.json"
seed fuzz_sound_catalog "$assets/sound/catalog.json"
seed fuzz_animator "$assets"/animators/*.json
seed fuzz_skeleton "$assets"/skeletons/*.json
seed fuzz_tile_sheet "$assets"/maps/*.json
seed fuzz_tmx "$assets"/maps/*.tmx
seed fuzz_art_map "$assets/art/art.json"
# Picture headers: the smallest PNG and JPEG starts of each kind the set uses.
seed fuzz_picture_header
if [ ! -f "$build/corpus/fuzz_picture_header/png" ]; then
  python3 - "$build/corpus/fuzz_picture_header" <<'PY'
import struct, sys, zlib
d = sys.argv[1]
def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 72, 72, 8, 6, 0, 0, 0))
open(d + "/png", "wb").write(png + chunk(b"IEND", b""))
def seg(marker, body):
    return b"\xff" + bytes([marker]) + struct.pack(">H", len(body) + 2) + body
frame = struct.pack(">BHHB", 8, 338, 600, 3) + b"\x01\x22\x00\x02\x11\x01\x03\x11\x01"
open(d + "/jpeg", "wb").write(b"\xff\xd8" + seg(0xE0, b"JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00")
                              + seg(0xC0, frame) + seg(0xDA, b"\x00") + b"\xff\xd9")
open(d + "/jpeg-exif", "wb").write(b"\xff\xd8" + seg(0xE1, b"Exif\x00\x00" + b"\x00" * 200)
                                   + b"\xff\xff" + seg(0xC2, frame))
PY
fi
# Ogg files: the free sound set's shortest recordings, when it is installed (one of them cut
# short, one padded), read there and never kept in the repository.
seed fuzz_ogg_stream
ogg_dir=/usr/share/games/wesnoth/1.16/data/core/sounds
if [ -d "$ogg_dir" ] && [ ! -f "$build/corpus/fuzz_ogg_stream/whole-0.ogg" ]; then
  i=0
  for f in $(find "$ogg_dir" -name '*.ogg' -size -16k | sort | head -4); do
    cp "$f" "$build/corpus/fuzz_ogg_stream/whole-$i.ogg"
    i=$((i + 1))
  done
  first=$build/corpus/fuzz_ogg_stream/whole-0.ogg
  if [ -f "$first" ]; then
    head -c $(($(stat -c %s "$first") / 2)) "$first" > "$build/corpus/fuzz_ogg_stream/cut.ogg"
    { cat "$first"; head -c 2000 /dev/zero; } | head -c 16384 > "$build/corpus/fuzz_ogg_stream/padded.ogg"
  fi
fi
seed fuzz_tile_state
if [ ! -f "$build/corpus/fuzz_tile_state/room_state.json" ]; then
  printf '%s' '{"X":1,"Y":2,"Width":2,"Height":2,"Layers":[{"Tiles":[0,1,2,3],"Flags":[0,1,0,1]},{"Tiles":[4,4,4,4],"Flags":[]}]}' \
    > "$build/corpus/fuzz_tile_state/room_state.json"
fi
seed fuzz_prefs
if [ ! -f "$build/corpus/fuzz_prefs/store.sqlite3" ]; then
  python3 - "$build/corpus/fuzz_prefs/store.sqlite3" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.executescript("CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
                 "PRAGMA user_version = 1;")
db.executemany("INSERT INTO prefs VALUES(?, ?)", [("LanguageNo", 1), ("Coin", 500), ("state", "{}")])
db.commit()
db.close()
PY
fi

targets=()
if [ -n "${FUZZ_TARGETS:-}" ]; then
  for name in $FUZZ_TARGETS; do
    [ -x "$build/fuzz/$name" ] || { echo "no fuzz target $name under $build/fuzz" >&2; exit 1; }
    targets+=("$build/fuzz/$name")
  done
else
  for t in "$build"/fuzz/fuzz_*; do [ -x "$t" ] && targets+=("$t"); done
fi
parallel=${FUZZ_PARALLEL:-${#targets[@]}}
if [ ${#targets[@]} -eq 0 ]; then
  echo "no fuzz targets under $build/fuzz (run: make fuzz)" >&2
  exit 1
fi

# Scratch files (the readers' files, the store and its journal) on a file system in memory
# when there is one: no disk writes or syncs per input.
scratch_root=/tmp
[ -d /dev/shm ] && [ -w /dev/shm ] && scratch_root=/dev/shm

# The sanitizer's bookkeeping, lighter than its defaults without finding less: allocation stacks
# 8 frames deep in reports, no filling of new blocks (its only use is showing reads of unset
# bytes, which it does not detect) and 64 MB of freed blocks held back (more than one input of
# any reader frees, so a use after free within an input is still caught).
export ASAN_OPTIONS=${ASAN_OPTIONS:-malloc_context_size=8:max_malloc_fill_size=0:quarantine_size_mb=64}

# One worker of a target: a libFuzzer process of its own, sharing the target's corpus folder
# (every worker reads what the others add) and writing its own log.
worker() {  # target binary, log, budget in seconds, inputs (empty: no limit)
  local t=$1 log=$2 budget=$3 runs=$4 name tmp limit=()
  name=$(basename "$t")
  [ -n "$runs" ] && limit=(-runs="$runs")
  # Each worker in a folder of its own, so that their scratch files never meet.
  tmp=$(mktemp -d -p "$scratch_root" castle-fuzz-run-XXXXXX)
  (cd "$tmp" && TMPDIR=$tmp "$t" "${limit[@]}" -max_total_time="$budget" -timeout=10 \
     -rss_limit_mb=2048 -max_len="$(max_len "$name")" -print_final_stats=1 \
     -artifact_prefix="$build/artifacts/$name-" "$build/corpus/$name" > "$log" 2>&1)
  local rc=$?
  rm -rf "$tmp"
  return $rc
}

for t in "${targets[@]}"; do
  # No more than `parallel` targets at once.
  while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do wait -n; done
  name=$(basename "$t")
  rm -f "$build/logs/$name".*
  # A target started late gets only the time left before FUZZ_UNTIL (seconds since 1970).
  budget=$seconds
  if [ -n "${FUZZ_UNTIL:-}" ]; then
    left=$((FUZZ_UNTIL - $(date +%s)))
    [ "$left" -lt "$budget" ] && budget=$left
    if [ "$budget" -le 0 ]; then
      echo "no time left for $name" > "$build/logs/$name.0.log"
      echo 1 > "$build/logs/$name.rc"
      continue
    fi
  fi
  # FUZZ_RUNS is the target's total: shared out among its workers.
  share=
  [ -n "${FUZZ_RUNS:-}" ] && share=$(((FUZZ_RUNS + jobs - 1) / jobs))
  (began=$(date +%s)
   pids=() rc=0
   for ((i = 0; i < jobs; i++)); do
     worker "$t" "$build/logs/$name.$i.log" "$budget" "$share" &
     pids+=($!)
   done
   for pid in "${pids[@]}"; do wait "$pid" || rc=1; done
   echo $(($(date +%s) - began)) > "$build/logs/$name.seconds"
   echo $rc > "$build/logs/$name.rc") &
done
wait

status=0
printf '%-22s %12s %8s %5s %8s %7s %8s  %s\n' target inputs seconds procs per-sec cov ft result
for t in "${targets[@]}"; do
  name=$(basename "$t")
  logs=("$build/logs/$name".*.log)
  rc=$(cat "$build/logs/$name.rc" 2>/dev/null || echo 1)
  # The sum over the workers of the inputs each ran; the wall time of the slowest.
  runs=$(cat "${logs[@]}" | grep -o 'stat::number_of_executed_units: [0-9]*' | awk '{s+=$2} END {print s+0}')
  secs=$(cat "$build/logs/$name.seconds" 2>/dev/null)
  # Coverage of the worker that reached the most features (every worker shares the corpus).
  cov=$(for log in "${logs[@]}"; do grep -oE 'cov: [0-9]+ ft: [0-9]+' "$log" | tail -1; done |
        sort -t' ' -k4 -n | tail -1)
  rate=-
  [ -n "$secs" ] && [ "$secs" -gt 0 ] && rate=$((runs / secs))
  result=clean
  if [ "$rc" != 0 ] || cat "${logs[@]}" |
       grep -qE 'ERROR: (AddressSanitizer|UndefinedBehaviorSanitizer|LeakSanitizer|libFuzzer)|runtime error:|deadly signal|timeout'; then
    result="FAILED (see $build/logs/$name.*.log)"
    status=1
  fi
  printf '%-22s %12s %8s %5s %8s %7s %8s  %s\n' "$name" "$runs" "${secs:--}" "$jobs" "$rate" \
    "$(echo "$cov" | awk '{print $2}')" "$(echo "$cov" | awk '{print $4}')" "$result"
done
exit $status
