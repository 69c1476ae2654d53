#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Kestrune Development
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the Debian package from these sources as a Debian developer would
# (dpkg-buildpackage -us -uc -b, its in-process tests included) in a copy of them, so that
# nothing lands beside the source folder, and leaves the packages, .buildinfo and .changes
# in OUTPUT_DIR. Checks them with lintian and the programs with hardening-check, unpacks the
# package into a scratch root and checks that it holds the suite where it belongs, that its
# copyright file tells what the REUSE data of the sources does, that its desktop entry and
# metainfo validate, that it names the dependencies the libraries do not tell, and that the
# staged wrapper starts the staged launcher in a fresh results folder.
#
#   packaging/check-package.sh OUTPUT_DIR
#
# Exit status 77 (skipped) when a tool it needs is not installed.
set -euo pipefail

out=$(readlink -f "${1:?usage: check-package.sh OUTPUT_DIR}")
source=$(readlink -f "$(dirname "$0")/..")

for tool in dpkg-buildpackage dh dpkg-deb dpkg-parsechangelog desktop-file-validate appstreamcli \
    lintian hardening-check; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed"
        exit 77
    fi
done

scratch=$(mktemp -d)
launched=
trap '[ -z "$launched" ] || kill "$launched" 2>/dev/null; rm -rf "$scratch"' EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# The package's version names the suite's: the upstream part is the project's version.
version=$(dpkg-parsechangelog -l "$source/debian/changelog" -S Version)
upstream=$(sed -n 's/^project(Wordmere VERSION \([0-9.]*\) .*/\1/p' "$source/CMakeLists.txt")
[ "${version%-*}" = "$upstream" ] ||
    fail "debian/changelog is at $version, the project at $upstream"

# The sources as they are, without build trees: in a git checkout the files git keeps or
# would keep, elsewhere everything but build*/ and obj-*/.
copy="$scratch/wordmere-$upstream"
mkdir -p "$copy"
if git -C "$source" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    (cd "$source" && git ls-files -z --cached --others --exclude-standard |
        while IFS= read -r -d '' file; do [ ! -e "$file" ] || printf '%s\0' "$file"; done |
        tar --null -T - -cf -) | tar -C "$copy" -xf -
else
    tar -C "$source" --exclude='./build*' --exclude='./obj-*' -cf - . | tar -C "$copy" -xf -
fi
# As many jobs as there are cores, unless DEB_BUILD_OPTIONS says otherwise.
options=${DEB_BUILD_OPTIONS:-}
[[ " $options " == *" parallel="* ]] || options="$options parallel=$(nproc)"
echo "dpkg-buildpackage -us -uc -b (log: $out/dpkg-buildpackage.log) ..."
mkdir -p "$out"
rm -f "$out"/wordmere*
if ! (cd "$copy" && DEB_BUILD_OPTIONS="$options" dpkg-buildpackage -us -uc -b) >"$out/dpkg-buildpackage.log" 2>&1; then
    tail -n 60 "$out/dpkg-buildpackage.log"
    echo "FAIL: dpkg-buildpackage -us -uc -b"
    exit 1
fi
arch=$(dpkg --print-architecture)
cp "$scratch"/wordmere*"_${version}_$arch".* "$out/"
deb="$out/wordmere_${version}_$arch.deb"
changes="$out/wordmere_${version}_$arch.changes"
for file in "$deb" "$changes" "$out/wordmere-dbgsym_${version}_$arch.deb" \
    "$out/wordmere_${version}_$arch.buildinfo"; do
    [ -f "$file" ] || fail "dpkg-buildpackage made no $(basename "$file")"
done
[ -f "$deb" ] && [ -f "$changes" ] || exit 1
echo "package: $deb"

# Debian's conventions: no error and no warning (the notes at level I are not asked for).
echo "lintian --fail-on error,warning $(basename "$changes")"
if ! said=$(cd "$out" && lintian --fail-on error,warning --tag-display-limit 0 "$(basename "$changes")" 2>&1); then
    fail "lintian reports errors or warnings"
fi
grep -v '^running with root' <<<"$said" || true

root="$scratch/root"
dpkg-deb -x "$deb" "$root"
programs=usr/lib/wordmere

# Built with Debian's hardening flags: position independent, stack protector, fortified
# functions, read-only relocations, bound at once. Not control-flow protection: Debian 12's
# C start files (crt1.o, crti.o) carry no IBT/SHSTK note, so no program linked there has
# it, whatever it is compiled with.
echo "hardening-check --nocfprotection $programs/WORDMER1 $programs/731 $programs/wordmere-standin"
(cd "$root" && hardening-check --nocfprotection \
    "$programs/WORDMER1" "$programs/731" "$programs/wordmere-standin") || fail "hardening-check"
