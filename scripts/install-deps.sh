#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Kestrune Development
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs the Debian 12 packages that building, running and testing the suite need.
# Installs only what is missing; runs apt-get through sudo unless already root (a machine
# without sudo needs a root shell).
set -euo pipefail

packages=(
    # build
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-svg-dev libqt6svg6 qt6-qpa-plugins qt6-charts-dev libqt6charts6
    # Qt Charts needs the OpenGL module's CMake files, which qt6-charts-dev does not bring in
    libqt6opengl6-dev
    # the faces the screens are drawn in
    fonts-liberation2 fontconfig
    # a real X server, window manager and input for the end-to-end tests and screenshots
    xvfb xauth openbox xdotool xclip x11-utils imagemagick python3
    # a second desktop for them: the Wayland compositor weston, running X programs in XWayland,
    # and Qt's Wayland platform for a run as a native Wayland program
    weston xwayland qt6-wayland
    # the Orca screen reader, its accessibility bus and a session bus for the end-to-end tests
    orca at-spi2-core dbus-daemon procps
    # printing through CUPS into PDF files, and reading those PDFs back
    cups cups-client cups-bsd printer-driver-cups-pdf poppler-utils
    # a shared folder for the end-to-end test: an SSH server of the test's own and sshfs mounts
    openssh-server sshfs
    # the windows name the desktop entry through their X window class
    libxcb1-dev
    # building the Debian package and its checks (hardening-check is in devscripts)
    debhelper devscripts appstream desktop-file-utils dpkg-dev file lintian man-db
    # source checks: formatting and licence information, and a second compiler
    clang clang-format reuse git
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

if [ "${#missing[@]}" -eq 0 ]; then
    exit 0
fi

echo "Installing ${#missing[@]} Debian packages the suite needs ..."
as_root=()
if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
        echo "Run this as root (su -), or install sudo; these packages are missing:" >&2
        echo "  ${missing[*]}" >&2
        exit 1
    fi
    as_root=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
# Another package manager (a software centre, unattended upgrades) may hold the package lock;
# apt waits up to ten minutes for it rather than failing at once.
lock_wait=(-o DPkg::Lock::Timeout=600)
echo "If another package manager is at work, this waits up to ten minutes for it to finish."
busy="If another package manager is still at work, let it finish and run this again."
"${as_root[@]}" apt-get "${lock_wait[@]}" update -qq || {
    echo "Updating the package lists failed. $busy" >&2
    exit 1
}
"${as_root[@]}" apt-get "${lock_wait[@]}" install -y -qq --no-install-recommends "${missing[@]}" </dev/null || {
    echo "Installing ${missing[*]} failed. $busy" >&2
    exit 1
}
