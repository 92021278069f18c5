#!/usr/bin/env bash
# setup.sh [PRESET [CMAKE ARGUMENTS...]]
#
# Installs what building, playing, testing and packaging Silkrow needs on Debian 12 (and nothing
# when it is all there already), then configures PRESET once (default: ci, the preset that needs
# the most) to prove that CMake finds every package. When CMake still misses one, set-up names the
# Debian package that brings it instead of leaving the reader with CMake's own error text.
# Runs apt-get directly as root, through sudo otherwise.
set -euo pipefail
cd "$(dirname "$0")/.."

preset=${1:-ci}
shift || true

# Installed with --no-install-recommends, so every package that a CMake config file or a build step
# loads must be named here, not merely recommended by another one.
packages=(
    build-essential cmake ninja-build pkg-config ccache file
    qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev qt6-svg-dev qt6-charts-dev qt6-multimedia-dev
    qt6-image-formats-plugins qt6-qpa-plugins libgl-dev
    libbenchmark-dev fonts-dejavu-core
    desktop-file-utils appstream shared-mime-info
)

# CMake package -> the Debian 12 package that installs its config file.
declare -A debian_package=(
    [Qt6]=qt6-base-dev [Qt6Core]=qt6-base-dev [Qt6Gui]=qt6-base-dev [Qt6Widgets]=qt6-base-dev
    [Qt6Test]=qt6-base-dev [Qt6Network]=qt6-base-dev [Qt6DBus]=qt6-base-dev
    [Qt6OpenGLWidgets]=qt6-base-dev [Qt6Concurrent]=qt6-base-dev [Qt6Xml]=qt6-base-dev
    [Qt6CoreTools]=qt6-base-dev-tools [Qt6GuiTools]=qt6-base-dev-tools [Qt6WidgetsTools]=qt6-base-dev-tools
    [Qt6OpenGL]=libqt6opengl6-dev
    [Qt6Svg]=qt6-svg-dev [Qt6SvgWidgets]=qt6-svg-dev
    [Qt6Charts]=qt6-charts-dev
    [Qt6Multimedia]=qt6-multimedia-dev [Qt6MultimediaWidgets]=qt6-multimedia-dev
    [Qt6Qml]=qt6-declarative-dev [Qt6Quick]=qt6-declarative-dev
    [WrapVulkanHeaders]=libvulkan-dev [WrapOpenGL]=libgl-dev [OpenGL]=libgl-dev [XKB]=libxkbcommon-dev
    [benchmark]=libbenchmark-dev [Threads]=libc6-dev
)

say() { printf 'setup: %s\n' "$*"; }

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -gt 0 ]; then
    if [ "$(id -u)" -eq 0 ]; then
        as_root=()
    elif command -v sudo >/dev/null 2>&1; then
        as_root=(sudo)
    else
        say "these packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
        exit 1
    fi
    # sudo drops the caller's environment: the front end is set on apt-get's own command line.
    apt_get=("${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get)
    say "installing ${#missing[@]} Debian packages; on a fresh machine this takes a few minutes:"
    say "  ${missing[*]}"
    say "updating the package lists (apt-get update)"
    "${apt_get[@]}" update -qq
    say "downloading and installing (apt-get install)"
    # The download's size, then one line per package unpacked and set up, so that a long install
    # shows that it is moving.
    "${apt_get[@]}" install -y -q --no-install-recommends "${missing[@]}" |
        grep --line-buffered -E '^(Need to get|Unpacking|Setting up) ' | sed -u 's/^/  /' || true
    still=()
    for p in "${missing[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || still+=("$p")
    done
    if [ ${#still[@]} -gt 0 ]; then
        say "apt-get did not install: ${still[*]} (see apt-get's messages above)" >&2
        exit 1
    fi
    say "packages installed"
fi

# Configure once. On failure every CMake package that find_package looked for and did not find is
# left in the cache as NAME_DIR-NOTFOUND under the comment that it is a configuration file's folder;
# name its Debian package.
build="build/$preset"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! cmake --preset "$preset" "$@" >"$log" 2>&1; then
    notfound=$(awk '/^\/\/The directory containing a CMake configuration file for/ { wanted = 1; next }
        wanted && /_DIR:PATH=.*-NOTFOUND$/ { sub(/_DIR:PATH=.*/, ""); print }
        { wanted = 0 }' "$build/CMakeCache.txt" 2>/dev/null | sort -u)
    if [ -z "$notfound" ]; then
        cat "$log" >&2
        say "configuring the '$preset' preset failed (CMake's messages above)" >&2
        exit 1
    fi
    say "configuring the '$preset' preset failed: CMake cannot find these packages:" >&2
    to_install=()
    for name in $notfound; do
        deb=${debian_package[$name]:-}
        if [ -n "$deb" ]; then
            printf '  %-24s from the Debian package %s\n' "$name" "$deb" >&2
            to_install+=("$deb")
        else
            printf '  %-24s (unknown here: apt-file search %sConfig.cmake names its package)\n' "$name" "$name" >&2
        fi
    done
    if [ ${#to_install[@]} -gt 0 ]; then
        say "install them with: sudo apt-get install --no-install-recommends $(printf '%s\n' "${to_install[@]}" | sort -u | tr '\n' ' ')" >&2
        say "and add them to the package list at the top of scripts/setup.sh" >&2
    fi
    exit 1
fi
