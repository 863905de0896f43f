#!/usr/bin/env bash
# Checks what the program brings to a desktop, from a configured and built
# tree: `bash scripts/check_package.sh BUILD_DIR`.
#   - `cmake --install` into a DESTDIR puts every file where the desktop looks;
#   - the desktop entry, the AppStream metadata and the manual page validate;
#   - the icon comes as SVG and as PNGs of the theme's sizes, each PNG really
#     that size, and each the same picture as the SVG rendered at that size;
#   - `cpack -G DEB` makes a package that holds the files, names its
#     dependencies, carries a changelog whose top entry is its version, and
#     that lintian passes without an error or a warning;
#   - as root (or with passwordless sudo) on a system with apt, the package
#     installs with apt-get, its program answers, its desktop entry's command
#     opens the program's window on an X server of our own, and a purge
#     leaves none of its files behind. Skipped, saying why, without root, or
#     when veilix is already installed (that installation is left alone).
# Needs desktop-file-utils, appstream, man-db, imagemagick, librsvg2-bin,
# dpkg-dev, lintian, xvfb, xdotool and x11-utils (scripts/install_deps.sh test).
set -euo pipefail

BUILD=$(realpath "${1:?usage: check_package.sh BUILD_DIR}")
WORK=$(mktemp -d "${TMPDIR:-/tmp}/veilix-package.XXXXXX")
# apt reads a local package as its unprivileged user.
chmod a+rx "$WORK"
readonly ID=io.github.veilix.Veilix SIZES="16 24 32 48 64 128 256"
readonly STAGE=$WORK/stage
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# Set while the round trip through apt has something running or installed,
# so that an early end still takes it all away.
XVFB_PID="" PROGRAM_PID="" INSTALLED_BY_US=""
AS_ROOT=()

