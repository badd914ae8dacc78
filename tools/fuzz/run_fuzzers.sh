#!/usr/bin/env bash
# Builds the libFuzzer harnesses with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer in build-fuzz, then runs each for SECONDS
# (default 10). Exits non-zero when a harness finds a crash, a leak or a
# timeout; the input that failed is left in build-fuzz/findings.
#
#   tools/fuzz/run_fuzzers.sh [SECONDS]
set -euo pipefail

seconds="${1:-10}"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="$root/build-fuzz"
harnesses=(fuzz_read_number fuzz_arguments fuzz_dispatch_line fuzz_save_file fuzz_media_info
           fuzz_index_reader fuzz_project_file fuzz_routes fuzz_lsp_messages)

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DKOBRI_FUZZ=ON -DKOBRI_SANITIZE=ON -DKOBRI_GUI=OFF -DKOBRI_BENCH=OFF >/dev/null
ninja -C "$build" -j"${KOBRI_FUZZ_JOBS:-2}" "${harnesses[@]}"

mkdir -p "$build/findings"
status=0
for name in "${harnesses[@]}"; do
    binary="$(find "$build" -type f -name "$name" -perm -u+x | head -n 1)"
    corpus="$build/corpus/$name"
    # The route explorer takes the dispatcher's inputs: seeds and dictionary.
    source="$name"
    [[ "$name" == fuzz_routes ]] && source=fuzz_dispatch_line
    seeds="$root/tests/fuzz/corpus/$source"
    mkdir -p "$corpus"
    options=(-max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -print_final_stats=1
             -artifact_prefix="$build/findings/$name-")
    if [[ -f "$root/tests/fuzz/$source.dict" ]]; then options+=(-dict="$root/tests/fuzz/$source.dict"); fi
    log="$build/findings/$name.log"
    echo "== $name for ${seconds}s (log: $log)"
    if "$binary" "${options[@]}" "$corpus" "$seeds" >"$log" 2>&1; then
        grep -E '^(stat::number_of_executed_units|stat::peak_rss_mb|Done)' "$log" || true
    else
        tail -n 60 "$log"
        echo "!! $name failed; the input is in $build/findings/"
        status=1
    fi
done
exit "$status"
