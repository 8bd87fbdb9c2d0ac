# shellcheck shell=bash disable=SC2034
# Sourced by every script: where things live, and how to speak and fail.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cache=$root/.cache

say() { echo "dev: $*" >&2; }

die() {
    say "$*"
    exit 1
}

# Not every kernel runs 32-bit programs. Ask only once Wine is installed.
kernel_runs_wine() { /usr/lib/wine/wine --version >/dev/null 2>&1; }

as_root() {
    if [ "$(id -u)" = 0 ]; then
        "$@"
    else
        command -v sudo >/dev/null || die "'$*' needs root, and sudo is not installed"
        sudo "$@"
    fi
}

# Installs those of the named Debian packages that are missing.
need_packages() {
    command -v apt-get >/dev/null || die "apt-get is missing; the set-up is made for Debian 12"
    local package missing=()
    for package; do
        dpkg-query -W -f '${db:Status-Status}\n' "$package" 2>/dev/null | grep -qx installed ||
            missing+=("$package")
    done
    [ ${#missing[@]} != 0 ] || return 0

    say "installing ${missing[*]}"
    [[ ${missing[*]} != *:i386* ]] || as_root dpkg --add-architecture i386
    as_root apt-get -qq update
    as_root env DEBIAN_FRONTEND=noninteractive \
        apt-get -qq install --no-install-recommends "${missing[@]}" >&2
}

# private_apt TYPE SUITE ARGUMENT...: runs apt-get on one source that the machine need not have,
# taken from its own Debian mirror. The lists are private, so the system's apt set-up stays as it is.
private_apt() {
    local type=$1 suite=$2 state=$cache/apt mirror
    shift 2
    # shellcheck disable=SC2016
    mirror=$(apt-get indextargets --no-release-info --format '$(RELEASE) $(REPO_URI)' |
        awk '$1 == "bookworm" && !found { print $2; found = 1 }')
    [ -n "$mirror" ] || die "apt has no source for Debian 12 (bookworm)"

    mkdir -p "$state/lists/partial"
    echo "$type [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror $suite main" \
        >"$state/sources.list"
    local apt=(apt-get -qq -o "Dir::Etc::SourceList=$state/sources.list" -o Dir::Etc::SourceParts=-
        -o "Dir::State::Lists=$state/lists" -o "Dir::Cache=$state" -o "APT::Sandbox::User=$(id -un)")
    "${apt[@]}" update >&2
    "${apt[@]}" "$@" >&2
    rm -rf "$state"
}