executables=(usr/bin/wordmere "$programs/WORDMER1" "$programs/731" "$programs/wordmere-standin")
for file in "${executables[@]}"; do
    [[ -f "$root/$file" && -x "$root/$file" ]] || fail "$file is missing or not executable"
done
# The stand-in, under each other module's program file name beside the launcher.
for code in 732 733 734 735 736 737 738 739 740; do
    [ "$(readlink "$root/$programs/$code")" = wordmere-standin ] ||
        fail "$programs/$code is not a link to the stand-in"
done

app=example.kestrune.wordmere
files=(
    "usr/share/applications/$app.desktop"
    "usr/share/metainfo/$app.metainfo.xml"
    usr/share/icons/hicolor/scalable/apps/wordmere.svg
    usr/share/doc/wordmere/README.md.gz
    usr/share/lintian/overrides/wordmere
    usr/share/doc/wordmere/copyright
    usr/share/doc/wordmere/changelog.Debian.gz
    usr/share/man/man1/wordmere.1.gz
    usr/share/man/man1/WORDMER1.1.gz
    usr/share/man/man1/731.1.gz
)
for size in 16 22 24 32 48 64 128 256; do
    files+=("usr/share/icons/hicolor/${size}x${size}/apps/wordmere.png")
done
for file in "${files[@]}"; do
    [ -f "$root/$file" ] || fail "$file is missing"
done

# Nothing else: no tests, benchmarks or build leftovers.
expected=$(printf '%s\n' "${executables[@]}" "${files[@]}" | sort)
actual=$(cd "$root" && find . -type f -printf '%P\n' | sort)
unexpected=$(comm -13 <(echo "$expected") <(echo "$actual"))
[ -z "$unexpected" ] || fail "files nobody asked for: $unexpected"

# The copyright file names every licence and every copyright holder that the sources'
# SPDX headers and .reuse/dep5 name, and no other.
if command -v reuse >/dev/null; then
    copyright="$root/usr/share/doc/wordmere/copyright"
    spdx=$(cd "$source" && reuse spdx)
    reuse_licences=$(sed -n 's/^LicenseInfoInFile: //p' <<<"$spdx" | sort -u)
    reuse_holders=$(sed -n 's/^FileCopyrightText: <text>\(SPDX-FileCopyrightText: \)\{0,1\}\(.*\)<\/text>$/\2/p' \
        <<<"$spdx" | sort -u)
    deb_licences=$(sed -n 's/^License: //p' "$copyright" | sort -u)
    deb_holders=$(sed -n 's/^Copyright: //p' "$copyright" | sort -u)
    [ -n "$reuse_licences" ] && [ "$reuse_licences" = "$deb_licences" ] ||
        fail "copyright names the licences \"$deb_licences\", the sources \"$reuse_licences\""
    [ -n "$reuse_holders" ] && [ "$reuse_holders" = "$deb_holders" ] ||
        fail "copyright names the holders \"$deb_holders\", the sources \"$reuse_holders\""
    head -1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
        fail "copyright is not machine-readable (DEP-5)"
else
    echo "note: reuse is not installed; the copyright file is not checked against the sources"
fi
[[ "$(zcat "$root/usr/share/doc/wordmere/changelog.Debian.gz" | head -1)" == "wordmere ($version) "* ]] ||
    fail "changelog.Debian.gz does not begin with version $version"

# Names are never hyphenated at a line end, however narrow the terminal.
for page in wordmere WORDMER1 731; do
    for width in 40 60 80; do
        if MANWIDTH=$width man -l "$root/usr/share/man/man1/$page.1.gz" 2>/dev/null | grep -q '[-‐]$'; then
            fail "man $page breaks a word at a line end at width $width"
        fi
    done
done

desktop="$root/usr/share/applications/$app.desktop"
desktop-file-validate "$desktop" || fail "desktop-file-validate $app.desktop"
grep -qx 'Name=Wordmere Level I' "$desktop" || fail "desktop entry name"
grep -qx 'Exec=wordmere' "$desktop" || fail "desktop entry command"
grep -qx 'Icon=wordmere' "$desktop" || fail "desktop entry icon"
# The programs' windows name the entry as their class (WM_CLASS), so they group under it.
grep -qx "StartupWMClass=$app" "$desktop" || fail "desktop entry window class"
grep -qx "X-Wordmere-Version=$upstream" "$desktop" || fail "desktop entry version"

metainfo="$root/usr/share/metainfo/$app.metainfo.xml"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate $app.metainfo.xml"
# The tree as a whole: the metainfo beside the desktop entry it launches.
appstreamcli validate-tree --no-net "$root" >/dev/null || fail "appstreamcli validate-tree"
grep -q "<id>$app</id>" "$metainfo" || fail "metainfo id is not $app"
grep -q "<launchable type=\"desktop-id\">$app.desktop</launchable>" "$metainfo" ||
    fail "metainfo does not launch $app.desktop"
