#!/usr/bin/env bash
# Replays a keyboard journey through the program with the GNOME screen reader Orca and prints what
# Orca speaks. Everything runs on a virtual display with its own D-Bus session, accessibility bus
# and speech server, so it needs no desktop and leaves the running session alone.
#
#   scripts/orca-session.sh JOURNEY [PROGRAM]
#
# JOURNEY is a text file of steps, one a line (blank lines and lines starting with # are skipped):
#   key KEYS...   keys for xdotool, e.g. "key Tab", "key shift+Tab", "key Return"
#   type TEXT     types TEXT (any script: xdotool sends the characters)
#   wait SECONDS  lets the program and Orca catch up
#   say TEXT      writes TEXT into the spoken lines, to mark where a step starts
# PROGRAM defaults to build/payroll. The program gets a fresh data folder (APPDATA) unless APPDATA
# is set. Orca's whole debug log stays in $ORCA_LOG (default: a new file in /tmp); the spoken lines
# are printed at the end.
#
# Needs orca, speech-dispatcher, espeak-ng, xvfb, xdotool and at-spi2-core from Debian; installs
# those that are missing when it may (as root, or through sudo). Run one session at a time: Orca
# replaces any other Orca of the same user when it starts.
set -euo pipefail

journey=${1:?usage: scripts/orca-session.sh JOURNEY [PROGRAM]}
program=${2:-build/payroll}
journey=$(realpath "$journey")
program=$(realpath "$program")

packages=(orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng xvfb xdotool at-spi2-core dbus)
missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if ((${#missing[@]})); then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi

work=$(mktemp -d)
ORCA_LOG=${ORCA_LOG:-$(mktemp --suffix=.log /tmp/orca-debug.XXXXXX)}
export APPDATA=${APPDATA:-$work/appdata}
mkdir -p "$APPDATA"
: >"$ORCA_LOG"

# Speech-dispatcher hangs when ALSA has no sound card to write to: send its sound to a null device.
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$HOME" "$XDG_CONFIG_HOME/speech-dispatcher" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
printf 'pcm.!default { type null }\nctl.!default { type hw card 0 }\n' >"$HOME/.asoundrc"
cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<'EOF'
AudioOutputMethod "alsa"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
DefaultLanguage "ar"
EOF

display=:$((90 + RANDOM % 50))
Xvfb "$display" -screen 0 1280x900x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 50); do
    DISPLAY=$display xdpyinfo >/dev/null 2>&1 && break
    sleep 0.1
done
export DISPLAY=$display

# Inside the D-Bus session: the accessibility bus, the speech server, Orca (its debug file written a
# line at a time, so what it speaks can be read as it happens), then the program and the journey.
dbus-run-session -- bash -s "$journey" "$program" "$ORCA_LOG" "$work" <<'SESSION'
set -euo pipefail
journey=$1 program=$2 log=$3 work=$4
pids=()
cleanup() { for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done; }
trap cleanup EXIT

/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/atspi.log" 2>&1 &
pids+=($!)
sleep 1
speech-dispatcher --spawn --timeout 10 >"$work/speechd.log" 2>&1 || true

/usr/bin/python3 - "$log" >"$work/orca.out" 2>&1 <<'ORCA' &
import builtins, runpy, sys
log = sys.argv[1]
plain_open = builtins.open
def line_buffered(file, mode='r', *args, **kwargs):
    if str(file) == log and 'w' in mode:
        # One line at a time, and appended: the journey writes its step marks into the same file.
        mode = mode.replace('w', 'a')
        kwargs['buffering'] = 1
    return plain_open(file, mode, *args, **kwargs)
builtins.open = line_buffered
sys.argv = ['orca', '--replace', '--debug-file', log]
runpy.run_path('/usr/bin/orca', run_name='__main__')
ORCA
pids+=($!)
for _ in $(seq 100); do
    grep -q "About to launch Orca" "$log" 2>/dev/null && break
    sleep 0.1
done
sleep 2

export QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb
"$program" >"$work/program.log" 2>&1 &
pids+=($!)
window=""
for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --pid "${pids[-1]}" 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || { echo "the program showed no window" >&2; exit 1; }
# There is no window manager: give the window the keyboard focus directly.
xdotool windowfocus --sync "$window"
sleep 3

while IFS= read -r line || [ -n "$line" ]; do
    case "$line" in
        '' | '#'*) ;;
        key\ *) xdotool key --delay 150 ${line#key } ; sleep 1.2 ;;
        type\ *) xdotool type --delay 120 -- "${line#type }"; sleep 1.2 ;;
        wait\ *) sleep "${line#wait }" ;;
        say\ *) echo "SPEECH OUTPUT: '=== ${line#say } ===' {}" >>"$log" ;;
        *) echo "unknown step: $line" >&2; exit 1 ;;
    esac
done <"$journey"
sleep 2
SESSION

# What Orca spoke, in order, one line each, without the echo of the keys pressed.
awk '/Presenting keyboard event/ { echo = 1 }
     /SPEECH OUTPUT: \047/ {
         if (!echo) { sub(/^.*SPEECH OUTPUT: \047/, ""); sub(/\047 ?\{.*$/, ""); if ($0 != "") print }
         echo = 0
     }' "$ORCA_LOG"
echo "(Orca's debug log: $ORCA_LOG)" >&2
