#!/usr/bin/env bash
# Runs the X11 smoke suite on an X server of its own, so it needs no display from
# whoever runs the tests: Xvfb alone ("plain"), with the xcompmgr compositor
# ("compositor"), or under the openbox window manager ("openbox"). Every wait is
# bounded, and whatever this script started is ended by its process id.
# The suite runs from a program folder of its own (see below), so X11 suites run side by
# side, and beside the headless tests built into the same folders.
set -u
mode=${1:?mode: plain, compositor or openbox}
suite=${2:?the suite executable}
shift 2

started=()
workdir=$(mktemp -d -t x11-suite.XXXXXX)
program="$workdir/program"
status=1
finish() {
  for pid in "${started[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  for pid in "${started[@]}"; do
    wait "$pid" 2>/dev/null || true
  done
  if [ "$status" -eq 0 ] || [ ! -d "$program" ]; then
    rm -rf "$workdir"
  else
    # What the program wrote beside itself (its logs, settings, downloaded pictures) and
    # the servers' logs tell what went wrong: kept, without the copy of the suite.
    rm -f "$program/$(basename "$suite")"
    echo "run-x11-suite: the run's folders are kept in $workdir" >&2
  fi
}
trap finish EXIT

# Waits up to $1 tenths of a second for the command that follows to succeed.
wait_for() {
  local tenths=$1
  shift
  for ((i = 0; i < tenths; i++)); do
    if "$@" >/dev/null 2>&1; then return 0; fi
    sleep 0.1
  done
  return 1
}

# Xvfb chooses a free display number itself and writes it out, so parallel runs
# never race for one. X11_SCREEN gives a suite a screen of another size.
Xvfb -displayfd 3 -screen 0 "${X11_SCREEN:-1280x1024x24}" -nolisten tcp 3>"$workdir/display" 2>"$workdir/xvfb.log" &
started+=($!)
if ! wait_for 100 test -s "$workdir/display"; then
  echo "run-x11-suite: Xvfb did not start" >&2
  cat "$workdir/xvfb.log" >&2
  exit 1
fi
export DISPLAY=":$(head -n1 "$workdir/display")"
export X11_SMOKE_MODE=$mode

wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }

case "$mode" in
  plain) ;;
  compositor)
    xcompmgr >"$workdir/xcompmgr.log" 2>&1 &
    started+=($!)
    ;;
  openbox)
    # Openbox announces itself before it has read its configuration and set up, and
    # map requests wait until then; its start-up command runs once it is ready.
    openbox --sm-disable --startup "touch '$workdir/openbox-ready'" >"$workdir/openbox.log" 2>&1 &
    started+=($!)
    if ! wait_for 100 test -e "$workdir/openbox-ready" || ! wait_for 100 wm_running; then
      echo "run-x11-suite: openbox did not start" >&2
      cat "$workdir/openbox.log" >&2
      exit 1
    fi
    ;;
  *)
    echo "run-x11-suite: unknown mode $mode" >&2
    exit 2
    ;;
esac

# The program keeps its settings (Config.ini, with the journeys' lock on its folder), its
# logs, the pictures it downloads and its records beside itself, where it finds itself
# through its own path, and its error log in its working folder: a suite run from the
# build folder would share them with the other runs of the suite, the other suites built
# there and the headless tests of that folder. So it runs from a folder of its own, as
# that folder's working folder too: the suite itself, hard-linked (copied where it cannot
# be), beside links to what the program only reads there, the skin and the local pages.
# GTK's and the web engine's own files (recently used, site data) are the run's own too.
suite_folder=$(cd "$(dirname "$suite")" && pwd)
mkdir -p "$program" "$workdir/data"
ln "$suite_folder/$(basename "$suite")" "$program/" 2>/dev/null || cp -p "$suite" "$program/" || exit 1
for item in skin html InspectRecord error.html; do
  if [ -e "$suite_folder/$item" ]; then ln -s "$suite_folder/$item" "$program/$item"; fi
done
export XDG_DATA_HOME="$workdir/data"
# The folder the suite saves its pictures in (its own, named by the test's declaration).
if [ -n "${X11_SMOKE_OUTPUT:-}" ]; then mkdir -p "$X11_SMOKE_OUTPUT"; fi
cd "$program" || exit 1

"$program/$(basename "$suite")" "$@"
status=$?
exit "$status"
