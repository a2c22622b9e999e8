# Debian's source packages, fetched through a sources list and package lists
# of our own, so that the system's apt configuration is left as it is.  For
# scripts to source; each defines fail() first.
#
#   debian_source_init APT_DIR       reads the source lists into APT_DIR
#   debian_source_version PACKAGE    the newest version of a source package
#   debian_source_unpack PACKAGE[=VERSION] INTO
#                                    unpacks it (Debian's patches applied)
#                                    into INTO and prints its folder

debian_source_init() {
    local apt_dir=$1
    mkdir -p "$apt_dir/parts" "$apt_dir/lists/partial"
    {
        for f in /etc/apt/sources.list.d/*.sources; do
            [ -f "$f" ] && sed -E 's/^Types:.*/Types: deb-src/' "$f" && echo
        done
        true
    } >"$apt_dir/parts/debian-src.sources"
    if [ -f /etc/apt/sources.list ]; then
        sed -nE 's/^deb[[:space:]]/deb-src /p' /etc/apt/sources.list >"$apt_dir/parts/debian-src.list"
    fi
    debian_source_apt_options=(-o "Dir::Etc::SourceList=/dev/null"
        -o "Dir::Etc::SourceParts=$apt_dir/parts" -o "Dir::State::Lists=$apt_dir/lists"
        -o "APT::Sandbox::User=root")
    apt-get "${debian_source_apt_options[@]}" -qq update ||
        fail "cannot read the package lists of Debian's sources"
}

debian_source_version() {
    apt-cache "${debian_source_apt_options[@]}" showsrc "$1" | sed -n 's/^Version: //p' |
        sort -V | tail -n 1
}

debian_source_unpack() {
    local package=$1 into=$2
    mkdir -p "$into"
    (cd "$into" && apt-get "${debian_source_apt_options[@]}" -qq source "$package" >/dev/null 2>&1) ||
        fail "cannot fetch the source package $package"
    find "$into" -mindepth 1 -maxdepth 1 -type d | head -n 1
}
