#!/usr/bin/env bash
# One entry point for a fresh Debian machine.
#   ./setup.sh run-demo   install what the kit needs, build it, play the demo game
#   ./setup.sh test       install, build, and run every test (what CI runs)
#   ./setup.sh build      install and build only
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(
    build-essential cmake ninja-build pkg-config git
    libgtest-dev libgmock-dev libbenchmark-dev
    libfmt-dev libfast-float-dev
    qt6-base-dev libgl-dev qt6-translations-l10n
    libsdl2-mixer-dev timgm6mb-soundfont
    fonts-ipafont-gothic fonts-ipafont-mincho
    clang libclang-rt-14-dev
    xvfb xauth imagemagick graphviz
    locales
    desktop-file-utils appstream shared-mime-info groff-base
    dpkg-dev file lintian
    nlohmann-json3-dev neovim nodejs
)

install_packages() {
    local missing=()
    for p in "${PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
}

# The VS Code extension's packages, pinned by its package-lock.json; the
# build packs the extension offline from them. npm comes with most builds of
# Node.js; Debian's own Node.js has it as a package of its own.
install_npm_packages() {
    if ! command -v npm >/dev/null; then
        local sudo=""
        [ "$(id -u)" -ne 0 ] && sudo="sudo"
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq npm
    fi
    local ext=editors/vscode
    if [ ! -f "$ext/node_modules/.package-lock.json" ] ||
        [ "$ext/package-lock.json" -nt "$ext/node_modules/.package-lock.json" ]; then
        npm ci --prefix "$ext" --no-audit --no-fund
    fi
}

build() {
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    ninja -C build
}

case "${1:-build}" in
    build)
        install_packages
        install_npm_packages
        build
        ;;
    run-demo)
        install_packages
        install_npm_packages
        build
        exec build/demo/KOBRI
        ;;
    test)
        install_packages
        install_npm_packages
        exec tools/run_tests.sh
        ;;
    *)
        echo "usage: $0 [build|run-demo|test]" >&2
        exit 2
        ;;
esac
