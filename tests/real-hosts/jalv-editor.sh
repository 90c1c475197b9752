#!/usr/bin/env bash
# TOVRIX's own editor (its X11 UI) inside jalv.gtk3 on a virtual display, on a private JACK
# server: the editor's window is a child of jalv's and shows exactly the picture `tovrix editor`
# writes for the same settings; a mouse drag on the low band's gain knob reaches the host (its
# saved state holds the new value, and the editor shows what `tovrix editor` shows for it); a
# preset the host loads shows in the editor; Ctrl+Q closes host and editor without an error.
# Usage: jalv-editor.sh PLUGIN_URI TOVRIX WINDOW_PICTURE OUT_DIR
#   TOVRIX is the host program (for the reference pictures), WINDOW_PICTURE the screenshot and
#   comparison tool; OUT_DIR keeps the pictures, jalv-editor.png the whole host window.
source "$(dirname "$0")/common.sh"
uri=$1 tovrix=$2 picture=$3 out=$4
require_tools jalv.gtk3 jackd Xvfb xdotool xwininfo lv2info
require_plugin "$uri"
mkdir -p "$out"
start_jack
start_xvfb

# Shows the editor's pixels against a reference picture; fails unless they are equal.
expect_picture() { # NAME REFERENCE WHAT
  "$picture" "$editor" "$out/$1.png" "$2" > "$work/compare.log" 2>&1 ||
    fail "$3: the editor differs from $2: $(tail -n 1 "$work/compare.log")"
  echo "$3: $(tail -n 1 "$work/compare.log")"
}

# The picture `tovrix editor` writes for a setting of the Audio Unit. It shows the editor in a
# window of its own as a Cocoa host does, so it runs without DISPLAY, on the private display it
# then starts: on this one its window would cover part of jalv.gtk3's, and the picture taken
# right after could hold what it left there before the embedded editor repaints on its next idle.
reference() { # NAME SETTINGS...
  local name=$1
  shift
  env -u DISPLAY "$tovrix" editor "$work/$name.png" "$@" > "$work/tovrix.log" 2>&1 ||
    fail "tovrix editor $*: $(tail -n 1 "$work/tovrix.log")"
}
reference set --set GainL=3.25 --set FreqH=9
reference default

start_jalv_gtk tovrix-ui -c GainL=3.25 -c FreqH=9 "$uri"
editor=$(timeout -s KILL 30 xdotool search --sync --class '^TOVRIX$' | head -n 1) ||
  fail "jalv.gtk3 shows no TOVRIX editor window"
xwininfo -tree -id "$window" | grep -q "$(printf '0x%x' "$editor") " ||
  fail "the editor's window is not inside jalv.gtk3's window"
eval "$(xdotool getwindowgeometry --shell "$editor")"
[[ $WIDTH == 140 && $HEIGHT == 617 ]] || fail "the editor's window is ${WIDTH}x$HEIGHT, not 140x617"
echo "jalv.gtk3 embeds the editor's ${WIDTH}x$HEIGHT window"
# Let the first frames be drawn.
sleep 1
expect_picture editor-set "$work/set.png" "GainL=3.25 FreqH=9 from the host"
"$picture" "$window" "$out/jalv-editor.png" > /dev/null || fail "no picture of jalv.gtk3's window"

# The low band's gain knob: its strip frame is 78x67 at (-1, 387); press in its middle and drag
# up by 60 pixels (far enough to show another frame), as a hand would, in small steps.
x=$((X + 38)) y=$((Y + 420))
xdotool mousemove "$x" "$y" mousedown 1
for d in $(seq 2 2 60); do
  xdotool mousemove "$x" $((y - d))
  sleep 0.03
done
xdotool mouseup 1
sleep 0.5
if "$picture" "$editor" "$out/editor-dragged.png" "$work/set.png" > /dev/null 2>&1; then
  fail "the drag did not change the editor"
fi

state="$work/state"
jalv_save_state "$window" "$state"
saved=$(grep -A1 'lv2:symbol "GainL"' "$state/state.ttl" | sed -n 's/.*pset:value \([-0-9.e]*\).*/\1/p')
[[ -n $saved ]] || fail "state.ttl holds no GainL"
awk -v v="$saved" 'BEGIN { exit !(v > 3.25 + 3) }' ||
  fail "the saved GainL is $saved: the upward drag from 3.25 did not reach the host"
echo "the drag reached the host: its saved state holds GainL = $saved"
reference dragged --set GainL="$saved" --set FreqH=9
expect_picture editor-dragged "$work/dragged.png" "after the drag, GainL=$saved"

# The host's Presets menu (F10 opens the menu bar, Right the second menu, Up its last item):
# the factory preset sets every port, and the editor follows on its next tick.
xdotool mousemove --window "$window" 100 8
xdotool windowfocus --sync "$window" key F10
sleep 0.4
xdotool key Right
sleep 0.4
xdotool key Up Return
sleep 0.6
expect_picture editor-preset "$work/default.png" "the factory preset loaded by the host"

jalv_quit "$window" "$gtk"
status=0
wait "$gtk" 2> /dev/null || status=$?
((status == 0)) || fail "jalv.gtk3 exited with status $status"
if grep -iE 'error|Bad(Window|Match|Drawable|Access)|X11' "$work/jalv.gtk3.log" > "$work/errors.log"; then
  fail "jalv.gtk3 reported: $(head -n 3 "$work/errors.log")"
fi
echo "jalv.gtk3 closed the editor without an error"
