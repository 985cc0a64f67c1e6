#!/usr/bin/env bash
# Installs every Debian 12 package the build, the tests and the benchmarks need.
# Idempotent and quiet when everything is already there.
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
