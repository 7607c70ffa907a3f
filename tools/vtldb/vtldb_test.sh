#!/bin/sh
# vtldb on a pair built byte by byte: what list, dump and check show, that
# they leave the files alone, that compact packs them, and the message for
# a file that is not a database.
set -u
vtldb="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "vtldb test: $1"; exit 1; }

# Index: count 3; "DB.Notepad" at 0 (128 bytes), a block beyond the data
# file, and a free block. Data: the record of the Notepad list.
{
  printf '\003\000'
  printf '\000\000\000\000\200\000\000\000DB.Notepad'; head -c 118 /dev/zero
  printf '\000\040\000\000\200\000\000\000beyond'; head -c 122 /dev/zero
  printf '\200\000\000\000\200\000\000\000'; head -c 128 /dev/zero
} > "$dir/T.IDX"
{
  printf '\002\200\014\000\000\000\140\004\005\000\001\000\010\000c:\\a.txt'
  printf '\007\000\000\000\365\003\005\000\001\000\003\000c:\\'
  head -c 219 /dev/zero
} > "$dir/T.DB"
before=$(cat "$dir/T.IDX" "$dir/T.DB" | cksum)

out=$("$vtldb" list "$dir/T.IDX") || fail "list failed"
printf '%s\n' "$out" | grep -q '^ *0 *128  DB.Notepad$' || fail "list: $out"
printf '%s\n' "$out" | grep -q '1 records in use, 1 free blocks (128 bytes), 1 empty records' || fail "list totals: $out"

out=$("$vtldb" dump "$dir/T.IDX" db.notepad) || fail "dump failed"
printf '%s\n' "$out" | grep -q '^id 1120  string list  1 item$' || fail "dump: $out"
printf '%s\n' "$out" | grep -q '^    c:\\a.txt$' || fail "dump item: $out"

out=$("$vtldb" check "$dir/T.IDX") || fail "check failed"
printf '%s\n' "$out" | grep -q 'record 1 ("beyond", 128 bytes at 8192) becomes an empty record' || fail "check: $out"

[ "$(cat "$dir/T.IDX" "$dir/T.DB" | cksum)" = "$before" ] || fail "list, dump or check changed the files"

out=$("$vtldb" compact "$dir/T.IDX") || fail "compact failed: $out"
[ "$(wc -c < "$dir/T.DB")" -eq 128 ] || fail "compact left $(wc -c < "$dir/T.DB") data bytes"
[ "$(wc -c < "$dir/T.IDX")" -eq 138 ] || fail "compact left $(wc -c < "$dir/T.IDX") index bytes"

echo "not a database at all, only some words of text" > "$dir/NOTES.TXT"
out=$("$vtldb" list "$dir/NOTES.TXT" 2>&1)
[ $? -eq 2 ] || fail "a text file was listed"
printf '%s\n' "$out" | grep -q 'not a database index' || fail "message: $out"
"$vtldb" dump "$dir/T.IDX" missing > /dev/null 2>&1
[ $? -eq 3 ] || fail "a missing record was dumped"
echo "vtldb test: passed"
