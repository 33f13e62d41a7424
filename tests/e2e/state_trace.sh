#!/usr/bin/env bash
# usage: state_trace.sh THRONG [OTHER_THRONG]
# The state digests that --trace-state prints once per simulated second must agree between two
# headless runs of one seed (with OTHER_THRONG, the second run is that build's: a Debug build
# against an optimised one), must tell two seeds apart, and must agree between a headless run and
# a windowed autoplay run of the same seed under a virtual display, as must their match reports.
set -uo pipefail
throng=$1
other=${2:-$1}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail=0

# trace NAME COMMAND...: runs COMMAND (throng, or a launcher and throng, with its flags) as a traced
# autoplay; the trace lines go to $dir/NAME.trace, the reports to $dir/NAME.json.
trace() {
  local name=$1
  shift
  rm -rf "$dir/data"
  "$@" --autoplay --trace-state --json --data-dir "$dir/data" > "$dir/$name.out" 2> "$dir/$name.err"
  local code=$?
  [ $code -eq 0 ] || { cat "$dir/$name.err"; echo "$name: throng exited with $code"; return 1; }
  grep '^state ' "$dir/$name.err" > "$dir/$name.trace"
  sed -E 's/,"wall_seconds":[0-9.]+//' "$dir/$name.out" > "$dir/$name.json"
}

# same A B WHAT: the traces and reports of A and B agree, and the trace is not empty.
same() {
  if [ ! -s "$dir/$1.trace" ]; then echo "$3: no state lines"; fail=1; return; fi
  if ! cmp -s "$dir/$1.trace" "$dir/$2.trace"; then
    echo "$3: state digests differ, first at:"
    diff "$dir/$1.trace" "$dir/$2.trace" | head -4
    fail=1
  elif ! cmp -s "$dir/$1.json" "$dir/$2.json"; then
    echo "$3: reports differ"; cat "$dir/$1.json" "$dir/$2.json"; fail=1
  else
    echo "$3: $(wc -l < "$dir/$1.trace") seconds alike"
  fi
}

for mode in classic solo; do
  trace "$mode-a" "$throng" --headless --mode $mode --seed 3 --matches 2 || exit 1
  trace "$mode-b" "$other" --headless --mode $mode --seed 3 --matches 2 || exit 1
  same "$mode-a" "$mode-b" "$mode, two headless runs of seed 3"
done
trace other-seed "$throng" --headless --seed 4 --matches 2 || exit 1
if cmp -s "$dir/classic-a.trace" "$dir/other-seed.trace"; then
  echo "seeds 3 and 4 give the same digests: the trace sees nothing"; fail=1
fi

if command -v xvfb-run > /dev/null; then
  trace headless "$throng" --headless --seed 5 --frames 900 || exit 1
  trace windowed xvfb-run -a -s "-screen 0 1080x1920x24" "$throng" --seed 5 --frames 900 || exit 1
  same headless windowed "seed 5, headless and in a window"
else
  echo "skipped the windowed run: xvfb-run is not installed (scripts/setup installs it)"
fi
exit $fail
