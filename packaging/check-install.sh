#!/usr/bin/env bash
# Installs a build into a temporary DESTDIR and checks the desktop integration as a distribution would:
# the programs and the browser-view plugin, the .desktop file (desktop-file-validate), the AppStream metainfo (appstreamcli validate)
# and the icon at every hicolor size.
#   packaging/check-install.sh BUILD_DIR
set -euo pipefail

BUILD_DIR="${1:?usage: check-install.sh BUILD_DIR}"
APP_ID=com.zelvo.marketing
for tool in desktop-file-validate appstreamcli; do
    command -v "$tool" >/dev/null 2>&1 || { echo "check-install.sh: $tool is not installed" >&2; exit 1; }
done

destdir="$(mktemp -d)"
trap 'rm -rf "$destdir"' EXIT
DESTDIR="$destdir" cmake --install "$BUILD_DIR" --prefix /usr >/dev/null
root="$destdir/usr"

failed=0
fail() { echo "check-install.sh: $*" >&2; failed=1; }

for program in zelvo zelvo-cli; do
    [[ -x "$root/bin/$program" ]] || fail "bin/$program is missing"
done
# The browser-view plugin, which the program loads from ../lib*/zelvo beside its bin folder.
plugins=("$root"/lib*/zelvo/zelvo-webviews.so "$root"/lib/*/zelvo/zelvo-webviews.so)
found=0
for plugin in "${plugins[@]}"; do [[ -f $plugin ]] && found=1; done
[[ $found -eq 1 ]] || fail "the browser-view plugin zelvo-webviews.so is missing"
desktop="$root/share/applications/$APP_ID.desktop"
metainfo="$root/share/metainfo/$APP_ID.metainfo.xml"
[[ -f $desktop ]] && { desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $APP_ID.desktop"; } ||
    fail "the .desktop file is missing"
[[ -f $metainfo ]] && { appstreamcli validate --no-net --pedantic "$metainfo" || fail "appstreamcli rejects the metainfo"; } ||
    fail "the metainfo file is missing"
grep -qx "Exec=zelvo" "$desktop" 2>/dev/null || fail "the .desktop file does not start zelvo"

for size in 16 24 32 48 64 128 256 512; do
    png="$root/share/icons/hicolor/${size}x${size}/apps/$APP_ID.png"
    [[ -f $png ]] || { fail "the ${size}x${size} icon is missing"; continue; }
    # A PNG's IHDR holds the width and height as big-endian 32-bit numbers at bytes 16 to 23.
    read -r width height < <(od -An -tu1 -j16 -N8 "$png" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
    [[ $width == "$size" && $height == "$size" ]] || fail "the ${size}x${size} icon is ${width}x${height}"
done
[[ -f "$root/share/icons/hicolor/scalable/apps/$APP_ID.svg" ]] || fail "the scalable icon is missing"

if [[ $failed -ne 0 ]]; then
    exit 1
fi
echo "check-install.sh: the installed tree of $BUILD_DIR is complete and valid"
