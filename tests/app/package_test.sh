#!/usr/bin/env bash
# The Debian package: built by cpack from the build folder, its declared dependencies and contents,
# and its programs run from the unpacked tree without a display.
# Usage: package_test.sh <build folder>
set -euo pipefail

build=${1:?usage: package_test.sh <build folder>}
work=$(mktemp -d "${TMPDIR:-/tmp}/korvitane-package-XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "package test: $*"; exit 1; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; fail "cpack failed"; }
package=$(ls "$work"/korvitane_*_"$(dpkg --print-architecture)".deb 2>/dev/null | head -n1)
[ -n "$package" ] || fail "no korvitane_VERSION_ARCH.deb was made"

depends=$(dpkg-deb --field "$package" Depends)
for library in libqt6widgets6 libqt6gui6 libpng16-16 libutf8proc2 libsndfile1 libpulse0 qt6-qpa-plugins; do
    grep -q "$library" <<<"$depends" || fail "Depends lacks $library: $depends"
done

contents=$(dpkg-deb --contents "$package")
for file in ./usr/bin/korvitane ./usr/bin/korvitane-gr2png ./usr/bin/korvitane-render \
    ./usr/bin/korvitane-thumbnailer ./usr/share/thumbnailers/korvitane.thumbnailer \
    ./usr/share/icons/hicolor/256x256/apps/korvitane.png ./usr/share/icons/hicolor/16x16/apps/korvitane.png "./usr/share/korvitane/resources/MenloBold 16x32.font" \
    "./usr/share/korvitane/resources/MenloRegular 16x32.font" ./usr/share/korvitane/resources/sysbeep.aif \
    ./usr/share/applications/korvitane.desktop ./usr/share/mime/packages/korvitane-korviparam.xml \
    ./usr/share/mime/packages/korvitane-gr.xml ./usr/share/man/man1/korvitane.1.gz \
    ./usr/share/man/man1/korvitane-render.1.gz ./usr/share/man/man1/korvitane-gr2png.1.gz \
    ./usr/share/man/man1/korvitane-thumbnailer.1.gz; do
    grep -qF " $file" <<<"$contents" || fail "the package lacks $file"
done
! grep -q 'share/mime/mime.cache\|mimeinfo.cache' <<<"$contents" || fail "the package ships database caches"

dpkg-deb -x "$package" "$work/root"
# Each manual page is help2man's, made from the program's --help, with the sections that text gives.
for program in korvitane korvitane-render korvitane-gr2png korvitane-thumbnailer; do
    page=$(gzip -dc "$work/root/usr/share/man/man1/$program.1.gz")
    for section in '.SH NAME' '.SH SYNOPSIS' '.SH OPTIONS' 'Exit status' '.SH EXAMPLES' '\-\-version'; do
        grep -qF -- "$section" <<<"$page" || fail "the manual page of $program lacks $section"
    done
done
# The renderer runs from the unpacked tree with no display and finds nothing it needs missing.
env -u DISPLAY -u QT_QPA_PLATFORM "$work/root/usr/bin/korvitane-render" --size 64x40 "$work/small.png" \
    >"$work/render.txt" 2>&1 || { cat "$work/render.txt"; fail "the unpacked renderer failed"; }
[ "$(head -c 8 "$work/small.png" | od -An -tx1 | tr -d ' ')" = 89504e470d0a1a0a ] || fail "the renderer wrote no PNG"
# The converter too: a refused input proves it started.
status=0
env -u DISPLAY -u QT_QPA_PLATFORM "$work/root/usr/bin/korvitane-gr2png" "$work/none.gr" "$work/out.png" \
    >"$work/out.txt" 2>&1 || status=$?
[ "$status" -eq 1 ] || { cat "$work/out.txt"; fail "the unpacked converter exited with $status"; }
grep -q '^korvitane-gr2png: cannot open' "$work/out.txt" || { cat "$work/out.txt"; fail "unexpected converter output"; }
echo "package test: passed"
