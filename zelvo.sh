#!/usr/bin/env bash
# Zelvo's one entry point. On a fresh Debian 12 machine it installs what is missing, configures and builds.
#   ./zelvo.sh run     build and start the application
#   ./zelvo.sh test    build and run every test
#   ./zelvo.sh build   build only
#   ./zelvo.sh bench   build and run the benchmarks
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
BUILD_DIR="${ZELVO_BUILD_DIR:-$ROOT/build}"

APT_PACKAGES=(
    cmake ninja-build ccache g++ pkg-config
    libsqlite3-dev libicu-dev
    qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-charts-dev qt6-webengine-dev qt6-qpa-plugins
    libgl-dev libvulkan-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    fonts-inter xvfb xauth
)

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

install_dependencies() {
    local wanted=("${APT_PACKAGES[@]}")
    # Node.js and npm fetch the icon package; a machine that already has npm keeps its own.
    command -v npm >/dev/null 2>&1 || wanted+=(nodejs npm)
    mapfile -t missing < <(missing_packages "${wanted[@]}")
    if [[ ${#missing[@]} -gt 0 && -n ${missing[0]} ]]; then
        log "Installing ${missing[*]}"
        as_root env DEBIAN_FRONTEND=noninteractive apt-get update -q
        as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
    fi
}

configure() {
    if [[ ! -f "$BUILD_DIR/build.ninja" ]]; then
        log "Configuring into $BUILD_DIR"
        cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release
    fi
}

build() {
    install_dependencies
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
    local ctest=(ctest --test-dir "$BUILD_DIR" --output-on-failure --parallel 2 "$@")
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
}

usage() {
    sed -n '2,7p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//'
}

command="${1:-}"
shift || true
case "$command" in
    run) cmd_run "$@" ;;
    test) cmd_test "$@" ;;
    build) build ;;
    bench) cmd_bench "$@" ;;
    -h|--help|help|"") usage ;;
    *) usage; die "unknown command: $command" ;;
esac
