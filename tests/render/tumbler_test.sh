#!/usr/bin/env bash
# The thumbnailer through a real file manager's thumbnail service: tumblerd on a private session bus,
# with our thumbnailer entry and file types in a private data folder, asked over D-Bus for a picture,
# a parameter file and a parameter file whose orbits never settle; each PNG must land in the
# thumbnail cache, of the right size, with no error reported.
# Usage: tumbler_test.sh <korvitane-thumbnailer> <korvitane-render> <resources folder>
set -euo pipefail

thumbnailer=$(readlink -f "${1:?usage: tumbler_test.sh <korvitane-thumbnailer> <korvitane-render> <resources folder>}")
render=${2:?}
resources=${3:?}

tumblerd=$(ls /usr/lib/*/tumbler-1/tumblerd 2>/dev/null | head -n 1 || true)
for tool in dbus-daemon dbus-monitor gdbus update-mime-database identify md5sum; do
    command -v "$tool" >/dev/null || { echo "tumbler test: $tool is not installed"; exit 77; }
done
[ -x "$tumblerd" ] || { echo "tumbler test: tumblerd is not installed"; exit 77; }

work=$(mktemp -d "${TMPDIR:-/tmp}/korvitane-tumbler-XXXXXX")
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "tumbler test: $*"
    ls -R "$work/cache" | head -20
    for log in tumblerd signals dbus; do [ -s "$work/$log.log" ] && { echo "--- $log:"; cat "$work/$log.log"; }; done
    exit 1
}

# Our entry as installed (TryExec and Exec find the thumbnailer on PATH) and our file types.
mkdir -p "$work"/{bin,share/thumbnailers,share/mime/packages,cache,config,home,runtime,files}
chmod 700 "$work/runtime"
ln -s "$thumbnailer" "$work/bin/korvitane-thumbnailer"
cp "$resources/korvitane.thumbnailer" "$work/share/thumbnailers/"
cp "$resources"/korvitane-gr.xml "$resources"/korvitane-korviparam.xml "$work/share/mime/packages/"
export PATH="$work/bin:$PATH" HOME="$work/home" XDG_CACHE_HOME="$work/cache" XDG_CONFIG_HOME="$work/config"
export XDG_DATA_HOME="$work/home/.local/share" XDG_DATA_DIRS="$work/share:/usr/share" XDG_RUNTIME_DIR="$work/runtime"
unset DISPLAY WAYLAND_DISPLAY
update-mime-database "$work/share/mime"
# Only the plugin that runs thumbnailer entries, so that no other one scans the media libraries first.
mkdir -p "$work/config/tumbler"
for plugin in JPEG Raw Pixbuf Cover Ffmpeg Gst Font Poppler Odf Epub; do
    printf '[%sThumbnailer]\nDisabled=true\n\n' "$plugin"
done >"$work/config/tumbler/tumbler.rc"
printf '[DesktopThumbnailer]\nDisabled=false\nPriority=0\nLocations=\nExcludes=\nMaxFileSize=0\n' >>"$work/config/tumbler/tumbler.rc"

"$render" --size 640x400 "$work/files/bild.gr" >/dev/null 2>&1 || fail "korvitane-render could not make the picture"
parameters() { # minimum and maximum real part, minimum and maximum imaginary part, depth
    printf 'Korvitane v1\n01.02.2024 10:11:12\nMinimumRe = %s\nMaximumRe = %s\nMinimumIm = %s\nMaximumIm = %s\nCalcDepth = %s\nDrawDepth = 1000\n' "$@"
}
parameters -2.4 1.4 -1.8 1.8 1000 >"$work/files/uebersicht.korviparam"
parameters -1.99999 -1.99998 0 0 2000000000 >"$work/files/reelle-achse.korviparam"

# A private session bus on a socket in the work folder, and tumblerd on it.
dbus-daemon --session --nofork --nopidfile --address="unix:path=$work/bus" --print-address=3 \
    3>"$work/address" 2>"$work/dbus.log" &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/address" ] && break; sleep 0.05; done
[ -s "$work/address" ] || fail "the session bus did not start"
export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/bus"
"$tumblerd" >"$work/tumblerd.log" 2>&1 &
pids+=($!)
service=org.freedesktop.thumbnails.Thumbnailer1
owned=""
for _ in $(seq 200); do
    owned=$(gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
        --method org.freedesktop.DBus.NameHasOwner "$service" 2>/dev/null || true)
    [ "$owned" = "(true,)" ] && break
    sleep 0.05
done
[ "$owned" = "(true,)" ] || fail "tumblerd did not take its name on the bus"

# tumblerd sends its signals to the requester alone, so a monitor of the whole (private) bus reads them.
dbus-monitor --session "type='signal',interface='$service'" >"$work/signals.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do grep -q NameAcquired "$work/signals.log" 2>/dev/null && break; sleep 0.05; done

names=(bild.gr uebersicht.korviparam reelle-achse.korviparam)
types=(image/x-korvitane-gr application/x-korviparam application/x-korviparam)
uris=""
hints=""
for i in "${!names[@]}"; do
    uris+="${uris:+, }'file://$work/files/${names[$i]}'"
    hints+="${hints:+, }'${types[$i]}'"
done
reply=$(gdbus call --session --dest "$service" --object-path /org/freedesktop/thumbnails/Thumbnailer1 \
    --method "$service.Queue" "[$uris]" "[$hints]" normal default 0) || fail "Queue was refused"
handle=$(sed -n 's/^(uint32 \([0-9]*\),)$/\1/p' <<<"$reply")
[ -n "$handle" ] || fail "Queue answered '$reply'"

# A guard against a hang only: the thumbnails' time is measured elsewhere.
finished() { grep -A1 'member=Finished' "$work/signals.log" | grep -qx "   uint32 $handle"; }
for _ in $(seq 600); do
    finished && break
    sleep 0.2
done
finished || fail "tumbler did not finish within 120 s"
if grep -q 'member=Error' "$work/signals.log"; then fail "tumbler reported an error"; fi

for name in "${names[@]}"; do
    uri="file://$work/files/$name"
    thumbnail="$XDG_CACHE_HOME/thumbnails/normal/$(printf '%s' "$uri" | md5sum | cut -d' ' -f1).png"
    [ -s "$thumbnail" ] || fail "no thumbnail of $name in the cache"
    size=$(identify -regard-warnings -format '%w x %h' "$thumbnail" 2>&1) || fail "the thumbnail of $name is no valid PNG: $size"
    [ "$size" = "128 x 80" ] || fail "the thumbnail of $name is $size, not 128 x 80"
done
echo "tumbler test: passed"
