#!/usr/bin/env bash
# Zelvo's one entry point. On a fresh Debian 12 machine it installs what is missing, configures and builds.
#   ./zelvo.sh run              build and start the application
#   ./zelvo.sh test             build and run every test
#   ./zelvo.sh build            build only
#   ./zelvo.sh bench            build and run the benchmarks
#   ./zelvo.sh package          build the Debian package (build/packages/zelvo_<version>_<arch>.deb)
#   ./zelvo.sh sanitize         Debug build with -Werror, ASan and UBSan (build-asan); run the core and CLI tests
#   ./zelvo.sh include-check    check that src/ keeps its layer rules (tools/check-includes.py)
#   ./zelvo.sh format           format the sources with .clang-format
#   ./zelvo.sh format-check     list the sources that differ from .clang-format; fail if there are any
#   ./zelvo.sh fuzz [SECONDS]   build the fuzz targets with clang (build-fuzz) and run each for SECONDS (120)
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
BUILD_DIR="${ZELVO_BUILD_DIR:-$ROOT/build}"
ASAN_BUILD_DIR="${ZELVO_ASAN_BUILD_DIR:-$ROOT/build-asan}"
# Compiler-cache entries keyed by paths relative to the checkout, so a second clone (another folder, a CI
# checkout) reuses what the first one compiled.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$ROOT}"
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
FUZZ_BUILD_DIR="${ZELVO_FUZZ_BUILD_DIR:-$ROOT/build-fuzz}"

APT_PACKAGES=(
    cmake ninja-build ccache g++ pkg-config
    libsqlite3-dev libicu-dev
    qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-webengine-dev qt6-qpa-plugins
    qt6-l10n-tools qt6-tools-dev
    libgl-dev libvulkan-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    fonts-inter xvfb xauth poppler-utils
    clang-format desktop-file-utils appstream
)
# Only for the commands that need them.
PACKAGE_PACKAGES=(dpkg-dev file)
FUZZ_PACKAGES=(clang libclang-rt-14-dev llvm)

log() { printf '\033[1m==> %s\033[0m\n' "$*" >&2; }
die() { printf 'zelvo.sh: %s\n' "$*" >&2; exit 1; }

as_root() {
    if [[ $(id -u) -eq 0 ]]; then
        "$@"
    elif command -v sudo >/dev/null 2>&1; then
        sudo "$@"
    else
        die "installing packages needs root; run as root or install sudo"
    fi
}

missing_packages() {
    local missing=() package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q '^install ok installed$'; then
            missing+=("$package")
        fi
    done
    printf '%s\n' "${missing[@]}"
}

