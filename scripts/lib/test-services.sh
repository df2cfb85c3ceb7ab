# shellcheck shell=bash
# The services the tests use, on loopback, everything they write under one work folder:
#  - a Firebird 3 server with a configuration, security database, lock folder and SYSDBA password
#    of its own (the password is made at random for each start);
#  - an FTP server with one user and a random password;
#  - a Wine prefix of its own, where the classic ASP checks run VBScript with cscript.
# Source it after common.sh, call test_services_start <work folder>, and test_services_stop at the
# end; it stops whatever was started. The variables the tests read are exported by the start.

TEST_SERVICE_PIDS=()

random_secret() {
    od -An -N16 -tx1 /dev/urandom | tr -d ' \n'
}

# A port that nothing listens on now, never Firebird's usual 3050.
free_port() {
    /usr/bin/python3 - <<'PY'
import socket
while True:
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        port = s.getsockname()[1]
    if port != 3050:
        print(port)
        break
PY
}

# Waits until <port> on loopback accepts connections; fails if process <pid> ends first or after
# 30 seconds.
wait_for_port() {
    local pid=$1 port=$2 tries
    for (( tries = 0; tries < 150; tries++ )); do
        kill -0 "$pid" 2>/dev/null || return 1
        if (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
            return 0
        fi
        sleep 0.2
    done
    return 1
}

# The first file of installed <package> whose path matches <pattern>.
package_file() {
    local path
    path=$(dpkg -L "$1" | grep -m1 -E "$2") || pelmora_die "package $1 has no file matching $2; run scripts/install-deps"
    printf '%s\n' "$path"
}

# Stops the run with <message> and the end of <log>, which goes with the work folder.
service_failed() {
    printf 'error: %s\n' "$1" >&2
    tail -n 20 "$2" >&2 || true
    exit 1
}

stop_process() {
    local pid=$1 tries
    kill -TERM "$pid" 2>/dev/null || true
    for (( tries = 0; tries < 50; tries++ )); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.2
    done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

write_firebird_conf() {
    local port=$1
    cat >"$FB_SERVICE_ROOT/firebird.conf" <<EOF
RemoteBindAddress = 127.0.0.1
RemoteServicePort = $port
SecurityDatabase = $FB_SERVICE_ROOT/security3.fdb
AuthServer = Srp
UserManager = Srp
TempDirectories = $FB_SERVICE_DIR/tmp
UdfAccess = None
EOF
}

# The server's root folder: links to the installed messages, plugin list and character sets, and a
# configuration and security database of its own. SYSDBA gets the given password.
prepare_firebird_root() {
    local password=$1 library plugins security_sql
    plugins=$(package_file firebird3.0-server-core '/firebird/[^/]+/plugins$')
    security_sql=$(package_file firebird3.0-server '/security\.sql$')
    library=${plugins%/plugins}
    mkdir -p "$FB_SERVICE_ROOT" "$FB_SERVICE_DIR/lock" "$FB_SERVICE_DIR/tmp" "$FB_SERVICE_DIR/data"
    local name
    for name in firebird.msg plugins.conf fbtrace.conf intl; do
        ln -s "$library/$name" "$FB_SERVICE_ROOT/$name"
    done
    cat >"$FB_SERVICE_ROOT/databases.conf" <<EOF
security.db = $FB_SERVICE_ROOT/security3.fdb
{
    RemoteAccess = false
}
EOF
    write_firebird_conf 0

    {
        printf "create database '%s';\n" "$FB_SERVICE_ROOT/security3.fdb"
        cat "$security_sql"
        printf "create or alter user SYSDBA password '%s' using plugin Srp;\ncommit;\n" "$password"
    } | env "${FB_SERVICE_ENV[@]}" isql-fb -q -bail -user SYSDBA >"$FB_SERVICE_DIR/setup.log" 2>&1 \
        || service_failed "could not create the test server's security database" "$FB_SERVICE_DIR/setup.log"
}

start_firebird() {
    FB_SERVICE_DIR=$1/firebird
    FB_SERVICE_ROOT=$FB_SERVICE_DIR/root
    # The server, and embedded tools working on its files, run with its own root, lock and
    # temporary folders, so that they see its configuration and security database.
    FB_SERVICE_ENV=(FIREBIRD="$FB_SERVICE_ROOT" FIREBIRD_LOCK="$FB_SERVICE_DIR/lock" FIREBIRD_TMP="$FB_SERVICE_DIR/tmp")
    local password server port pid attempt
    password=$(random_secret)
    server=$(package_file firebird3.0-server '/sbin/firebird$')
    prepare_firebird_root "$password"

    # A port found free may be taken before the server binds it; then try another.
    for (( attempt = 0; attempt < 5; attempt++ )); do
        port=$(free_port)
        write_firebird_conf "$port"
        env "${FB_SERVICE_ENV[@]}" "$server" </dev/null >>"$FB_SERVICE_DIR/server.log" 2>&1 &
        pid=$!
        if wait_for_port "$pid" "$port"; then
            TEST_SERVICE_PIDS+=("$pid")
            break
        fi
        stop_process "$pid"
        pid=
    done
    [[ -n "$pid" ]] || service_failed "the test Firebird server did not start" "$FB_SERVICE_DIR/server.log"

    local probe=$FB_SERVICE_DIR/probe.fdb
    printf "create database '127.0.0.1/%s:%s';\ndrop database;\n" "$port" "$probe" \
        | ISC_USER=SYSDBA ISC_PASSWORD="$password" isql-fb -q -bail >>"$FB_SERVICE_DIR/setup.log" 2>&1 \
        || service_failed "the test Firebird server refused SYSDBA" "$FB_SERVICE_DIR/setup.log"

    export PELMORA_TEST_FB_SERVER="127.0.0.1/$port"
    export PELMORA_TEST_FB_USER=SYSDBA
    export PELMORA_TEST_FB_PASSWORD="$password"
    export PELMORA_TEST_FB_DIR="$FB_SERVICE_DIR/data"
    pelmora_say "Firebird test server on $PELMORA_TEST_FB_SERVER (pid $pid)"
}

start_ftp() {
    local dir=$1/ftp pid port tries
    mkdir -p "$dir/root"
    export PELMORA_TEST_FTP_HOST=127.0.0.1
    export PELMORA_TEST_FTP_USER=pelmora
    export PELMORA_TEST_FTP_PASSWORD
    # A project keeps its FTP password in 20 characters.
    PELMORA_TEST_FTP_PASSWORD=$(random_secret | cut -c1-20)
    export PELMORA_TEST_FTP_ROOT="$dir/root"
    # Every completed upload, one path a line.
    export PELMORA_TEST_FTP_UPLOADS="$dir/uploads.log"

    /usr/bin/python3 "$PELMORA_ROOT/scripts/lib/ftp_server.py" "$PELMORA_TEST_FTP_HOST" "$PELMORA_TEST_FTP_ROOT" \
        "$dir/port" "$PELMORA_TEST_FTP_UPLOADS" </dev/null >>"$dir/server.log" 2>&1 &
    pid=$!
    TEST_SERVICE_PIDS+=("$pid")
    for (( tries = 0; tries < 150; tries++ )); do
        [[ -s "$dir/port" ]] && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.2
    done
    port=$(cat "$dir/port" 2>/dev/null) || true
    if [[ -z "$port" ]] || ! wait_for_port "$pid" "$port"; then
        service_failed "the test FTP server did not start" "$dir/server.log"
    fi

    export PELMORA_TEST_FTP_PORT="$port"
    pelmora_say "FTP test server on $PELMORA_TEST_FTP_HOST:$PELMORA_TEST_FTP_PORT (pid $pid)"
}

# A Wine prefix made for this run (removed with the work folder); skipped when Wine is missing.
start_wine() {
    command -v wine >/dev/null || return 0
    export WINEPREFIX=$1/wine WINEDEBUG=-all
    wineboot -i </dev/null >"$1/wine.log" 2>&1 || service_failed "the test Wine prefix was not made" "$1/wine.log"
    # One server for the whole run, instead of one started and ended by each batch of parallel checks.
    timeout 120 wineserver -w || service_failed "the Wine server that made the prefix did not end" "$1/wine.log"
    wineserver -p || service_failed "the test Wine server did not start" "$1/wine.log"
    export PELMORA_TEST_WINEPREFIX=$WINEPREFIX
    pelmora_say "Wine prefix in $WINEPREFIX"
}

stop_wine() {
    [[ -n "${PELMORA_TEST_WINEPREFIX:-}" ]] || return 0
    WINEPREFIX=$PELMORA_TEST_WINEPREFIX wineserver -k 2>/dev/null || true
    WINEPREFIX=$PELMORA_TEST_WINEPREFIX wineserver -w 2>/dev/null || true
}

test_services_start() {
    start_firebird "$1"
    start_ftp "$1"
    start_wine "$1"
}

test_services_stop() {
    local i
    stop_wine
    for (( i = ${#TEST_SERVICE_PIDS[@]} - 1; i >= 0; i-- )); do
        stop_process "${TEST_SERVICE_PIDS[i]}"
    done
    TEST_SERVICE_PIDS=()
}
