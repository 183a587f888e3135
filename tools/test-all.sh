#!/bin/bash
# Builds twice and runs every test in both: a normal build (with the benchmarks, so they keep
# compiling) and an AddressSanitizer + UndefinedBehaviorSanitizer build without them, whose tests
# include replaying the fuzz corpora through the harnesses (docs/testing.md). The libFuzzer build
# itself (clang, preset "fuzz") is for long fuzz runs, not CI.
# Expects the packages of tools/install-deps.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tools/lsan.supp

echo "== normal build"
cmake --preset default >/dev/null
cmake --build --preset default -j"$jobs"
ctest --preset default -j"$jobs"
# ctest gives every test its own process; one process in shuffled order finds tests that lean on
# what an earlier one left behind. A new order every run (gtest takes seeds 1..99999), printed
# with the command that repeats it; KF_TEST_SEED=N pins one.
seed=${KF_TEST_SEED:-$(($(date +%s) % 99999 + 1))}
echo "== unit tests in one process, random order, seed $seed" \
     "(again: ./build/unit_tests --gtest_shuffle --gtest_random_seed=$seed)"
./build/unit_tests --gtest_shuffle --gtest_random_seed="$seed" --gtest_brief=1
echo "== scene check"
./build/game --check

echo "== sanitizer build"
cmake --preset asan >/dev/null
cmake --build --preset asan -j"$jobs"
ctest --preset asan -j"$jobs"