grep -q "<release version=\"$upstream\"" "$metainfo" || fail "metainfo release $upstream"

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
names=$(echo "$depends" | tr ',|' '\n' | sed 's/^ *//; s/[ (:].*//')
for package in libqt6widgets6 libqt6svg6 libqt6printsupport6 libqt6charts6 fonts-liberation2; do
    grep -qx "$package" <<<"$names" || fail "Depends lacks $package"
done

# The staged wrapper finds the staged launcher relative to itself and starts it in the
# results folder, which it makes first: its process becomes the launcher, which runs in that
# folder and waits on its splash until it is ended here.
results="$scratch/home/Wordmere"
QT_QPA_PLATFORM=offscreen WORDMERE_RESULTS_DIR="$results" "$root/usr/bin/wordmere" \
    2>"$scratch/run.log" &
launched=$!
launcher=$(readlink -f "$root/$programs/WORDMER1")
for ((i = 0; i < 100; i++)); do
    [ "$(readlink "/proc/$launched/exe" 2>/dev/null)" = "$launcher" ] && break
    kill -0 "$launched" 2>/dev/null || break
    sleep 0.1
done
sleep 1
if [ "$(readlink "/proc/$launched/exe" 2>/dev/null)" != "$launcher" ]; then
    cat "$scratch/run.log"
    fail "the staged wrapper did not start the staged launcher, or it ended at once"
elif [ "$(readlink "/proc/$launched/cwd" 2>/dev/null)" != "$(readlink -f "$results")" ]; then
    fail "the staged launcher does not run in the results folder"
fi
kill "$launched" 2>/dev/null || true
wait "$launched" 2>/dev/null || true
launched=
[ -d "$results" ] || fail "the wrapper did not make the results folder"

# Where the wrapper starts the launcher, with a stand-in launcher that tells its folder.
fake="$scratch/fake"
mkdir -p "$fake/usr/bin" "$fake/$programs" "$scratch/work/sub" "$scratch/elsewhere/sub"
cp "$root/usr/bin/wordmere" "$fake/usr/bin/wordmere"
printf '#!/bin/sh\npwd\n' >"$fake/$programs/WORDMER1"
chmod +x "$fake/$programs/WORDMER1"
started_in() { # FOLDER_SETTING [ENV ...]: the folder the launcher starts in, run from work/
    local setting=$1
    shift
    (cd "$scratch/work" && env "$@" WORDMERE_RESULTS_DIR="$setting" "$fake/usr/bin/wordmere" 2>&1)
}
[ "$(started_in -)" = "$scratch/work/-" ] || fail "the wrapper did not take \"-\" as a folder"
[ "$(started_in sub CDPATH="$scratch/elsewhere")" = "$scratch/work/sub" ] ||
    fail "the wrapper followed CDPATH"
[ "$(started_in "$scratch/abs")" = "$scratch/abs" ] || fail "the wrapper lost an absolute folder"
# On X unless the user has chosen a platform.
printf '#!/bin/sh\necho "$QT_QPA_PLATFORM"\n' >"$fake/$programs/WORDMER1"
[ "$(started_in "$scratch/abs" -u QT_QPA_PLATFORM)" = xcb ] || fail "the wrapper did not ask for X"
[ "$(started_in "$scratch/abs" QT_QPA_PLATFORM=wayland)" = wayland ] ||
    fail "the wrapper overrode the user's QT_QPA_PLATFORM"
printf '#!/bin/sh\npwd\n' >"$fake/$programs/WORDMER1"
mkdir -p "$scratch/readonly"
chmod 0555 "$scratch/readonly"
unwritable=(started_in "$scratch/readonly")
if [ "$(id -u)" -eq 0 ]; then
    # Root may write anywhere; an ordinary user may not write here.
    chmod -R go+rX "$fake"
    chmod 0755 "$scratch" "$scratch/work"
    unwritable=(setpriv --reuid=65534 --regid=65534 --clear-groups
        env WORDMERE_RESULTS_DIR="$scratch/readonly" "$fake/usr/bin/wordmere")
fi
if said=$("${unwritable[@]}" 2>&1); then
    fail "the wrapper started the launcher in a folder it cannot write to ($said)"
else
    [[ "$said" == *"cannot be written to"* ]] || fail "the wrapper said \"$said\" of a read-only folder"
fi

# A stand-in started under its module's name says which module is not installed.
said=$(QT_QPA_PLATFORM=offscreen timeout 30 "$root/$programs/738" --answer-ok 2>/dev/null | head -1)
[[ "$said" == "Wordmere 738 "* ]] || fail "the stand-in for 738 said \"$said\""

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "package layout: all checks passed"
