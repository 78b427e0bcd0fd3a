# Shared by ./run and ./test: installing, building and running a private PostgreSQL cluster.
# Sourced, not run.

PACKAGES=(g++ cmake ninja-build pkg-config qt6-base-dev libqt6sql6-psql libpq-dev postgresql postgresql-contrib
          libxlsxwriter-dev libkainjow-mustache-dev xvfb xauth fonts-dejavu-core)

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_packages() {
    local missing=()
    for p in "${PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
}

build_program() {
    local dir=$1
    cmake -S "$ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$dir"
}

pg_bin() {
    ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1
}

# PostgreSQL refuses to run as root; root runs the server as the postgres account instead.
as_db_owner() {
    if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

# init_cluster DATADIR SOCKETDIR: a cluster listening only on its own socket, superuser "cashier".
init_cluster() {
    local data=$1 sock=$2
    mkdir -p "$data" "$sock"
    [ "$(id -u)" -eq 0 ] && chown postgres: "$data" "$sock"
    as_db_owner "$(pg_bin)/initdb" -D "$data" -U cashier --auth=trust -E UTF8 --locale=C.UTF-8 >/dev/null
    cat >>"$data/postgresql.conf" <<CONF
listen_addresses = ''
unix_socket_directories = '$sock'
fsync = off
datestyle = 'iso, mdy'
CONF
}

start_cluster() {
    local data=$1 log=$2
    as_db_owner "$(pg_bin)/pg_ctl" -D "$data" -l "$log" -w start >/dev/null
}

stop_cluster() {
    local data=$1
    as_db_owner "$(pg_bin)/pg_ctl" -D "$data" -m fast -w stop >/dev/null 2>&1 || true
}

# Points libpq (psql and the program alike) at the private cluster.
use_cluster() {
    export PGHOST=$1 PGPORT=5432 PGUSER=cashier
}
