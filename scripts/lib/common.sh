# shellcheck shell=bash
# Shared by the project's scripts: where the checkout and the build folder are, and the build steps.
# Source it; it defines variables and functions only.

PELMORA_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
PELMORA_BUILD_DIR="$PELMORA_ROOT/build"

pelmora_say() {
    printf '==> %s\n' "$*" >&2
}

pelmora_die() {
    printf 'error: %s\n' "$*" >&2
    exit 1
}

# Parallel jobs for building and testing: the processor count, at most 8 so that a large machine's
# memory is not exhausted by compilers. PELMORA_JOBS overrides it.
pelmora_jobs() {
    if [[ -n "${PELMORA_JOBS:-}" ]]; then
        printf '%s\n' "$PELMORA_JOBS"
        return
    fi
    local cpus
    cpus=$(nproc 2>/dev/null || echo 2)
    printf '%s\n' $(( cpus < 8 ? cpus : 8 ))
}

pelmora_install_deps() {
    bash "$PELMORA_ROOT/scripts/install-deps"
}

# Configures and builds; with target names, only those (and what they need).
pelmora_build() {
    pelmora_say "configuring in $PELMORA_BUILD_DIR"
    cmake -S "$PELMORA_ROOT" -B "$PELMORA_BUILD_DIR" -G Ninja
    pelmora_say "building${*:+ $*}"
    if (( $# > 0 )); then
        cmake --build "$PELMORA_BUILD_DIR" -j "$(pelmora_jobs)" --target "$@"
    else
        cmake --build "$PELMORA_BUILD_DIR" -j "$(pelmora_jobs)"
    fi
}
