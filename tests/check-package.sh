#!/usr/bin/env bash
# The Debian package of a built tree: CPack makes it from BUILD_DIR's install rules, then its
# control fields and contents are checked, and what it installs is validated as a desktop would.
#   tests/check-package.sh BUILD_DIR
set -euo pipefail
BUILD=$(cd "$1" && pwd)
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

cpack --config "$BUILD/CPackConfig.cmake" -G DEB -B "$WORK/out" >"$WORK/cpack.log" 2>&1 \
    || { cat "$WORK/cpack.log" >&2; exit 1; }
DEBS=("$WORK"/out/revenue-importer_*.deb)
[ ${#DEBS[@]} -eq 1 ] && [ -f "${DEBS[0]}" ] || { fail "no single revenue-importer_*.deb"; exit 1; }
DEB=${DEBS[0]}
echo "package: $(basename "$DEB")"

field() { dpkg-deb -f "$DEB" "$1"; }
[ "$(field Package)" = revenue-importer ] || fail "Package is $(field Package)"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture is $(field Architecture)"
[[ "$(field Version)" =~ ^[0-9]+\.[0-9]+\.[0-9]+ ]] || fail "Version is $(field Version)"
[ "$(basename "$DEB")" = "revenue-importer_$(field Version)_$(field Architecture).deb" ] \
    || fail "file name $(basename "$DEB")"
field Description | grep -q '^ *;' && fail "the description has list separators in it"
# Computed from the programs, plus libsecret that QtKeychain opens at run time.
depends=$(field Depends)
echo "depends: $depends"
for lib in libsecret-1-0 mariadb-server-core mariadb-client-core libqt6widgets6 libqt6network6 libqt6keychain1 libmariadb3 libc6; do
    [[ ", $depends," == *", $lib"[\ ,]* ]] || fail "Depends lacks $lib"
done

dpkg-deb -c "$DEB" | awk '{print $6}' | sed 's|^\./|/|; s|/$||' | sort >"$WORK/list"
expected=(
    /usr/bin/revenue-importer
    /usr/bin/revenue-import
    /usr/bin/quote-server
    /usr/share/applications/revenue-importer.desktop
    /usr/share/icons/hicolor/256x256/apps/revenue-importer.png
    /usr/share/icons/hicolor/scalable/apps/revenue-importer.svg
    /usr/share/metainfo/com.corvane.RevenueImporter.metainfo.xml
    /usr/share/man/man1/revenue-import.1.gz
    /usr/share/man/man1/revenue-importer.1.gz
    /usr/share/man/man1/quote-server.1.gz
    /usr/share/revenue-importer/translations/revenue-importer_de.qm
    /usr/share/revenue-importer/translations/revenue-importer_fr.qm
    /usr/share/revenue-importer/translations/revenue-importer_ja.qm
    /usr/share/doc/revenue-importer/examples/80012345_0124_US.txt
    /usr/share/doc/revenue-importer/examples/80012345_0124_GB.txt.gz
    /usr/share/doc/revenue-importer/examples/80012345_0224_Z1.txt
)
for path in "${expected[@]}"; do
    grep -qxF "$path" "$WORK/list" || fail "missing $path"
done
# Nothing outside /usr, and none of the build's tests, benchmarks or generators.
grep -v -e '^/usr' -e '^/$' -e '^$' "$WORK/list" && fail "files outside /usr"
grep -E '/(Test[A-Z]|generate-report|fuzz-)' "$WORK/list" && fail "test or bench files packaged"

dpkg-deb -x "$DEB" "$WORK/root"
R=$WORK/root
desktop-file-validate "$R/usr/share/applications/revenue-importer.desktop" || fail "desktop entry"
# The application opens report files only; it must not claim every text file of the desktop.
grep -q '^MimeType=.*text/plain' "$R/usr/share/applications/revenue-importer.desktop" \
    && fail "the desktop entry claims text/plain"
for qm in "$R"/usr/share/revenue-importer/translations/*.qm; do
    [ "$(head -c 16 "$qm" | od -An -tx1 | tr -d ' \n')" = 3cb86418caef9c95cd211cbf60a1bddd ] \
        || fail "$qm is no compiled translation"
done
appstreamcli validate --no-net "$R/usr/share/metainfo/com.corvane.RevenueImporter.metainfo.xml" \
    >"$WORK/appstream.log" 2>&1 || { cat "$WORK/appstream.log" >&2; fail "metainfo"; }
grep -q 'launchable type="desktop-id">revenue-importer.desktop<' \
    "$R/usr/share/metainfo/com.corvane.RevenueImporter.metainfo.xml" || fail "metainfo launchable"
head -c 400 "$R/usr/share/icons/hicolor/scalable/apps/revenue-importer.svg" | grep -q '<svg' \
    || fail "the scalable icon is no SVG"
file -b "$R/usr/share/icons/hicolor/256x256/apps/revenue-importer.png" | grep -q '256 x 256' \
    || fail "the PNG icon is not 256x256"
for page in revenue-import revenue-importer quote-server; do
    warnings=$(zcat "$R/usr/share/man/man1/$page.1.gz" | groff -man -Tutf8 -ww -z 2>&1) \
        || fail "man page $page"
    [ -z "$warnings" ] || fail "man page $page: $warnings"
    zcat "$R/usr/share/man/man1/$page.1.gz" | grep -q "^\.TH ${page^^} 1" || fail "man page $page header"
done
for program in revenue-importer revenue-import quote-server; do
    file -b "$R/usr/bin/$program" | grep -q 'ELF.*stripped' || fail "$program is not a program"
    file -b "$R/usr/bin/$program" | grep -q 'not stripped' && fail "$program is not stripped"
done
# The programs run from the package's files (answers that need no display or server).
"$R/usr/bin/revenue-import" --version | grep -q "$(field Version)" || fail "revenue-import --version"
QT_QPA_PLATFORM=offscreen "$R/usr/bin/revenue-importer" --version | grep -q "$(field Version)" \
    || fail "revenue-importer --version"
"$R/usr/bin/quote-server" --help | grep -q -- '--listen' || fail "quote-server --help"
# The application speaks the user's language.
LANGUAGE= LC_ALL= LANG=de_DE.UTF-8 QT_QPA_PLATFORM=offscreen "$R/usr/bin/revenue-importer" --help \
    | grep -q 'Verkaufsberichte' || fail "revenue-importer --help in German"

[ "$failures" -eq 0 ] || { echo "$failures check(s) failed" >&2; exit 1; }
echo "package checks passed"
