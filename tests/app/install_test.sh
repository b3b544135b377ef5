#!/usr/bin/env bash
# The install target: program, converter and resources, and what lets the file manager open
# *.korviparam files with Korvitane (the desktop entry and the registered file type).
# Usage: install_test.sh <build folder>
set -euo pipefail

build=${1:?usage: install_test.sh <build folder>}
prefix=$(mktemp -d "${TMPDIR:-/tmp}/korvitane-install-XXXXXX")
trap 'rm -rf "$prefix"' EXIT
fail() { echo "install test: $*"; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null || fail "install failed"
for file in bin/korvitane bin/korvitane-gr2png "share/korvi/resources/MenloBold 16x32.font" \
    "share/korvi/resources/MenloRegular 16x32.font" share/korvi/resources/sysbeep.aif \
    share/applications/korvitane.desktop share/mime/packages/korvitane-korviparam.xml \
    share/mime/packages/korvitane-gr.xml share/doc/korvitane/copyright share/doc/korvitane/changelog.gz \
    share/metainfo/invalid.korvitane.korvitane.metainfo.xml; do
    [ -s "$prefix/$file" ] || fail "$file is missing"
done

entry="$prefix/share/applications/korvitane.desktop"
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$entry" || fail "the desktop entry does not validate"
fi
grep -qx 'Exec=korvitane %F' "$entry" || fail "the desktop entry does not pass the files on"
grep -qx 'MimeType=application/x-korviparam;' "$entry" || fail "the desktop entry does not claim the file type"
grep -qx 'Icon=korvitane' "$entry" || fail "the desktop entry names no icon"
for key in Name GenericName Comment Keywords; do
    for language in '' '\[de\]'; do
        grep -q "^$key$language=." "$entry" || fail "the desktop entry has no $key${language//\\/}"
    done
done

# The icon in the theme's folders: a PNG of the folder's size (width and height from its header).
for size in 16 32 48 64 128 256; do
    icon="$prefix/share/icons/hicolor/${size}x${size}/apps/korvitane.png"
    [ -s "$icon" ] || fail "the ${size} pixel icon is missing"
    header=$(od -An -tx1 -N24 "$icon" | tr -d ' \n')
    [ "${header:0:16}" = "89504e470d0a1a0a" ] || fail "the ${size} pixel icon is no PNG"
    [ $((16#${header:32:8})) -eq "$size" ] && [ $((16#${header:40:8})) -eq "$size" ] ||
        fail "the ${size} pixel icon is $((16#${header:32:8})) x $((16#${header:40:8}))"
done

# The file type database was rebuilt with our type in it.
grep -q 'application/x-korviparam:\*\.korviparam' "$prefix/share/mime/globs2" ||
    fail "the file type database does not know *.korviparam"
grep -q 'application/x-korviparam' "$prefix/share/applications/mimeinfo.cache" ||
    fail "the desktop database does not offer Korvitane for the file type"
grep -q 'image/x-korvitane-gr:\*\.gr' "$prefix/share/mime/globs2" ||
    fail "the file type database does not know *.gr"

# A picture is recognised by its header alone, without the extension (16-colour, 2 x 1 pixels).
picture="$prefix/picture-without-extension"
printf '\020qxgr\001\000\000\000\002\000\002\000\001\001\000\001\002' >"$picture"
type=$(XDG_DATA_DIRS="$prefix/share" XDG_DATA_HOME="$prefix/no-user-data" \
    gio info -a standard::content-type "$picture" | sed -n 's/^ *standard::content-type: //p')
[ "$type" = image/x-korvitane-gr ] || fail "a picture without extension is typed '$type'"

# Each file type shows its own icon, installed in the theme, with a generic icon of its kind behind it.
printf 'Korvitane v1\n' >"$prefix/section.korviparam"
for case in "picture-without-extension image-x-korvitane-gr image-x-generic" \
    "section.korviparam application-x-korviparam text-x-generic"; do
    read -r file own generic <<<"$case"
    icons=$(XDG_DATA_DIRS="$prefix/share" XDG_DATA_HOME="$prefix/no-user-data" \
        gio info -a standard::icon "$prefix/$file" | sed -n 's/^ *standard::icon: //p')
    [[ "$icons" == "$own, $generic, "* ]] || fail "$file shows the icons '$icons'"
    for size in 16 48 256; do
        [ -s "$prefix/share/icons/hicolor/${size}x${size}/mimetypes/$own.png" ] ||
            fail "the theme has no ${size} pixel $own icon"
    done
done
echo "install test: passed"
