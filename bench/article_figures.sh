#!/bin/bash
# The large-article figures, one process each:  bench/article_figures.sh BUILD_DIR
set -u
bin=${1:-build-tests}/bin/bench_article_figures
# Sizes in MiB: 100 MiB is past the editor's limit of 100 MB, so the largest is 95.
for mb in 0.1 1 10 95; do "$bin" keys $mb; done
for mb in 2 6; do "$bin" oneline $mb; done
