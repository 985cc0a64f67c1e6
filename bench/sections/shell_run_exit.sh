#!/usr/bin/env bash
# How soon scripts/run.sh returns after its program has ended, in a home folder of its own: with a
# service host set in the settings (the run only follows its program), and with the local service
# that the run starts and, as the last run to end, stops. The program is a stand-in that holds the
# profile's lock as the real one does and notes when it ends; a bare start of the same stand-in is
# the baseline. Goal: the run ends within 0.5 s of its program at low load.
set -euo pipefail
: "${BENCH_BUILD:?}" "${BENCH_WORK:?}"
root=$(cd "$(dirname "$0")/../.." && pwd)
service_bin=$BENCH_BUILD/localservice/velmorant_localservice
work=$BENCH_WORK/shell_run_exit
mkdir -p "$work"
runs=${RUNS:-8}

# The stand-in: the profile's lock held for a moment, then the time of its end.
standin=$work/standin.sh
cat >"$standin" <<'SH'
#!/usr/bin/env bash
docs=$HOME/Documents/Velmorant
mkdir -p "$docs"
flock -x -n "$docs/VelmorantDesktop.lock" sleep 0.3
date +%s.%N >"$HOME/ended"
SH
chmod +x "$standin"

# delay HOME_DIR COMMAND...: seconds from the stand-in's end to the command's.
delay() {
    local home=$1
    shift
    rm -f "$home/ended"
    HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share DISPLAY=${DISPLAY:-:0} \
        "$@" >>"$work/runs.log" 2>&1
    local done_at
    done_at=$(date +%s.%N)
    python3 -c "import sys; print(f'{float(sys.argv[2]) - float(sys.argv[1]):.3f}')" "$(cat "$home/ended")" "$done_at"
}

# median of the arguments
median() {
    printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

measure() {  # name, home, then the command
    local name=$1 home=$2 i
    shift 2
    local times=()
    for ((i = 0; i < runs; i++)); do times+=("$(delay "$home" "$@")"); done
    echo "$name $(median "${times[@]}") ${times[*]}"
}

elsewhere=$work/elsewhere
mkdir -p "$elsewhere/Documents/Velmorant"
printf '[SERVICE]\nHOST=service.invalid\n' >"$elsewhere/Documents/Velmorant/Configuration.ini"
own=$work/own
mkdir -p "$own"

export VELMORANT_RUN_PROGRAMS="$standin $service_bin"
base=$(measure bare "$elsewhere" "$standin")
far=$(measure elsewhere "$elsewhere" bash "$root/scripts/run.sh")
near=$(measure own-service "$own" bash "$root/scripts/run.sh")
python3 - "$base" "$far" "$near" "$(cut -d' ' -f1-3 /proc/loadavg)" <<'PY'
import sys
rows = [line.split() for line in sys.argv[1:4]]
base = float(rows[0][1])
print(f"load {sys.argv[4]}; median of {len(rows[0]) - 2} runs each")
for name, median, *_ in rows:
    print(f"  {name:12s} ends {float(median):.3f} s after its program")
worst = max(float(rows[1][1]), float(rows[2][1]))
print(f"run.sh after its program: {worst:.3f} s at most (goal <= 0.5 s; bare start {base:.3f} s)")
sys.exit(0 if worst <= 0.5 else 1)
PY
