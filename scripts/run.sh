#!/usr/bin/env bash
# Builds VelmorantDesktop in release mode and starts it.
#
#   scripts/run.sh [--home DIR]
#
# When Documents/Velmorant/Configuration.ini names no service host ([SERVICE] HOST), the program uses
# the local service on 127.0.0.1 (ports 19197 and 19198) with its state under the data folder of the
# user who runs this script, and is pointed at its CA ([SERVICE] CAFILE). A run starts the service when
# none runs; later runs (another person's, with --home) use the one that runs. Every validation code the
# service would have mailed is shown in the terminal of each run that uses it, set apart between lines
# of '=' (and kept in service.log in its state folder); the run's first lines say so. It stays up while
# any program started by these runs is open, a program relaunched by "Close session" included: the last
# run to end stops it. A service that a killed run left behind is stopped by the next run when no
# program uses it any more, and kept (then stopped by the last run) when one still does.
#
# The run ends when its program has ended, unless "Close session" relaunched it: then when the
# relaunched program ends (the profile's lock tells).
#
# --home DIR runs the program as another person: DIR (made when missing) is the home folder, so the
# documents folder, local store and settings are DIR's own, while the service is the shared one.
#
# When the run is to point the settings at the local service, a documents folder it cannot write
# (read-only, or not this user's) ends the run with a message that names the folder, before the
# service is started.
#
# With no display, the program runs on a virtual display (Xvfb); a screenshot of the first window it
# opens is saved (the file is named at the end) and the run ends.
#
# For the suite only: VELMORANT_RUN_PROGRAMS="PROGRAM SERVICE_PROGRAM" uses these built programs
# instead of building.
set -euo pipefail
caller_dir=$PWD
cd "$(dirname "$0")/.."
root=$PWD
# The steps below and the service and lock bookkeeping behind them.
source scripts/lib/run-common.sh

parse_arguments "$@"
tell_where_codes_go
build_programs
become_person
find_documents_folder
trap cleanup EXIT

# No service host in the settings: the local service, started or shared.
host=$(ini_get SERVICE HOST)
if [[ -z "$host" ]]; then
    use_local_service
fi

program=$(realpath "$program")
refuse_second_instance
if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
    run_on_display
    exit 0
fi
run_on_virtual_display
