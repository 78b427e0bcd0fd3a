# Shared by ./run and ./test: installing, building and running a private PostgreSQL cluster.
# Sourced, not run.

PACKAGES=(g++ cmake ninja-build pkg-config qt6-base-dev libqt6sql6-psql libpq-dev postgresql postgresql-contrib
          libxlsxwriter-dev libkainjow-mustache-dev xvfb xauth fonts-dejavu-core)

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# What ./test adds for its private print server (scripts/with-print-server) and for reading back
# what it printed and exported (the spreadsheets through an independent reader). They come
# without the packages they recommend (systemd, avahi, colord), which a private print server does
# not use.
PRINT_PACKAGES=(cups-daemon cups-client cups-filters poppler-utils python3-openpyxl)

install_packages() {
    install_missing "${PACKAGES[@]}"
}

install_print_packages() {
    install_missing --no-install-recommends "${PRINT_PACKAGES[@]}"
}

# install_missing [--no-install-recommends] PACKAGE...: installs those of the packages that are missing.
install_missing() {
    local options=() missing=() p
    if [ "${1-}" = --no-install-recommends ]; then
        options+=("$1")
        shift
    fi
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${options[@]}" "${missing[@]}"
}

# build_program DIR [TARGET...]: configures DIR and builds the targets named, or every target.
build_program() {
    local dir=$1
    shift
    local targets=()
    [ $# -gt 0 ] && targets=(--target "$@")
    cmake -S "$ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$dir" "${targets[@]}"
}

pg_bin() {
    ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1
}

# PostgreSQL refuses to run as root; root runs the server as the postgres account instead.
as_db_owner() {
    if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

# The role that owns the hospital database (the clusters' superuser) and the role the program
# connects as; database/load creates the second.
OWNER_ROLE=cashier
export CASHIER_APP_ROLE=${CASHIER_APP_ROLE:-cashier_app}

# init_cluster DATADIR SOCKETDIR durable|throwaway: a new cluster whose superuser is OWNER_ROLE.
# Connections are trusted without a password, and that is safe only because configure_cluster
# opens no TCP port and makes the socket and its folder the server account's alone: no other
# account (root aside) can reach the server at all. Every data page carries a checksum, so that a
# page damaged on disk is reported when it is read instead of being read as data.
init_cluster() {
    local data=$1 sock=$2 mode=$3
    mkdir -p "$data"
    [ "$(id -u)" -eq 0 ] && chown postgres: "$data"
    as_db_owner "$(pg_bin)/initdb" -D "$data" -U "$OWNER_ROLE" --auth-local=trust --auth-host=reject \
        -E UTF8 --locale=C.UTF-8 --data-checksums >/dev/null
    configure_cluster "$data" "$sock" "$mode"
}

# configure_cluster DATADIR SOCKETDIR durable|throwaway: writes the scripts' settings to
# cashier.conf, which postgresql.conf includes last, so that they hold over anything above them.
# A durable cluster keeps PostgreSQL's durability settings, stated here so that no line above can
# turn them off; only a throwaway cluster, whose data dies with the run, trades them for speed.
configure_cluster() {
    local data=$1 sock=$2 mode=$3
    mkdir -p "$sock"
    chmod 700 "$sock"
    [ "$(id -u)" -eq 0 ] && chown postgres: "$sock"
    {
        echo "listen_addresses = ''"
        echo "unix_socket_directories = '$sock'"
        echo "unix_socket_permissions = 0700"
        echo "datestyle = 'iso, mdy'"
        case $mode in
            durable) printf '%s\n' "fsync = on" "synchronous_commit = on" "full_page_writes = on" ;;
            throwaway) printf '%s\n' "fsync = off" "synchronous_commit = off" "full_page_writes = off" ;;
            *) echo "configure_cluster: unknown mode $mode" >&2; return 1 ;;
        esac
    } >"$data/cashier.conf"
    grep -qxF "include_if_exists = 'cashier.conf'" "$data/postgresql.conf" ||
        echo "include_if_exists = 'cashier.conf'" >>"$data/postgresql.conf"
    [ "$(id -u)" -eq 0 ] && chown postgres: "$data/cashier.conf" "$data/postgresql.conf"
    return 0
}

cluster_running() {
    as_db_owner "$(pg_bin)/pg_ctl" -D "$1" status >/dev/null 2>&1
}

start_cluster() {
    local data=$1 log=$2
    as_db_owner "$(pg_bin)/pg_ctl" -D "$data" -l "$log" -w start >/dev/null
}

stop_cluster() {
    local data=$1
    as_db_owner "$(pg_bin)/pg_ctl" -D "$data" -m fast -w stop >/dev/null 2>&1 || true
}

# Points libpq at the private cluster as the owner; the program itself connects as
# CASHIER_APP_ROLE.
use_cluster() {
    export PGHOST=$1 PGPORT=5432 PGUSER=$OWNER_ROLE
}
