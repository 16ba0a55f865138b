#!/usr/bin/env bash
# Builds the program in Release and runs the benchmarks; arguments go to each (rows).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build
build/bench/bench_store "$@"
build/bench/bench_listview "$@"
build/bench/bench_switchboard "$@"
build/bench/bench_startup "$@"
build/bench/bench_reports "$@"
build/bench/bench_find "$@"
build/bench/bench_recordform "$@"
build/bench/bench_dialogs "$@"
# The switchboard once more as a screen reader's user runs it.
bench/accessible.sh "$@"
