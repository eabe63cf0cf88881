#!/bin/bash
# Peak memory of the article commands on a large article, read from a file and from a pipe:
#   bench/input_memory.sh BUILD_DIR [MB] [ODD_MB]
# BUILD_DIR holds bin/loomcraft-cli and bin/weavecraft-cli; MB is the size of the article
# (default 1024), ODD_MB that of the pathological articles (default MB): nothing but "{",
# nothing but "|", tokens nested millions deep in a regular way and closed again, and
# braces nested without a pattern (random letters, bars and "{", never closed). spin makes
# its draws in a first reading and writes only the chosen text in a second, so it runs on
# the regular nesting at any size. Prints, for each
# command, the peak resident memory, the exit code and the seconds taken; then the same
# for a shuffle of SHUFFLE_ARTICLES (default 20000) articles of SHUFFLE_TIPS (default 1000)
# paragraphs each. Every command reads its input in pieces: a pipe is copied to an unnamed
# temporary file (in TMPDIR) as far as its text goes, so that it can be read twice.
set -u
build=${1:-build-tests}
cli=$build/bin/loomcraft-cli
mb=${2:-1024}
odd_mb=${3:-$mb}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bytes=$((mb * 1024 * 1024))
odd_bytes=$((odd_mb * 1024 * 1024))

# peak KB, exit code and seconds of one run, its output thrown away
measure() {
  local label=$1 from=$2 input=$3; shift 3
  if [[ $from == file ]]; then
    /usr/bin/time -o "$work/time" -f '%M %x %e' "$@" "$input" >/dev/null 2>&1
  else
    cat "$input" | /usr/bin/time -o "$work/time" -f '%M %x %e' "$@" >/dev/null 2>&1
  fi
  local kb code seconds
  read -r kb code seconds < <(tail -1 "$work/time")
  printf '%-14s %-18s %-5s peak %6d MB  exit %s  %7.1f s\n' "$label" "${*:2}" "$from" $((kb / 1024)) "$code" "$seconds"
}

article=$work/article.txt
yes 'The {quick|fast|rapid} brown fox {jumps|leaps} over the {lazy|idle|sleepy} dog. A plain sentence follows it.' \
  | head -c "$bytes" >"$article"
echo "article: $mb MB, pathological articles: $odd_mb MB, $cli"
for command in "spin --seed 1" "count" "count --lengths" "check" "unique"; do
  for from in file pipe; do
    # shellcheck disable=SC2086
    measure article $from "$article" "$cli" $command
  done
done
rm -f "$article"

odd=$work/odd.txt
for kind in open bars nested irregular; do
  case $kind in
    open) head -c "$odd_bytes" /dev/zero | tr '\0' '{' >"$odd" ;;
    bars) head -c "$odd_bytes" /dev/zero | tr '\0' '|' >"$odd" ;;
    # "{a|" nested, then as many "}": a million levels for every 4 MB
    nested) { head -c $((odd_bytes / 4 * 3)) /dev/zero | tr '\0' '{' | sed 's/{{{/{a|/g';
              head -c $((odd_bytes / 4)) /dev/zero | tr '\0' '}'; } >"$odd" ;;
    # every byte one of a, b, c, "{" or "|" at random: "{" nested a fifth as deep as long
    irregular) head -c "$odd_bytes" /dev/urandom \
                 | tr '\000-\377' "$(printf 'abc{|%.0s' {1..52} | head -c 256)" >"$odd" ;;
  esac
  commands=("spin --seed 1" "count" "count --lengths" "check" "unique")
  for command in "${commands[@]}"; do
    for from in file pipe; do
      # shellcheck disable=SC2086
      measure "$kind" $from "$odd" "$cli" $command
    done
  done
done
rm -f "$odd"

# The shuffler: many long articles from a list of tips, with the similarity report.
articles=${SHUFFLE_ARTICLES:-20000}
tips=${SHUFFLE_TIPS:-1000}
shuffle=$build/bin/weavecraft-cli
if [[ -x $shuffle ]]; then
  for ((i = 1; i <= 5000; i++)); do
    echo "Tip $i: keep the $((i % 97)) rules of the $((i % 89)) house and the $((i % 83)) garden near $((i * 7 % 1009))."
  done >"$work/tips.txt"
  printf '%s\n' 'Title one' 'Title two' 'Title three' >"$work/titles.txt"
  mkdir -p "$work/out"
  entry() { printf '<%%%%%s%%%%>%s<%%%%/%s%%%%>\r\n' "$1" "$2" "$1"; }
  { entry RSArticlesToCreate "$articles"; entry RSPPAIni "$tips"; entry RSPPAEnd "$tips"
    entry RSRandomTitle -1; entry RSUseTitles -1; entry BrowseRSOutputFolder "$work/out"; } >"$work/settings.ini"
  /usr/bin/time -o "$work/time" -f '%M %x %e' "$shuffle" shuffle --tips "$work/tips.txt" --titles "$work/titles.txt" \
    --settings "$work/settings.ini" --seed 1 >"$work/report" 2>"$work/err"
  read -r kb code seconds < <(tail -1 "$work/time")
  printf '%-14s %-18s %-5s peak %6d MB  exit %s  %7.1f s\n' shuffle "$articles x $tips" file $((kb / 1024)) "$code" "$seconds"
  tail -2 "$work/report"
  head -3 "$work/err"
fi
