#!/bin/sh
# The Debian package as a user gets it: built by CPack, it holds the programs (and the
# command line's drawing module), the menu entry, the workspace file type, the icons, the metainfo, both man pages, the copyright
# and the changelog, depends on the Qt libraries it links, lintian finds no error in it,
# and unpacked into a scratch root its entry and metainfo validate and velmora-cli runs and
# draws.
# Usage: package_test.sh BUILD_FOLDER
set -eu
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

cpack --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log"; exit 1; }
deb=$(ls "$scratch"/out/*.deb)

dpkg-deb -c "$deb" | awk '{print $NF}' >"$scratch/contents"
for path in ./usr/bin/velmora ./usr/bin/velmora-cli \
            ./usr/share/applications/org.velmora.Velmora.desktop \
            ./usr/share/icons/hicolor/scalable/apps/velmora.svg \
            ./usr/share/icons/hicolor/48x48/apps/velmora.png \
            ./usr/share/icons/hicolor/256x256/apps/velmora.png \
            ./usr/share/metainfo/org.velmora.Velmora.metainfo.xml \
            ./usr/share/mime/packages/org.velmora.Velmora.xml \
            ./usr/share/man/man1/velmora-cli.1.gz \
            ./usr/share/man/man1/velmora.1.gz \
            ./usr/share/doc/velmora/copyright \
            ./usr/share/doc/velmora/changelog.gz; do
  grep -qx "$path" "$scratch/contents" || { echo "the package lacks $path"; cat "$scratch/contents"; exit 1; }
done

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
case "$depends" in *libqt6widgets6*) ;; *) echo "the dependencies were not computed"; exit 1 ;; esac

# Errors fail the test; warnings are shown.
if ! lintian --fail-on error "$deb" >"$scratch/lintian" 2>&1; then
  cat "$scratch/lintian"; echo "lintian found an error in the package"; exit 1
fi
grep -v "running with root privileges" "$scratch/lintian" || true

dpkg -x "$deb" "$scratch/root"
desktop-file-validate "$scratch/root/usr/share/applications/org.velmora.Velmora.desktop"
appstreamcli validate --no-net "$scratch/root/usr/share/metainfo/org.velmora.Velmora.metainfo.xml"
[ "$("$scratch/root/usr/bin/velmora-cli" spiral 3 | head -n 1)" = "$(printf '3\t4\t5')" ] ||
  { echo "the installed velmora-cli does not run"; exit 1; }
# The drawing module is found where the package puts it, beside the installed program.
"$scratch/root/usr/bin/velmora-cli" wheel 9 --png "$scratch/wheel.png" --pixels 200 && [ -s "$scratch/wheel.png" ] ||
  { echo "the installed velmora-cli does not draw the wheel"; exit 1; }
zgrep -q 'spiral SIZE' "$scratch/root/usr/share/man/man1/velmora-cli.1.gz" || { echo "the man page lacks the commands"; exit 1; }
# Each usage line of the man page is one term (never its options alone), and each word
# the conventions define is a term of its own.
zcat "$scratch/root/usr/share/man/man1/velmora-cli.1.gz" >"$scratch/velmora-cli.1"
if grep -A1 '^\.TP' "$scratch/velmora-cli.1" | grep -q '^\['; then
  echo "a usage line of the man page is split, its options shown as a term"; exit 1
fi
for term in 'column, row' 'angle' 'root angle'; do
  grep -A1 '^\.TP' "$scratch/velmora-cli.1" | grep -qx "$term" || { echo "the man page runs '$term' into another"; exit 1; }
done
echo "package: $(basename "$deb")"
