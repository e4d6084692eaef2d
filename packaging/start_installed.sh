#!/usr/bin/env bash
# Starts an installed payroll program under the offscreen platform, from an empty folder and with
# an empty application-data folder, waits until it is up and idle (alive, asleep, and its process
# spent no CPU time for a second: the window is shown and the event loop waits), then ends it.
#   start_installed.sh <program>
set -euo pipefail
program=$1

work=$(mktemp -d)
pid=
cleanup() {
  [[ -z $pid ]] || kill -KILL "$pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
cd "$work"

mkdir -m 700 "$work/runtime"
QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work/runtime" APPDATA="$work/appdata" "$program" >"$work/output" 2>&1 &
pid=$!

previous=-1
for ((second = 0; second < 90; second++)); do
  sleep 1
  # The process's state, then its user and system time in clock ticks (/proc/<pid>/stat); the
  # entry is gone once the shell has reaped an ended process.
  stat=$(awk '{ print $3, $14 + $15 }' "/proc/$pid/stat" 2>/dev/null || true)
  read -r state ticks <<<"${stat:-Z 0}"
  if [[ $state == Z ]]; then
    status=0
    wait "$pid" || status=$?
    pid=
    echo "FAIL: $program ended by itself with status $status:"
    tail -n 40 "$work/output"
    exit 1
  fi
  # Sleeping (S), not merely waiting for a processor on a busy machine (R).
  if [[ $state == S ]] && ((previous >= 0 && ticks - previous <= 1)); then
    break
  fi
  previous=$ticks
done
if ((second == 90)); then
  echo "FAIL: $program was still busy after 90 seconds"
  exit 1
fi

kill -TERM "$pid"
status=0
wait "$pid" || status=$?
pid=
tail -n 40 "$work/output"
if ((status != 128 + 15)); then
  echo "FAIL: $program did not end on SIGTERM but with status $status"
  exit 1
fi
echo "$program started, became idle after $((second + 1)) s and ended on request"
