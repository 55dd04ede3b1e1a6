#!/usr/bin/env bash
# The Debian package: built by CPack as make deb builds it, lintian finds no error, its Depends
# covers every library the programs link, it ships its copyright and changelog, and unpacked
# into a scratch root its dietrix runs headless on the package's own data.
set -u
build=$1
fail=0
problem() { echo "FAIL: $*"; fail=1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$build" && cpack -G DEB -B "$work/out") >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; echo "FAIL: cpack"; exit 1; }
deb=$(ls "$work"/out/*.deb)
[ -f "$deb" ] || { echo "FAIL: no package was built"; exit 1; }

version=$("$build/dietrix" --version | awk '{ print $2 }')
[ "$(dpkg-deb -f "$deb" Package)" = dietrix ] || problem "the package is not called dietrix"
[ "$(dpkg-deb -f "$deb" Version)" = "$version-1" ] ||
  problem "package version $(dpkg-deb -f "$deb" Version), dietrix --version $version"

lintian --fail-on error "$deb" >"$work/lintian.log" 2>&1 ||
  problem "lintian finds errors: $(grep -v 'root privileges' "$work/lintian.log")"

root=$work/root
dpkg-deb -x "$deb" "$root"
for f in usr/bin/dietrix usr/bin/dietrix-data 'usr/share/dietrix/nut$file.usr' \
  usr/share/dietrix/demovals usr/share/man/man1/dietrix.1.gz usr/share/man/man1/dietrix-data.1.gz \
  usr/share/doc/dietrix/copyright usr/share/doc/dietrix/changelog.Debian.gz; do
  [ -f "$root/$f" ] || problem "the package does not ship $f"
done
zcat "$root/usr/share/doc/dietrix/changelog.Debian.gz" | head -1 |
  grep -qF "dietrix ($version-1)" || problem "the changelog's first entry is not $version-1"
outside=$(cd "$root" && find . -mindepth 1 -maxdepth 1 ! -name usr; find usr -mindepth 1 -maxdepth 1 ! -name bin ! -name share)
[ -z "$outside" ] || problem "the package installs outside /usr/bin and /usr/share: $outside"

# Depends names the package of every library the two programs need.
depends=$(dpkg-deb -f "$deb" Depends)
[ -n "$depends" ] || problem "the package has no Depends"
depended=$(tr ',|' '\n\n' <<<"$depends" | sed 's/(.*//; s/ //g')  # the names alone
for program in dietrix dietrix-data; do
  for soname in $(readelf -d "$root/usr/bin/$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
    owners=$(dpkg -S "*/$soname" 2>/dev/null | cut -d: -f1 | tr ', ' '\n\n' | sort -u | xargs)
    found=0
    for p in $owners; do grep -qFx "$p" <<<"$depended" && found=1; done
    [ $found = 1 ] || problem "$program needs $soname (package ${owners:-unknown}), not in Depends: $depends"
  done
done

# The PDF reports are set in DejaVu, which no library dependency brings.
grep -qFx fonts-dejavu-core <<<"$depended" || problem "Depends lacks fonts-dejavu-core: $depends"

out=$("$root/usr/bin/dietrix" --data "$root/usr/share/dietrix" --keys 1 --dump - 2>&1)
grep -q "\[2\] Enter Foods and Servings" <<<"$out" ||
  problem "the unpacked dietrix does not show the diet program's main menu: $out"
home=$work/home
mkdir -p "$home" "$work/elsewhere"
out=$(cd "$work/elsewhere" && env -u XDG_DATA_HOME HOME="$home" "$root/usr/bin/dietrix" --keys '' \
  --dump - 2>&1)
grep -q "Program Selection Menu" <<<"$out" || problem "a new user does not see the selection menu: $out"
cmp -s "$home/.local/share/dietrix/demovals" "$root/usr/share/dietrix/demovals" ||
  problem "the user's data directory was not made from the package's data"
exit $fail
