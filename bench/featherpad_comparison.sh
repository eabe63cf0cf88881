#!/bin/bash
# Loomcraft next to FeatherPad (Debian package featherpad, a plain Qt text editor) in real
# windows: each run starts its own Xvfb and openbox, opens the same article in one program,
# types into it with xdotool and reads the process's CPU time (/proc/PID/stat) and peak
# memory (VmHWM in /proc/PID/status). Runs alternate between the programs; the ratios are
# Loomcraft's median over FeatherPad's.
#
#   bench/featherpad_comparison.sh [-d DISPLAY] [-r RUNS] [-n BRACES] LOOMCRAFT BUILD_DIR MB...
#
# MB counts MiB, as the benchmarks do; FeatherPad opens at most 100 MiB, so "100 MB" is 95.
# LOOMCRAFT is the program to compare (e.g. build/bin/Loomcraft of any commit); BUILD_DIR
# holds bench_article_figures, which writes the articles (the benchmarks' own article).
# Per run and program:
#   load      wall seconds from the start until the process has been idle for a while (the
#             idle wait itself not counted), and the CPU seconds it spent until then
#   letter    CPU per letter over 50 letters typed near the start of the article
#   "{" / BS  CPU per "{" and per the Backspace that removes it, each waited out, BRACES times
#   peak      VmHWM after the load and after all the keys (the "3 braces" of the goal are
#             the first three of the BRACES)
set -u
display=:97
runs=2
braces=10
while getopts "d:r:n:" opt; do
  case $opt in
    d) display=$OPTARG ;;
    r) runs=$OPTARG ;;
    n) braces=$OPTARG ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
