#!/usr/bin/env bash
# The menu without the free Tahoma (fonts-wine is only recommended): in a
# mount namespace of the test's own, the fonts' folder is covered by an empty
# one. The face standing in keeps the menu at its designed size and is
# smoothed: its captions show grey levels between the text and the menu's
# colour, where the designed face draws only whole text pixels.
# Needs root for the namespace; skipped (77) without it.
set -euo pipefail
readonly WINE_FONTS=/usr/share/wine/fonts
if [ "${1:-}" != --fonts-hidden ]; then
    if [ "$(id -u)" != 0 ] || ! command -v unshare >/dev/null; then
        echo "SKIP: hiding the Tahoma fonts needs root and unshare"
        exit 77
    fi
    # The cover is mounted only inside the new namespace, by the command
    # unshare runs there: the folder stays as it is for everyone else.
    # shellcheck disable=SC2016  # expanded by the inner shell
    exec unshare --mount --propagation private bash -c \
        'if [ -d "$1" ]; then mount -t tmpfs none "$1" || exit 1; fi; shift; exec bash "$@"' \
        _ "$WINE_FONTS" "$0" --fonts-hidden "$@"
fi
shift
if fc-list :family=Tahoma | grep -q .; then
    echo "SKIP: a Tahoma is installed where the font system finds it"
    exit 77
fi

# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh" "$@"
readonly DESIGNED_MENU="129 86"

start_backdrop
start_veilix
open_menu $((SHEET_X + 40)) $((SHEET_Y + 40))
read -r _ mx my mw mh _ <<<"$(menu_line)"
[ "$mw $mh" = "$DESIGNED_MENU" ] || fail "the menu is ${mw}x$mh without Tahoma, not as designed ($DESIGNED_MENU)"

# Soft edges: pixels right of the icon column, inside the frame, whose grey
# lies well between black text and the light menu.
soft_pixels() {
    "$PROBE" region "$mx" "$my" "$mw" "$mh" | awk -v from=30 -v border=3 '
        BEGIN { for (i = 0; i < 256; i++) hex[sprintf("%02x", i)] = i }
        { for (x = from; x <= NF - border; x++) {
              r = hex[substr($x, 1, 2)]; g = hex[substr($x, 3, 2)]; b = hex[substr($x, 5, 2)]
              if (NR > border && r == g && g == b && r > 48 && r < 208) n++ } }
        END { print n + 0 }'
}
sleep 0.3
soft=$(soft_pixels)
((soft >= 40)) || fail "the captions show $soft soft pixels: the stand-in face is not smoothed"
echo "PASS (menu ${mw}x$mh, $soft soft pixels in the captions)"