# Installs the packages given that are missing.
ensure_packages() {
    mapfile -t missing < <(missing_packages "$@")
    if [[ ${#missing[@]} -gt 0 && -n ${missing[0]} ]]; then
        log "Installing ${missing[*]}"
        as_root env DEBIAN_FRONTEND=noninteractive apt-get update -q
        as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
    fi
}

install_dependencies() { ensure_packages "${APT_PACKAGES[@]}" "$@"; }

configure() {
    if [[ ! -f "$BUILD_DIR/build.ninja" ]]; then
        log "Configuring into $BUILD_DIR"
        cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release
    fi
}

build() {
    install_dependencies "$@"
    configure
    log "Building"
    cmake --build "$BUILD_DIR"
}

has_display() { [[ -n ${DISPLAY:-} || -n ${WAYLAND_DISPLAY:-} ]]; }

cmd_run() {
    if ! has_display && [[ -z ${QT_QPA_PLATFORM:-} ]]; then
        die "no display found (DISPLAY and WAYLAND_DISPLAY are unset). On a machine without a display, run: xvfb-run -a ./zelvo.sh run"
    fi
    build
    exec "$BUILD_DIR/zelvo" "$@"
}

cmd_test() {
    build
    log "Testing"
    # A hung test fails after ten minutes instead of holding the run. A crashing Qt test reports its signal and
    # fails; QtTest's own stack dump attaches gdb, which hangs where tracing is restricted, so it is off.
    local ctest=(env QTEST_DISABLE_STACK_DUMP=1 ctest --test-dir "$BUILD_DIR" --output-on-failure --parallel 2
        --timeout 600 "$@")
    # Widget tests run offscreen; tests of web views need a display, so give them a virtual one when there is none.
    if has_display; then
        "${ctest[@]}"
    else
        xvfb-run -a -s "-screen 0 1600x1000x24" "${ctest[@]}"
    fi
}

cmd_bench() {
    build
    [[ -x "$BUILD_DIR/bench/zelvo-bench" ]] || die "no benchmarks are built yet"
    log "Benchmarking"
    "$BUILD_DIR/bench/zelvo-bench" "$@"
    if [[ -x "$BUILD_DIR/bench/zelvo-ui-bench" ]]; then
        log "Benchmarking the screens (offscreen)"
        QT_QPA_PLATFORM=offscreen "$BUILD_DIR/bench/zelvo-ui-bench"
    fi
    if [[ -x "$BUILD_DIR/bench/zelvo-startup-bench" ]]; then
        log "Benchmarking the start-up (fresh processes, offscreen)"
        "$BUILD_DIR/bench/zelvo-startup-bench"
    fi
    if [[ -x "$BUILD_DIR/bench/zelvo-webview-bench" ]] && command -v xvfb-run >/dev/null; then
        log "Benchmarking the tool web views (virtual display)"
        xvfb-run -a "$BUILD_DIR/bench/zelvo-webview-bench"
    fi
}

cmd_package() {
    build "${PACKAGE_PACKAGES[@]}"
    log "Packaging"
    (cd "$BUILD_DIR" && cpack --config CPackConfig.cmake)
    ls "$BUILD_DIR"/packages/*.deb
}

# CI's stricter build: Debug, warnings as errors, AddressSanitizer and UndefinedBehaviorSanitizer. Builds only
# what the core, CLI and fuzz-replay tests need (the zelvo_core_checks target) and runs those tests.
cmd_sanitize() {
    install_dependencies
    if [[ ! -f "$ASAN_BUILD_DIR/build.ninja" ]]; then
        log "Configuring into $ASAN_BUILD_DIR"
        cmake -S "$ROOT" -B "$ASAN_BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZELVO_SANITIZE=ON -DZELVO_WERROR=ON \
            -DZELVO_BUILD_BENCH=OFF
    fi
    log "Building the sanitizer build"
    cmake --build "$ASAN_BUILD_DIR" --target zelvo_core_checks
    log "Testing under the sanitizers"
    ASAN_OPTIONS="${ASAN_OPTIONS:-detect_stack_use_after_return=1:strict_string_checks=1}" \
    UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}" \
        ctest --test-dir "$ASAN_BUILD_DIR" --output-on-failure --parallel 2 --timeout 600 -L '^(core|cli|fuzz)$' "$@"
}

cmd_include_check() {
    ensure_packages python3
    python3 "$ROOT/tools/check-includes.py"
}

cmd_format() {
    ensure_packages clang-format
    "$ROOT/tools/format.sh" "$@"
}

# Builds the libFuzzer targets with clang and runs each for the given time, starting from a copy of its seed
# corpus (fuzz/corpus/<target>/); new inputs stay in build-fuzz/corpus, crashes in build-fuzz/crashes/<target>/.
cmd_fuzz() {
    local seconds="${1:-120}"
    [[ $seconds =~ ^[0-9]+$ ]] || die "fuzz takes a number of seconds"
    install_dependencies "${FUZZ_PACKAGES[@]}"
    if [[ ! -f "$FUZZ_BUILD_DIR/build.ninja" ]]; then
        log "Configuring into $FUZZ_BUILD_DIR"
        cmake -S "$ROOT" -B "$FUZZ_BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
            -DCMAKE_CXX_COMPILER=clang++ -DZELVO_FUZZ=ON -DZELVO_BUILD_TESTS=OFF \
            -DZELVO_BUILD_BENCH=OFF
    fi
    local targets=()
    mapfile -t targets < <(cd "$ROOT/fuzz/corpus" && ls)
    log "Building ${targets[*]/#/fuzz_}"
    cmake --build "$FUZZ_BUILD_DIR" --target "${targets[@]/#/fuzz_}"
    local target failed=()
    for target in "${targets[@]}"; do
        local corpus="$FUZZ_BUILD_DIR/corpus/$target" crashes="$FUZZ_BUILD_DIR/crashes/$target"
        mkdir -p "$corpus" "$crashes"
        cp -n "$ROOT/fuzz/corpus/$target"/* "$corpus"/
        log "Fuzzing $target for ${seconds}s"
        if ! "$FUZZ_BUILD_DIR/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
            -print_final_stats=1 -artifact_prefix="$crashes/" "$corpus" >"$FUZZ_BUILD_DIR/fuzz-$target.log" 2>&1; then
            failed+=("$target")
            tail -n 40 "$FUZZ_BUILD_DIR/fuzz-$target.log" >&2
        fi
        grep -E '^stat::number_of_executed_units|^Done' "$FUZZ_BUILD_DIR/fuzz-$target.log" >&2 || true
    done
    [[ ${#failed[@]} -eq 0 ]] || die "fuzzing found a fault in: ${failed[*]} (inputs in $FUZZ_BUILD_DIR/crashes)"
    log "No fault found"
}

usage() {
    sed -n '2,12p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//'
}

command="${1:-}"
shift || true
case "$command" in
    run) cmd_run "$@" ;;
    test) cmd_test "$@" ;;
    build) build ;;
    bench) cmd_bench "$@" ;;
    package) cmd_package ;;
    include-check) cmd_include_check "$@" ;;
    sanitize) cmd_sanitize "$@" ;;
    format) cmd_format ;;
    format-check) cmd_format --check ;;
    fuzz) cmd_fuzz "$@" ;;
    -h|--help|help|"") usage ;;
    *) usage; die "unknown command: $command" ;;
esac