if (($# < 3)); then
  echo "usage: $0 [-d DISPLAY] [-r RUNS] [-n BRACES] LOOMCRAFT BUILD_DIR MB..." >&2
  exit 2
fi
loomcraft=$(realpath "$1")
writer=$(realpath "$2")/bin/bench_article_figures
shift 2
for tool in Xvfb openbox xdotool xprop featherpad; do
  command -v $tool >/dev/null || { echo "missing $tool (apt-get install xvfb openbox xdotool x11-utils featherpad)" >&2; exit 1; }
done
work=$(mktemp -d /tmp/featherpad-comparison.XXXXXX)
tick=$(getconf CLK_TCK)
xvfb_pid= wm_pid= app_pid=

cleanup() {
  for pid in $app_pid $wm_pid $xvfb_pid; do kill "$pid" 2>/dev/null; done
  for pid in $app_pid $wm_pid $xvfb_pid; do wait "$pid" 2>/dev/null; done
  app_pid= wm_pid= xvfb_pid=
}
trap 'cleanup; rm -rf "$work"' EXIT

# CPU ticks (user + system) of the process.
cpu_ticks() { awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$1/stat"; }
peak_mb() { awk '/^VmHWM/ { printf "%.0f", $2 / 1024 }' "/proc/$1/status"; }
now() { date +%s.%N; }

# Waits until the process has spent no CPU for quiet seconds; prints the wall time at which
# it last spent some (or at the start, when it spent none).
wait_idle() {
  local pid=$1 quiet=${2:-0.6} last changed ticks since
  last=$(cpu_ticks "$pid") changed=$(now) since=$(now)
  while :; do
    sleep 0.05
    [[ -e /proc/$pid ]] || { echo "$changed"; return 1; }
    ticks=$(cpu_ticks "$pid")
    if [[ $ticks != "$last" ]]; then
      last=$ticks changed=$(now)
    elif (($(echo "$(now) - $changed > $quiet" | bc))); then
      echo "$changed"
      return 0
    fi
  done
}

start_display() {
  Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.05; done
  DISPLAY=$display openbox >/dev/null 2>&1 &
  wm_pid=$!
  # The window manager must be up before the program starts: a window mapped before it is
  # taken over later, and the resize that brings makes the load look longer than it is.
  for _ in $(seq 100); do
    DISPLAY=$display xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
  done
  sleep 0.2
}

# One run: prints "load_wall load_cpu letter_ms brace_ms backspace_ms peak_load peak_keys".
run_one() {
  local program=$1 file=$2 home=$work/home-$program
  rm -rf "$home"
  mkdir -p "$home"
  start_display
  local started
  started=$(now)
  case $program in
    loomcraft) HOME=$home DISPLAY=$display "$loomcraft" "$file" >/dev/null 2>&1 & ;;
    featherpad) HOME=$home DISPLAY=$display featherpad --standalone "$file" >/dev/null 2>&1 & ;;
  esac
  app_pid=$!
  sleep 0.3
  local idle_at
  idle_at=$(wait_idle "$app_pid" 1.5)
  local load_wall load_cpu peak_load
  load_wall=$(echo "$idle_at - $started" | bc)
  load_cpu=$(echo "scale=3; $(cpu_ticks "$app_pid") / $tick" | bc)
  peak_load=$(peak_mb "$app_pid")

  local window
  window=$(DISPLAY=$display xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | tail -1)
  DISPLAY=$display xdotool windowactivate --sync "$window" 2>/dev/null
  DISPLAY=$display xdotool windowsize --sync "$window" 1000 800 windowmove --sync "$window" 0 0 2>/dev/null
  wait_idle "$app_pid" 0.5 >/dev/null
  # The caret goes to the third line of text: the click lands in the editor, Ctrl+Home
  # and two Downs put it in the same place in both programs.
  DISPLAY=$display xdotool mousemove --sync 400 300 click 1 key ctrl+Home Down Down End Left
  wait_idle "$app_pid" 0.5 >/dev/null

  # What the idle process spends (a blinking caret) is taken off the figures.
  local t0 c0 idle_rate
  t0=$(now) c0=$(cpu_ticks "$app_pid")
  sleep 2
  idle_rate=$(echo "scale=6; ($(cpu_ticks "$app_pid") - $c0) / ($(now) - $t0)" | bc)

  local letters=50
  t0=$(now) c0=$(cpu_ticks "$app_pid")
  DISPLAY=$display xdotool type --delay 40 "$(printf 'a%.0s' $(seq $letters))"
  local t1
  t1=$(wait_idle "$app_pid" 0.6)
  local letter_ms
  letter_ms=$(echo "scale=3; (($(cpu_ticks "$app_pid") - $c0) - $idle_rate * ($t1 - $t0)) * 1000 / $tick / $letters" | bc)

  local brace_ticks=0 back_ticks=0 brace_wall=0 back_wall=0 i
  for ((i = 0; i < braces; ++i)); do
    t0=$(now) c0=$(cpu_ticks "$app_pid")
    DISPLAY=$display xdotool key braceleft
    t1=$(wait_idle "$app_pid" 0.4)
    brace_ticks=$((brace_ticks + $(cpu_ticks "$app_pid") - c0))
    brace_wall=$(echo "$brace_wall + $t1 - $t0" | bc)
    t0=$(now) c0=$(cpu_ticks "$app_pid")
    DISPLAY=$display xdotool key BackSpace
    t1=$(wait_idle "$app_pid" 0.4)
    back_ticks=$((back_ticks + $(cpu_ticks "$app_pid") - c0))
    back_wall=$(echo "$back_wall + $t1 - $t0" | bc)
  done
  local brace_ms back_ms peak_keys
  brace_ms=$(echo "scale=3; ($brace_ticks - $idle_rate * $brace_wall) * 1000 / $tick / $braces" | bc)
  back_ms=$(echo "scale=3; ($back_ticks - $idle_rate * $back_wall) * 1000 / $tick / $braces" | bc)
  peak_keys=$(peak_mb "$app_pid")
  if [[ -n ${SHOT:-} ]]; then
    DISPLAY=$display import -window root "$SHOT-$program.png" 2>/dev/null
  fi
  cleanup
  echo "$load_wall $load_cpu $letter_ms $brace_ms $back_ms $peak_load $peak_keys"
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
ratio() { echo "scale=2; $1 / $2" | bc 2>/dev/null || echo "-"; }

for mb in "$@"; do
  file=$work/article-$mb.txt
  "$writer" write "$mb" "$file" >/dev/null 2>&1 || { echo "cannot write the article" >&2; exit 1; }
  # FeatherPad refuses files of more than 100 MiB: "100 MB" is 95 (MiB, about 100,000,000 bytes).
  if (($(stat -c %s "$file") > 100 * 1024 * 1024)); then
    echo "$mb MB: FeatherPad does not open files larger than 100 MiB; ask for 95 (about 100,000,000 bytes)" >&2
    continue
  fi
  : >"$work/loomcraft.runs"
  : >"$work/featherpad.runs"
  for ((run = 0; run < runs; ++run)); do
    for program in loomcraft featherpad; do
      result=$(run_one $program "$file")
      echo "$result" >>"$work/$program.runs"
      printf '%s MB run %d %-10s load %6.2f s (CPU %6.2f s)  letter %7.2f ms  "{" %8.2f ms  Backspace %8.2f ms  peak %5d -> %5d MB\n' \
        "$mb" "$run" "$program" $result
    done
  done
  echo
  echo "$mb MB, medians of $runs runs      Loomcraft   FeatherPad   ratio   goal"
  for field in 1:load_wall_s 2:load_cpu_s 3:letter_ms 4:brace_ms 5:backspace_ms 6:peak_load_MB 7:peak_keys_MB; do
    column=${field%%:*} name=${field#*:}
    l=$(cut -d' ' -f"$column" "$work/loomcraft.runs" | median)
    f=$(cut -d' ' -f"$column" "$work/featherpad.runs" | median)
    # "{" and Backspace are held against FeatherPad's "{".
    case $name in
      backspace_ms) f=$(cut -d' ' -f4 "$work/featherpad.runs" | median); goal="<= 2 (vs FeatherPad's \"{\")" ;;
      brace_ms) goal="<= 2" ;;
      peak_keys_MB) goal="<= 1.2" ;;
      letter_ms|load_wall_s|load_cpu_s) goal="<= 1.0" ;;
      *) goal="" ;;
    esac
    printf '  %-14s %10.2f %12.2f %7s   %s\n' "$name" "$l" "$f" "$(ratio "$l" "$f")" "$goal"
  done
  l_load=$(cut -d' ' -f6 "$work/loomcraft.runs" | median)
  l_keys=$(cut -d' ' -f7 "$work/loomcraft.runs" | median)
  printf '  %-14s %10s\n' "growth_keys" "$(ratio "$l_keys" "$l_load")"
  echo
done
