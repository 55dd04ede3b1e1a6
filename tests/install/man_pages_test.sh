#!/usr/bin/env bash
# The manual pages: lint clean with groff and mandoc, and say what the programs do: every option
# of `dietrix --help` and every command of `dietrix-data --help` is described, every key-script
# token the page names is one the suite takes, and the version is the programs' own.
set -u
build=$1
fail=0
problem() { echo "FAIL: $*"; fail=1; }

for page in dietrix.1 dietrix-data.1; do
  roff=$build/man/$page
  [ -s "$roff" ] || { problem "$roff was not built"; continue; }
  [ -s "$roff.gz" ] && zcmp -s "$roff.gz" "$roff" || problem "$roff.gz is not $roff compressed"
  out=$(groff -ww -z -man "$roff" 2>&1)
  [ -z "$out" ] || problem "groff -ww warns on $page: $out"
  out=$(mandoc -T lint -W warning "$roff" 2>&1)
  [ -z "$out" ] || problem "mandoc -T lint warns on $page: $out"
  out=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$roff" 2>&1 >/dev/null)
  [ -z "$out" ] || problem "man --warnings on $page: $out"
done

text() { LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$build/man/$1" 2>/dev/null | col -b; }
dietrix_page=$(text dietrix.1)
data_page=$(text dietrix-data.1)

version=$("$build/dietrix" --version | awk '{ print $2 }')
[ -n "$version" ] || problem "dietrix --version gives no version"
for page in dietrix.1 dietrix-data.1; do
  grep -q "^.TH \"${page%.1}\" \"1\" \"[^\"]*\" \"dietrix $version\"" "$build/man/$page" ||
    problem "$page does not carry version $version"
done

# Every option in the help has its own entry in OPTIONS (a line of its own, starting with it).
for option in $("$build/dietrix" --help | grep -oE -- '--[a-z][a-z-]*' | sort -u); do
  grep -qE -- "^ +$option( |$)" <<<"$dietrix_page" || problem "dietrix.1 does not describe $option"
done
for command in $("$build/dietrix-data" --help | grep -oE '^( +|usage: )dietrix-data [a-z-]+' |
  awk '{ print $NF }' | sort -u); do
  grep -qE "^ +$command( |$)" <<<"$data_page" || problem "dietrix-data.1 does not describe $command"
done

# Every token the page names is one the suite takes (<#N> with a number put in).
tokens=$(grep -oE '<[A-Za-z0-9+#]+>' <<<"$dietrix_page" | sort -u | sed 's/<#N>/<#65>/')
[ "$(wc -l <<<"$tokens")" -gt 20 ] || problem "dietrix.1 names too few key-script tokens: $tokens"
for token in $tokens; do
  "$build/dietrix" --data "$build/demo" --keys "$token" >/dev/null 2>&1 ||
    problem "dietrix.1 names $token, which the suite refuses"
done
# And the other way round: the tokens of the key-script syntax are all on the page.
for token in '<Enter>' '<Esc>' '<Tab>' '<Bksp>' '<Space>' '<Up>' '<Down>' '<Left>' '<Right>' \
  '<Home>' '<End>' '<PgUp>' '<PgDn>' '<Ins>' '<Del>' '<F1>' '<F10>' '<Ctrl+A>' '<Ctrl+Z>' \
  '<CtrlDown>' '<CtrlUp>' '<#N>' '<Dump>'; do
  grep -qF -- "$token" <<<"$dietrix_page" || problem "dietrix.1 does not name $token"
done

# The environment and the files of a data directory.
for word in DIETRIX_DQMOD XDG_DATA_HOME TMPDIR TERM LANG 'EXIT STATUS' 'nut$file.usr' \
  dqnuts.usr 'str$file.usr' demovals fd rda3vals menus trimsets activity trim1 trim.lock \
  settings reports/ diets/ texts/; do
  grep -qF -- "$word" <<<"$dietrix_page" || problem "dietrix.1 does not mention $word"
done
# Every file and folder of the shipped data directory is described.
for entry in "$build"/shipped-data/*; do
  name=${entry##*/}
  [ -d "$entry" ] && name=$name/
  grep -qF -- "$name" <<<"$dietrix_page" || problem "dietrix.1 does not describe the data file $name"
done
exit $fail
