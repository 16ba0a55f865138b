#!/usr/bin/env bash
# Runs the switchboard benchmark as a user of a screen reader would run the program: on an X
# display of its own, in a private session bus with the accessibility bus and a listener for the
# events a screen reader follows, with Qt's accessibility bridge on. The benchmark times the fill
# with the bridge and without it in the same run. Everything started here is stopped after.
# Arguments go to the benchmark (rows).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh xvfb dbus at-spi2-core python3-gi gir1.2-atspi-2.0
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --target bench_switchboard

work=$(mktemp -d)
xvfb=
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display and says which.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(cat "$work/display")"

mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime" HOME="$work" WORK="$work"
# The session bus lives as long as the command it runs; so do the bus launcher and listener.
dbus-run-session -- bash -c '
  set -euo pipefail
  /usr/libexec/at-spi-bus-launcher --launch-immediately &
  launcher=$!
  listener=
  stop() {
    [ -n "$listener" ] && kill "$listener" 2>/dev/null && wait "$listener" 2>/dev/null
    kill "$launcher" 2>/dev/null && wait "$launcher" 2>/dev/null
    true
  }
  trap stop EXIT
  # Asked without starting it a second time.
  for _ in $(seq 100); do
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
      org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q "true" && break
    sleep 0.1
  done
  mkfifo "$WORK/ready"
  /usr/bin/python3 bench/screenreader.py >"$WORK/ready" &
  listener=$!
  read -r _ <"$WORK/ready"
  QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 build/bench/bench_switchboard "$@"
' bench "$@"
