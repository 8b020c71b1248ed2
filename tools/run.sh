#!/usr/bin/env bash
# Sets up the machine, builds the optimised configurator and starts it on the user's display.
# Only what running needs is built: the program and the update program's stand-in beside it.
set -euo pipefail
cd "$(dirname "$0")/.."
# Said before anything is installed or built, which takes minutes on a fresh machine.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run: no display to show the configurator on (DISPLAY and WAYLAND_DISPLAY are unset); without one, run it as: xvfb-run -a ./tools/run.sh" >&2
  exit 1
fi
./tools/setup.sh
. tools/release_tree.sh
build_release_program
exec build/release/bin/configurator "$@"
