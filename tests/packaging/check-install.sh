#!/usr/bin/env bash
# Installs the build tree into a temporary folder and checks what was laid out with the desktop's
# own validators, then builds the Debian package and checks it with lintian. Tools that are not
# installed are named and skipped (tools/setup.sh installs them all); exit 77 when none is there.
# usage: check-install.sh BUILD_DIR
set -uo pipefail
build="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
prefix="$work/usr"
failed=0
ran=0

fail() {
    echo "FAIL: $*"
    failed=1
}
have() {
    if command -v "$1" >/dev/null 2>&1; then
        ran=$((ran + 1))
        return 0
    fi
    echo "skipped: $1 is not installed"
    return 1
}

if ! cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1; then
    cat "$work/install.log"
    fail "cmake --install"
    exit 1
fi
share="$prefix/share"
app=net.benchtools.Frustor
for path in bin/frustor bin/frustor-cli share/applications/$app.desktop \
    share/mime/packages/$app.xml share/metainfo/$app.metainfo.xml \
    share/icons/hicolor/scalable/apps/$app.svg share/man/man1/frustor.1.gz \
    share/man/man1/frustor-cli.1.gz share/bash-completion/completions/frustor-cli \
    share/doc/frustor/copyright share/doc/frustor/changelog.gz share/doc/frustor/README.md; do
    [[ -e "$prefix/$path" ]] || fail "not installed: $path"
done
for size in 16 32 48 64 128 256; do
    icon="$share/icons/hicolor/${size}x${size}/apps/$app.png"
    if [[ ! -e "$icon" ]]; then
        fail "not installed: $icon"
    elif have file && ! file "$icon" | grep -q "PNG image data, $size x $size"; then
        fail "$icon is not $size x $size: $(file -b "$icon")"
    fi
done

if have desktop-file-validate; then
    out="$(desktop-file-validate "$share/applications/$app.desktop" 2>&1)"
    [[ -z "$out" ]] || fail "desktop-file-validate: $out"
fi
if have appstreamcli; then
    out="$(appstreamcli validate --no-net --no-color "$share/metainfo/$app.metainfo.xml" 2>&1)"
    status=$?
    if ((status != 0)) || grep -qE '^(E|W):' <<<"$out"; then
        fail "appstreamcli validate: $out"
    fi
fi
if have man; then
    for page in "$share"/man/man1/*.1.gz; do
        out="$(MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)"
        [[ -z "$out" ]] || fail "man --warnings $(basename "$page"): $out"
    done
fi
if have xmllint; then
    out="$(xmllint --noout "$share/mime/packages/$app.xml" 2>&1)" || fail "xmllint: $out"
fi
# The file types as a desktop sees them: the database built from the installed package names a
# .tir file (also without its ending, by its first bytes) and the JSON form.
if have update-mime-database && have gio; then
    update-mime-database "$share/mime" >/dev/null 2>&1
    sample="$work/samples"
    mkdir -p "$sample"
    printf '\007\000\000\000\001\000\000\000' >"$sample/lamp.tir"
    cp "$sample/lamp.tir" "$sample/lamp"
    printf '{\n  "format": "frustor-assembly",\n  "version": 7\n}\n' >"$sample/dome.frustor.json"
    cp "$sample/dome.frustor.json" "$sample/dome"
    for pair in lamp.tir:application/x-frustor-document lamp:application/x-frustor-document \
        dome.frustor.json:application/x-frustor-assembly+json \
        dome:application/x-frustor-assembly+json; do
        name="${pair%%:*}" expected="${pair#*:}"
        got="$(XDG_DATA_HOME="$share" XDG_DATA_DIRS="$share:/usr/share" \
            gio info -a standard::content-type "$sample/$name" 2>/dev/null |
            sed -n 's/.*standard::content-type: //p')"
        [[ "$got" == "$expected" ]] || fail "$name is seen as '$got', not $expected"
    done
fi
if have bash; then
    out="$(bash -c 'source "$1"; COMP_WORDS=(frustor-cli ex); COMP_CWORD=1; _frustor_cli
        echo "${COMPREPLY[*]}"; COMP_WORDS=(frustor-cli print x.tir --paper ""); COMP_CWORD=4
        _frustor_cli; echo "${COMPREPLY[*]}"' _ "$share/bash-completion/completions/frustor-cli")"
    [[ "$out" == $'export\nletter a4' ]] || fail "bash completion gave: $out"
fi
if have cpack && have dpkg-shlibdeps && have lintian; then
    if ! cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/package" >"$work/cpack.log" 2>&1; then
        cat "$work/cpack.log"
        fail "cpack"
    else
        deb="$(ls "$work/package"/frustor_*_*.deb 2>/dev/null | head -n 1)"
        if [[ -z "$deb" ]]; then
            fail "cpack made no frustor_<version>_<arch>.deb"
        else
            dpkg-deb -f "$deb" Depends | grep -q 'libqt6widgets6 (>=' ||
                fail "the package's dependencies were not computed from the binaries"
            out="$(lintian --tag-display-limit 0 "$deb" 2>&1 | grep -v 'root privileges')"
            if grep -q '^E:' <<<"$out"; then
                fail "lintian: $out"
            fi
            [[ -z "$out" ]] || echo "lintian: $out"
        fi
    fi
fi

((ran > 0)) || exit 77
if ((failed)); then
    exit 1
fi
echo "the installed tree and the package pass their validators"
