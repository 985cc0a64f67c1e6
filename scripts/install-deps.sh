#!/usr/bin/env bash
# Installs every Debian 12 package the build, the tests and the benchmarks need.
# Idempotent and quiet when everything is already there.
#   install-deps.sh          what building and running the program need
#   install-deps.sh --test   and what only the tests need: a screen reader with its buses, a
#                            desktop's style and colour settings tool, and a window manager for the
#                            real-window scenarios (scripts/test.sh)
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev libsqlite3-dev libssl-dev libcurl4-openssl-dev libsecp256k1-dev libcpp-httplib-dev
    # Boost.Asio and Boost.Beast (header-only): the local service's two ports.
    libboost-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    clang clang-format libclang-rt-14-dev
    openssl age steghide hyperfine
    qt6-tools-dev qt6-l10n-tools qt6-translations-l10n qt6-multimedia-dev fonts-noto-core fonts-noto-cjk xvfb xdotool imagemagick
    adwaita-icon-theme
    # The desktop launcher (xdg-open): help pages and files opened from a unit go through it.
    xdg-utils
)
if [[ "${1:-}" == "--test" ]]; then
    # The screen reader the accessibility scenario listens with, the session bus launcher it needs
    # (the accessibility bus comes with the toolkit), and the settings tool whose dark scheme and
    # style the dark-theme tests run under; a light window manager (and xprop, to see it running)
    # for the real-window chat scenario, which must hold where a window manager activates windows.
    packages+=(orca dbus-x11 at-spi2-core qt6ct openbox x11-utils)
fi

missing=()
for p in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
