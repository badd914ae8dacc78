#!/usr/bin/env bash
# Builds and runs every test: the whole suite, then the engine tests again
# under AddressSanitizer and UndefinedBehaviorSanitizer, then a short smoke
# run of each fuzzer. Headless: no display and no sound device needed.
set -euo pipefail
cd "$(dirname "$0")/.."

export QT_QPA_PLATFORM=offscreen
export SDL_AUDIODRIVER=dummy
export KOBRI_WINDOWS_DIR="$(mktemp -d)"
trap 'rm -rf "$KOBRI_WINDOWS_DIR"' EXIT
jobs=$(nproc)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
ninja -C build -j"$jobs"

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKOBRI_SANITIZE=ON -DKOBRI_GUI=OFF -DKOBRI_BENCH=OFF >/dev/null
ninja -C build-asan -j"$jobs" kobri_engine_tests kobri_reference_tests kobri_binder_tests kobri_check_tests \
    kobri_routes_tests kobri_warp_tests kobri_json_tests kobri_lsp_tests kobri-lsp

status=0
echo "== engine, binder, checker, route explorer, warp, JSON and language server tests under ASan+UBSan =="
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build-asan -L 'engine|binder|check|routes|warp|json|lsp' -j"$jobs" --output-on-failure || status=1

if [ -x tools/fuzz/run_fuzzers.sh ]; then
    echo "== fuzzer smoke runs =="
    tools/fuzz/run_fuzzers.sh 5 || status=1
fi

echo "== whole suite =="
ctest --test-dir build -j"$jobs" --output-on-failure || status=1
exit $status
