#!/usr/bin/env bash
# Shared by tools/run and tools/test: installs the Debian packages the build needs (only those
# missing, so a second run is quick) and configures and builds one build tree.
set -euo pipefail

FRUSTOR_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
FRUSTOR_PACKAGES=(
    cmake ninja-build g++ clang libclang-rt-14-dev
    qt6-base-dev qt6-svg-dev qt6-multimedia-dev qt6-qpa-plugins libgl-dev
    libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev
    poppler-utils locales xvfb xauth
    desktop-file-utils appstream lintian libxml2-utils man-db dpkg-dev libglib2.0-bin
    shared-mime-info file
    libpolyclipping-dev libdxflib-dev python3-ezdxf inkscape
    libtinygltf-dev lib3mf-dev blender unzip
    libsvgpp-dev libxml2-dev libboost-dev
    libnest2d-dev libnlopt-cxx-dev
)

frustor_install_packages() {
    local missing=() p
    for p in "${FRUSTOR_PACKAGES[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$p")
        fi
    done
    if ((${#missing[@]} == 0)); then
        return 0
    fi
    echo "Installing: ${missing[*]}"
    if [[ $(id -u) -ne 0 ]]; then
        echo "error: the packages above are missing; run this as root or install them first" >&2
        return 1
    fi
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq "${missing[@]}"
}

# One test runs the number conversions under a German locale, whose decimal mark is a comma.
frustor_prepare_locale() {
    if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
        localedef -i de_DE -c -f UTF-8 de_DE.UTF-8 || true
    fi
}

# frustor_build DIR [extra cmake arguments...]
frustor_build() {
    local dir="$1"
    shift
    cmake -S "$FRUSTOR_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
    cmake --build "$dir" --parallel "$(nproc)"
}