stop_pid() {
    [ -n "$1" ] || return 0
    kill "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}

cleanup() {
    local status=$?
    stop_pid "$PROGRAM_PID"
    stop_pid "$XVFB_PID"
    if [ -n "$INSTALLED_BY_US" ]; then
        purge_package >/dev/null 2>&1 || echo "veilix could not be removed again: apt-get remove --purge veilix" >&2
    fi
    rm -rf "$WORK"
    exit "$status"
}
trap cleanup EXIT

expected=(
    usr/bin/veilix
    "usr/share/applications/$ID.desktop"
    "usr/share/metainfo/$ID.metainfo.xml"
    usr/share/man/man1/veilix.1.gz
    usr/share/doc/veilix/copyright
    usr/share/doc/veilix/changelog.gz
    "usr/share/icons/hicolor/scalable/apps/$ID.svg"
)
for size in $SIZES; do expected+=("usr/share/icons/hicolor/${size}x${size}/apps/$ID.png"); done

check_installation() {
    DESTDIR=$STAGE cmake --install "$BUILD" --prefix /usr >/dev/null
    local file
    for file in "${expected[@]}"; do
        [ -s "$STAGE/$file" ] || fail "the installation lacks /$file"
    done
    "$STAGE/usr/bin/veilix" --version >/dev/null 2>&1 || fail "the installed program does not answer --version"
}

check_desktop_files() {
    local metainfo=$STAGE/usr/share/metainfo/$ID.metainfo.xml
    desktop-file-validate "$STAGE/usr/share/applications/$ID.desktop" || fail "desktop-file-validate"
    appstreamcli validate --no-net "$metainfo" >"$WORK/appstream.log" ||
        { cat "$WORK/appstream.log" >&2; fail "appstreamcli validate"; }
    # The metadata's launchable is the entry installed beside it.
    grep -q "<launchable type=\"desktop-id\">$ID.desktop</launchable>" "$metainfo" ||
        fail "the metadata does not launch $ID.desktop"
    local warnings
    warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
        man --warnings -E UTF-8 -l -Tutf8 -Z "$STAGE/usr/share/man/man1/veilix.1.gz" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "the manual page has warnings: $warnings"
}

check_icons() {
    local svg=$STAGE/usr/share/icons/hicolor/scalable/apps/$ID.svg size png seen differ
    for size in $SIZES; do
        png=$STAGE/usr/share/icons/hicolor/${size}x${size}/apps/$ID.png
        [ -s "$png" ] || continue
        seen=$(identify -format '%m %w %h %[channels]' "$png" 2>&1) || true
        [ "$seen" = "PNG $size $size srgba" ] ||
            fail "the ${size}x${size} icon is '$seen', not a $size x $size PNG with alpha"
        # Both come from one design: the SVG rendered at this size is the PNG,
        # but for the anti-aliasing of the rounded corners.
        rsvg-convert -w "$size" -h "$size" "$svg" -o "$WORK/svg-$size.png"
        differ=$(compare -metric AE -fuzz 3% "$WORK/svg-$size.png" "$png" null: 2>&1) || true
        [ "$differ" -le $((size / 4)) ] 2>/dev/null ||
            fail "the ${size}x${size} icon and the SVG rendered at that size differ in $differ pixels"
    done
}

# Makes the package and prints its path; nothing when cpack made none.
make_package() {
    (cd "$WORK" && cpack -G DEB --config "$BUILD/CPackConfig.cmake" -B "$WORK/deb" >"$WORK/cpack.log" 2>&1) ||
        { cat "$WORK/cpack.log" >&2; return 0; }
    find "$WORK/deb" -maxdepth 1 -name 'veilix_*.deb' | head -n 1
}

check_package_contents() {
    local deb=$1 file package field depends version
    dpkg-deb --contents "$deb" | awk '{ print $6 }' | sed 's|^\./||' >"$WORK/contents"
    for file in "${expected[@]}"; do
        grep -qx "$file" "$WORK/contents" || fail "the package lacks /$file"
    done
    depends=$(dpkg-deb --field "$deb" Depends)
    tr ',' '\n' <<<"$depends" | awk '{ print $1 }' >"$WORK/depends"
    for package in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libxcb1 zlib1g qt6-qpa-plugins; do
        grep -qxF "$package" "$WORK/depends" || fail "the package's Depends lacks $package: $depends"
    done
    for field in Maintainer Section Description; do
        [ -n "$(dpkg-deb --field "$deb" "$field")" ] || fail "the package has no $field"
    done
    # Lintian reads the changelog's format but not its version: a release
    # whose entry was forgotten is caught here.
    version=$(dpkg-deb --field "$deb" Version)
    dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/veilix/changelog.gz | gzip -dc >"$WORK/changelog" ||
        true
    local logged
    logged=$(dpkg-parsechangelog -l "$WORK/changelog" -S Version 2>&1) || true
    [ "$logged" = "$version" ] || fail "the changelog's top entry is '$logged', the package's version $version"
    echo "-- $(basename "$deb"): Depends: $depends"
}

check_lintian() {
    local deb=$1
    if ! command -v lintian >/dev/null; then
        fail "lintian is not installed (scripts/install_deps.sh test)"
        return
    fi
    # Errors and warnings fail; informational tags are shown, not failed.
    local status=0
    lintian --fail-on error,warning --display-info "$deb" >"$WORK/lintian.log" 2>&1 || status=$?
    grep -v '^running with root privileges' "$WORK/lintian.log" | sed 's/^/-- lintian: /' || true
    [ "$status" = 0 ] || fail "lintian found errors or warnings in the package"
}

# Prints why the package cannot go through apt here; nothing when it can.
apt_unavailable() {
    local state
    if ! command -v apt-get >/dev/null; then
        echo "there is no apt-get"
    elif [ "$(id -u)" != 0 ] && ! { command -v sudo >/dev/null && sudo -n true 2>/dev/null; }; then
        echo "installing needs root or passwordless sudo"
    elif ! command -v Xvfb >/dev/null || ! command -v xdotool >/dev/null || ! command -v xprop >/dev/null; then
        echo "Xvfb, xdotool or xprop is missing (scripts/install_deps.sh test)"
    else
        state=$(dpkg-query -W -f='${db:Status-Status}' veilix 2>/dev/null) || true
        case "$state" in
            "" | not-installed) ;;
            *) echo "veilix is already on this system ($state); it is not touched" ;;
        esac
    fi
}

