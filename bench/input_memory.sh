#!/bin/bash
# Peak memory of the article commands on a large article, read from a file and from a pipe:
#   bench/input_memory.sh BUILD_DIR [MB]          (default 1024 MB; BUILD_DIR holds bin/loomcraft-cli)
# Prints, for each command, the peak resident memory, the exit code and the seconds taken.
# A command that holds the whole text refuses an article above its limit (exit 1) instead
# of growing with it; spin streams a file of any size.
set -u
cli=${1:-build-tests}/bin/loomcraft-cli
mb=${2:-1024}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
article=$work/article.txt
yes 'The {quick|fast|rapid} brown fox {jumps|leaps} over the {lazy|idle|sleepy} dog. A plain sentence follows it.' \
  | head -c $((mb * 1024 * 1024)) >"$article"
echo "article: $mb MB, $cli"

# peak KB, exit code and seconds of one run, its output thrown away
measure() {
  local from=$1; shift
  if [[ $from == file ]]; then
    /usr/bin/time -o "$work/time" -f '%M %x %e' "$cli" "$@" "$article" >/dev/null 2>&1
  else
    cat "$article" | /usr/bin/time -o "$work/time" -f '%M %x %e' "$cli" "$@" >/dev/null 2>&1
  fi
  local kb code seconds
  read -r kb code seconds < <(tail -1 "$work/time")
  printf '%-18s %-5s peak %6d MB  exit %s  %6.1f s\n' "$*" "$from" $((kb / 1024)) "$code" "$seconds"
}

for command in "spin --seed 1" "count" "count --lengths" "check" "unique"; do
  for from in file pipe; do
    # shellcheck disable=SC2086
    measure $from $command
  done
done
