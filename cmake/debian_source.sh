# Debian's source packages at pinned versions, fetched from the Debian
# archive the system's apt uses, each file checked against its SHA-256; the
# system's apt configuration is left as it is.  For scripts to source; each
# defines fail() first.
#
#   debian_source_mirror             the archive's address (KV25_DEBIAN_MIRROR
#                                    overrides what apt's sources say)
#   debian_source_pin LOCK PACKAGE   "VERSION FOLDER DSC_SHA256" from LOCK
#   debian_source_unpack LOCK PACKAGE DOWNLOADS INTO
#                                    fetches it into DOWNLOADS (kept, so a
#                                    second run needs no network), unpacks it
#                                    with Debian's patches into INTO and
#                                    prints its folder

debian_source_mirror() {
    if [ -n "${KV25_DEBIAN_MIRROR:-}" ]; then
        echo "${KV25_DEBIAN_MIRROR%/}"
        return
    fi
    local uri=""
    # deb822 sources first, then the one-line form; the security archive
    # holds only its own updates.
    uri=$(cat /etc/apt/sources.list.d/*.sources 2>/dev/null |
        awk '/^URIs:/ { u = $2 } /^Suites:/ { if ($0 !~ /security/ && u != "") { print u; exit } }')
    if [ -z "$uri" ] && [ -f /etc/apt/sources.list ]; then
        uri=$(awk '$1 == "deb" && $0 !~ /security/ { for (i = 2; i <= NF; i++) if ($i ~ /^[a-z]+:\/\//) { print $i; exit } }' \
            /etc/apt/sources.list)
    fi
    echo "${uri:-http://deb.debian.org/debian}" | sed 's:/*$::'
}

debian_source_pin() {
    local line
    line=$(awk -v p="$2" '$1 == p { print $2, $3, $4 }' "$1")
    [ -n "$line" ] || fail "no pinned version of $2 in $1"
    echo "$line"
}

# download URL FILE SHA256: the file, unless it is there with that hash.
debian_source_download() {
    local url=$1 file=$2 sha=$3
    if [ -f "$file" ] && [ "$(sha256sum "$file" | cut -d' ' -f1)" = "$sha" ]; then
        return 0
    fi
    rm -f "$file"
    /usr/lib/apt/apt-helper -o APT::Sandbox::User=root download-file "$url" "$file" "SHA256:$sha" \
        >/dev/null 2>"$file.log" ||
        fail "cannot fetch $url with SHA-256 $sha: $(tail -n 3 "$file.log")"
    rm -f "$file.log"
}

debian_source_unpack() {
    local lock=$1 package=$2 downloads=$3 into=$4 version folder dsc_sha mirror dsc
    read -r version folder dsc_sha < <(debian_source_pin "$lock" "$package")
    mirror=$(debian_source_mirror)
    mkdir -p "$downloads" "$into"
    # An epoch is not part of the file names.
    dsc="${package}_${version#*:}.dsc"
    debian_source_download "$mirror/$folder/$dsc" "$downloads/$dsc" "$dsc_sha"
    # Every file the .dsc lists, with the hash it gives.
    local sha name
    while read -r sha name; do
        debian_source_download "$mirror/$folder/$name" "$downloads/$name" "$sha"
    done < <(awk '/^Checksums-Sha256:/ { on = 1; next } /^[^ ]/ { on = 0 } on && NF == 3 { print $1, $3 }' \
        "$downloads/$dsc")
    (cd "$into" && dpkg-source --no-check -x "$downloads/$dsc" >/dev/null 2>&1) ||
        fail "cannot unpack the source package $package $version"
    find "$into" -mindepth 1 -maxdepth 1 -type d | head -n 1
}