# apt-get as root, waiting for another apt or dpkg run to finish rather than
# failing on its lock.
apt_get() { "${AS_ROOT[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=300 "$@"; }

purge_package() { apt_get remove --purge -y veilix; }

# Dependencies apt pulls in stay installed: other software may come to rely
# on them, and the test set-up installs most of them anyway.
install_package() {
    if apt_get install -y --no-install-recommends "$1" >"$WORK/apt-install.log" 2>&1; then
        INSTALLED_BY_US=1
    else
        cat "$WORK/apt-install.log" >&2
        fail "apt-get install $(basename "$1")"
        return 1
    fi
}

# Starts an X server of our own on a display it finds free and sets DISPLAY.
start_x_server() {
    Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset 3>"$WORK/display" >"$WORK/xvfb.log" 2>&1 &
    XVFB_PID=$!
    local deadline=$((SECONDS + 20))
    until grep -q '^[0-9][0-9]*$' "$WORK/display" 2>/dev/null; do
        if ! kill -0 "$XVFB_PID" 2>/dev/null || ((SECONDS >= deadline)); then
            fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
            return 1
        fi
        sleep 0.1
    done
    DISPLAY=":$(head -n 1 "$WORK/display")"
    export DISPLAY
}

# The installed desktop entry's key KEY, from its main group.
desktop_key() {
    sed -n '/^\[Desktop Entry\]/,/^\[/{s/^'"$1"'=//p}' "/usr/share/applications/$ID.desktop" | head -n 1
}

# Runs the entry's command as a desktop would, without the field codes (%U,
# %f, ...) that stand for files it is opened with, and checks that the
# installed program's window appears.
check_desktop_launch() {
    local words=() command=() word window wm_class
    read -ra words <<<"$(desktop_key Exec)"
    for word in "${words[@]}"; do
        [[ $word =~ ^%[a-zA-Z]$ ]] || command+=("${word//%%/%}")
    done
    [ ${#command[@]} -gt 0 ] || { fail "the installed desktop entry has no Exec command"; return; }
    start_x_server || return 0
    mkdir -m 700 "$WORK/runtime"
    # Only our X server: no Wayland session or platform choice of the caller's.
    env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$WORK/runtime" \
        "${command[@]}" >"$WORK/launch.log" 2>&1 &
    PROGRAM_PID=$!
    local deadline=$((SECONDS + 20))
    until window=$(xdotool search --onlyvisible --pid "$PROGRAM_PID" 2>/dev/null | head -n 1) && [ -n "$window" ]; do
        if ! kill -0 "$PROGRAM_PID" 2>/dev/null || ((SECONDS >= deadline)); then
            fail "'${command[*]}' from the desktop entry showed no window: $(cat "$WORK/launch.log")"
            return
        fi
        sleep 0.1
    done
    [ "$(readlink "/proc/$PROGRAM_PID/exe")" = /usr/bin/veilix ] ||
        fail "the desktop entry started $(readlink "/proc/$PROGRAM_PID/exe"), not /usr/bin/veilix"
    # Docks group the window under the entry by this class.
    wm_class=$(desktop_key StartupWMClass)
    xprop -id "$window" WM_CLASS | grep -q "\"$wm_class\"" ||
        fail "the window's $(xprop -id "$window" WM_CLASS) does not name the entry's StartupWMClass $wm_class"
    stop_pid "$PROGRAM_PID"
    PROGRAM_PID=""
    stop_pid "$XVFB_PID"
    XVFB_PID=""
}

# Every file the package had is gone after the purge; a directory may stay
# while another package owns it or something else lives in it.
check_nothing_left() {
    local path state
    state=$(dpkg-query -W -f='${db:Status-Status}' veilix 2>/dev/null) || true
    [ -z "$state" ] || [ "$state" = not-installed ] || fail "veilix is still known to dpkg as $state after the purge"
    while IFS= read -r path; do
        [ "$path" != /. ] || continue
        [ -e "$path" ] || [ -L "$path" ] || continue
        if [ -d "$path" ] && [ ! -L "$path" ]; then
            dpkg-query -S "$path" >/dev/null 2>&1 && continue
            [ -n "$(ls -A "$path")" ] && continue
        fi
        fail "$path is left behind after the purge"
    done <"$WORK/installed-files"
}

check_apt_round_trip() {
    local deb=$1 reason version answer
    reason=$(apt_unavailable)
    if [ -n "$reason" ]; then
        echo "-- SKIPPED installing with apt: $reason"
        return
    fi
    [ "$(id -u)" = 0 ] || AS_ROOT=(sudo -n)
    install_package "$deb" || return 0
    dpkg -L veilix >"$WORK/installed-files"
    version=$(dpkg-deb --field "$deb" Version)
    answer=$(/usr/bin/veilix --version 2>&1) || true
    [ "$answer" = "veilix $version" ] || fail "the installed /usr/bin/veilix --version answers '$answer'"
    check_desktop_launch
    if purge_package >"$WORK/apt-remove.log" 2>&1; then
        INSTALLED_BY_US=""
        check_nothing_left
    else
        cat "$WORK/apt-remove.log" >&2
        fail "apt-get remove --purge veilix"
    fi
    echo "-- installed with apt, started from its desktop entry and purged"
}

check_installation
check_desktop_files
check_icons
deb=$(make_package)
if [ -z "$deb" ]; then
    fail "cpack made no veilix_*.deb"
else
    check_package_contents "$deb"
    check_lintian "$deb"
    check_apt_round_trip "$deb"
fi

[ "$failures" = 0 ] || exit 1
echo "Package checks passed."
