# Shared by scripts/run and scripts/test: installing what is missing, a private MariaDB server,
# a private Secret Service. Source it; it defines functions only.

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

PACKAGES=(build-essential cmake pkg-config ninja-build qt6-base-dev qt6-base-dev-tools
    qtkeychain-qt6-dev libsecret-1-0 libmariadb-dev mariadb-server mariadb-client
    gnome-keyring dbus libsecret-tools xvfb xauth xdotool x11-apps imagemagick time
    clang libclang-rt-14-dev openssl dpkg-dev appstream desktop-file-utils file groff-base openbox
    qt6-charts-dev qt6-svg-dev libqt6opengl6-dev zlib1g-dev ccache libssl-dev
    qt6-l10n-tools qt6-translations-l10n fonts-droid-fallback libicu-dev)

as_root() {
    if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi
}

install_deps() {
    local missing=() p
    for p in "${PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "installing: ${missing[*]}"
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
        "${missing[@]}" >/dev/null
}

# build DIR [cmake options...]: configures once, then builds.
build() {
    local dir=$1; shift
    # A compiler cache keyed on paths below the checkout, so that a second checkout or a
    # rebuild after a switch of branches compiles only what changed.
    local launcher=()
    if command -v ccache >/dev/null; then
        export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$(dirname "$ROOT")}
        launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    fi
    cmake -S "$ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" "$@" >/dev/null
    cmake --build "$dir" -j "$(nproc)"
}

free_port() {
    local port
    for port in $(shuf -i 20000-40000 -n 50); do
        if ! (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
            echo "$port"; return 0
        fi
    done
    return 1
}

# start_mariadb DIR: a server of our own in DIR (data kept when DIR/data exists), on its own
# socket and a free loopback port; root has an empty password. Exports MYSQL_UNIX_PORT and
# MYSQL_TCP_PORT for the client library.
start_mariadb() {
    local dir=$1 user=()
    [ "$(id -u)" = 0 ] && user=(--user=root)
    mkdir -p "$dir"
    if [ ! -d "$dir/data/mysql" ]; then
        mariadb-install-db --no-defaults "${user[@]}" --datadir="$dir/data" \
            --auth-root-authentication-method=normal --skip-test-db >"$dir/install.log" 2>&1 \
            || { cat "$dir/install.log" >&2; return 1; }
    fi
    MARIADB_DIR=$dir
    MARIADB_PORT=$(free_port)
    mariadbd --no-defaults "${user[@]}" --datadir="$dir/data" --socket="$dir/mysqld.sock" \
        --pid-file="$dir/mysqld.pid" --port="$MARIADB_PORT" --bind-address=127.0.0.1 \
        --tmpdir="$dir" \
        --character-set-server=utf8mb4 --collation-server=utf8mb4_general_ci \
        --log-error="$dir/error.log" 2>>"$dir/server-stderr.log" &
    MARIADB_PID=$!
    local i
    for i in $(seq 1 300); do
        mariadb-admin --no-defaults --socket="$dir/mysqld.sock" -uroot ping >/dev/null 2>&1 && break
        kill -0 "$MARIADB_PID" 2>/dev/null || { cat "$dir/error.log" >&2; return 1; }
        sleep 0.1
    done
    export MYSQL_UNIX_PORT=$dir/mysqld.sock MYSQL_TCP_PORT=$MARIADB_PORT
}

stop_mariadb() {
    [ -n "${MARIADB_PID:-}" ] || return 0
    mariadb-admin --no-defaults --socket="$MARIADB_DIR/mysqld.sock" -uroot shutdown >/dev/null 2>&1 \
        || kill "$MARIADB_PID" 2>/dev/null || true
    wait "$MARIADB_PID" 2>/dev/null || true
    MARIADB_PID=
}

# with_keyring CMD...: runs CMD inside a private D-Bus session with an unlocked keyring.
with_keyring() {
    dbus-run-session -- bash -c '
        eval "$(printf %s corvane-test | gnome-keyring-daemon --unlock --components=secrets)"
        export GNOME_KEYRING_CONTROL
        exec "$@"' with_keyring "$@"
}
