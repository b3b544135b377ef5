#!/usr/bin/env bash
# The thumbnailer through GNOME's thumbnail factory (the library behind its file manager), asked from
# Python for a picture, a parameter file and a parameter file whose orbits never settle; each
# thumbnail is 128 x 80 and saved in the cache. The factory runs thumbnailers in a sandbox that sees
# /usr only, so the test runs in a private user and mount namespace with the thumbnailer on a
# private /usr/local; nothing outside the namespace changes.
# Usage: gnome_thumbnail_test.sh <korvitane-thumbnailer> <korvitane-render> <resources folder>
set -euo pipefail

thumbnailer=$(readlink -f "${1:?usage: gnome_thumbnail_test.sh <korvitane-thumbnailer> <korvitane-render> <resources folder>}")
render=${2:?}
resources=${3:?}

for tool in unshare update-mime-database md5sum bwrap; do
    command -v "$tool" >/dev/null || { echo "GNOME thumbnail test: $tool is not installed"; exit 77; }
done
/usr/bin/python3 -c 'import gi; gi.require_version("GnomeDesktop", "3.0")' 2>/dev/null ||
    { echo "GNOME thumbnail test: the factory's Python bindings are not installed"; exit 77; }
unshare --user --map-root-user --mount true 2>/dev/null ||
    { echo "GNOME thumbnail test: this system allows no private user and mount namespace"; exit 77; }

work=$(mktemp -d "${TMPDIR:-/tmp}/korvitane-gnome-XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "GNOME thumbnail test: $*"; [ -s "$work/factory.log" ] && cat "$work/factory.log"; exit 1; }

mkdir -p "$work"/{share/thumbnailers,share/mime/packages,cache,home,files}
cp "$resources/korvitane.thumbnailer" "$work/share/thumbnailers/"
cp "$resources"/korvitane-gr.xml "$resources"/korvitane-korviparam.xml "$work/share/mime/packages/"
export HOME="$work/home" XDG_CACHE_HOME="$work/cache" XDG_DATA_HOME="$work/home/.local/share"
export XDG_DATA_DIRS="$work/share:/usr/share"
unset DISPLAY WAYLAND_DISPLAY
update-mime-database "$work/share/mime"

"$render" --size 640x400 "$work/files/bild.gr" >/dev/null 2>&1 || fail "korvitane-render could not make the picture"
parameters() { # minimum and maximum real part, minimum and maximum imaginary part, depth
    printf 'Korvitane v1\n01.02.2024 10:11:12\nMinimumRe = %s\nMaximumRe = %s\nMinimumIm = %s\nMaximumIm = %s\nCalcDepth = %s\nDrawDepth = 1000\n' "$@"
}
parameters -2.4 1.4 -1.8 1.8 1000 >"$work/files/uebersicht.korviparam"
parameters -1.99999 -1.99998 0 0 2000000000 >"$work/files/reelle-achse.korviparam"
names=(bild.gr uebersicht.korviparam reelle-achse.korviparam)

cat >"$work/factory.py" <<'PYTHON'
import sys
import gi
gi.require_version("GnomeDesktop", "3.0")
from gi.repository import Gio, GLib, GnomeDesktop

factory = GnomeDesktop.DesktopThumbnailFactory.new(GnomeDesktop.DesktopThumbnailSize.NORMAL)
status = 0
for path in sys.argv[1:]:
    file = Gio.File.new_for_path(path)
    info = file.query_info("standard::content-type,time::modified", Gio.FileQueryInfoFlags.NONE, None)
    uri, mime = file.get_uri(), info.get_content_type()
    mtime = info.get_attribute_uint64("time::modified")
    if not factory.can_thumbnail(uri, mime, mtime):
        print(f"{path}: no thumbnailer for {mime}")
        status = 1
        continue
    try:
        picture = factory.generate_thumbnail(uri, mime, None)
        factory.save_thumbnail(picture, uri, mtime, None)
        print(f"{path}: {picture.get_width()} x {picture.get_height()}")
    except GLib.Error as error:
        print(f"{path}: {error.message}")
        status = 1
sys.exit(status)
PYTHON

paths=()
for name in "${names[@]}"; do paths+=("$work/files/$name"); done
# A guard against a hang only: the thumbnails' time is measured elsewhere.
cat >"$work/inside.sh" <<'INSIDE'
set -euo pipefail
thumbnailer=$1
shift
mount -t tmpfs tmpfs /usr/local
mkdir /usr/local/bin
cp "$thumbnailer" /usr/local/bin/korvitane-thumbnailer
# A sanitizer's suppressions (in ThreadSanitizer builds) must lie inside the sandbox as well.
if [[ "${TSAN_OPTIONS:-}" =~ suppressions=([^:]*) ]]; then
    cp "${BASH_REMATCH[1]}" /usr/local/tsan.supp
    export TSAN_OPTIONS="${TSAN_OPTIONS/"${BASH_REMATCH[1]}"//usr/local/tsan.supp}"
fi
PATH=/usr/local/bin:$PATH exec /usr/bin/python3 "$@"
INSIDE
timeout 240 unshare --user --map-root-user --mount bash "$work/inside.sh" "$thumbnailer" "$work/factory.py" "${paths[@]}" \
    >"$work/factory.log" 2>&1 || fail "the factory failed"

for name in "${names[@]}"; do
    grep -qx "$work/files/$name: 128 x 80" "$work/factory.log" || fail "$name has no 128 x 80 thumbnail"
    uri="file://$work/files/$name"
    thumbnail="$XDG_CACHE_HOME/thumbnails/normal/$(printf '%s' "$uri" | md5sum | cut -d' ' -f1).png"
    [ -s "$thumbnail" ] || fail "no thumbnail of $name in the cache"
done
echo "GNOME thumbnail test: passed"
