#!/usr/bin/env bash
# Refreshes the Lucide icons kept in resources/icons/lucide/ from a release of the npm package lucide-static.
#   tools/update-icons.sh [VERSION]     (default: the version recorded in resources/icons/lucide/VERSION)
# Copies every icon named in resources/icons.txt and the package's LICENSE; icons not listed are removed.
# Needs npm (only here; the build itself never fetches anything).
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
DEST="$ROOT/resources/icons/lucide"
VERSION="${1:-$(cat "$DEST/VERSION" 2>/dev/null || true)}"
[[ -n $VERSION ]] || { echo "update-icons.sh: give a lucide-static version" >&2; exit 1; }
command -v npm >/dev/null 2>&1 || { echo "update-icons.sh: npm is needed (apt-get install npm)" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
(cd "$work" && npm pack "lucide-static@$VERSION" --silent >/dev/null)
tar -xzf "$work"/lucide-static-*.tgz -C "$work" package/icons package/LICENSE

mkdir -p "$DEST"
mapfile -t names < <(sed -e 's/#.*//' -e 's/[[:space:]]//g' "$ROOT/resources/icons.txt" | grep -v '^$')
missing=0
for name in "${names[@]}"; do
    if [[ -f "$work/package/icons/$name.svg" ]]; then
        cp "$work/package/icons/$name.svg" "$DEST/$name.svg"
    else
        echo "update-icons.sh: lucide-static $VERSION has no icon named $name" >&2
        missing=1
    fi
done
# Drop icons that are no longer listed, so the folder holds exactly what the program embeds.
for file in "$DEST"/*.svg; do
    name="$(basename "$file" .svg)"
    printf '%s\n' "${names[@]}" | grep -qx -- "$name" || rm -f "$file"
done
cp "$work/package/LICENSE" "$DEST/LICENSE"
echo "$VERSION" >"$DEST/VERSION"
echo "lucide-static $VERSION: ${#names[@]} icons in ${DEST#"$ROOT"/}"
exit "$missing"
