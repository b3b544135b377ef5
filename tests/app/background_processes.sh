# Sourced by the script tests that start servers: the processes they start (their ids in pids), a
# work folder (work) removed at exit with them, and waiting for a condition.
pids=()
# shellcheck disable=SC2317 # run by the trap
stop_all() {
    local pid
    for pid in "${pids[@]}"; do
        if kill "$pid" 2>/dev/null; then wait "$pid" 2>/dev/null || true; fi
    done
    pids=()
}
# shellcheck disable=SC2317
cleanup() {
    stop_all
    rm -rf "$work"
}
trap cleanup EXIT

# Waits up to 30 s for a command to succeed.
wait_for() {
    local _
    for _ in $(seq 1 300); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}
