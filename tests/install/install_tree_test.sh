#!/usr/bin/env bash
# make install into a DESTDIR tree: the tree's dietrix runs on its own shipped data, a user
# without a data directory gets one made from it (and the tree stays as installed), and
# make uninstall takes every file of the suite away again, leaving what was there before.
set -u
source_dir=$1 build=$2
fail=0
problem() { echo "FAIL: $*"; fail=1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dest=$work/dest
mkdir -p "$dest/usr/local/bin" "$dest/usr/local/share/man/man1"
echo "not the suite's" >"$dest/usr/local/bin/other-program"

make -s -C "$source_dir" install BUILD="$build" DESTDIR="$dest" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log"; echo "FAIL: make install"; exit 1; }
tree=$dest/usr/local
for f in bin/dietrix bin/dietrix-data 'share/dietrix/nut$file.usr' share/dietrix/demovals \
  share/dietrix/fd share/dietrix/rda3vals share/man/man1/dietrix.1.gz \
  share/man/man1/dietrix-data.1.gz share/doc/dietrix/README.md share/doc/dietrix/README.data.md \
  share/doc/dietrix/copyright; do
  [ -f "$tree/$f" ] || problem "make install did not install $f"
done
[ -x "$tree/bin/dietrix" ] || problem "bin/dietrix is not executable"
extra=$(find "$tree/share/dietrix" -name '.*' -o -name 'trim[0-9]' -o -name trim.lock)
[ -z "$extra" ] || problem "the shipped data holds files of a run: $extra"
find "$dest" -path "$dest/usr/local/*" -prune -o -print | grep -v "^$dest\(/usr\(/local\)\?\)\?$" &&
  problem "make install wrote outside PREFIX"
"$tree/bin/dietrix-data" check "$tree/share/dietrix" >"$work/check.log" 2>&1 ||
  problem "the shipped data is not complete: $(cat "$work/check.log")"

snapshot() { (cd "$tree" && find . -printf '%p %s %m %T@\n' | sort | sha256sum); }
before=$(snapshot)

out=$("$tree/bin/dietrix" --data "$tree/share/dietrix" --keys 1 --dump - 2>&1)
grep -q "Dietrix Diet Analysis" <<<"$out" && grep -q "\[2\] Enter Foods and Servings" <<<"$out" ||
  problem "the installed dietrix does not show the diet program's main menu: $out"

# A new user: no --data, a fresh HOME, started from a directory without data.
home=$work/home
mkdir -p "$home" "$work/elsewhere"
out=$(cd "$work/elsewhere" && env -u XDG_DATA_HOME HOME="$home" "$tree/bin/dietrix" --keys '' \
  --dump - 2>&1)
grep -q "Program Selection Menu" <<<"$out" || problem "a new user does not see the selection menu: $out"
data=$home/.local/share/dietrix
[ -f "$data/nut\$file.usr" ] || problem "the user's data directory was not made"
[ "$(stat -c %a "$data")" = 700 ] || problem "the user's data directory is not private"
cmp -s "$data/demovals" "$tree/share/dietrix/demovals" || problem "the user's foods differ"
# The fitness program makes its client files in the user's directory, not in the tree.
(cd "$work/elsewhere" && env -u XDG_DATA_HOME HOME="$home" "$tree/bin/dietrix" \
  --today 03-01-2026 --keys '5' --dump /dev/null) || problem "the fitness program did not start"
[ -f "$data/trim.lock" ] || problem "the fitness program did not work in the user's directory"
[ "$(snapshot)" = "$before" ] || problem "a run changed the installed tree"

# man finds the installed pages.
MANPATH=$tree/share/man man -w dietrix >/dev/null 2>&1 || problem "man does not find dietrix(1)"

make -s -C "$source_dir" uninstall BUILD="$build" DESTDIR="$work/wrong" >/dev/null 2>&1 &&
  problem "make uninstall of a DESTDIR never installed to says it is done"
[ -f "$tree/bin/dietrix" ] || problem "a wrong make uninstall removed files"
make -s -C "$source_dir" uninstall BUILD="$build" DESTDIR="$dest" >"$work/uninstall.log" 2>&1 ||
  { cat "$work/uninstall.log"; problem "make uninstall"; }
left=$(find "$dest" -type f ! -path "$dest/usr/local/bin/other-program")
[ -z "$left" ] || problem "make uninstall left files of the suite: $left"
[ -f "$dest/usr/local/bin/other-program" ] || problem "make uninstall removed a file not its own"
[ -d "$dest/usr/local/share/man/man1" ] || problem "make uninstall removed a directory it did not make"
for d in share/dietrix share/doc/dietrix; do
  [ -e "$tree/$d" ] && problem "make uninstall left the directory $d"
done
exit $fail
