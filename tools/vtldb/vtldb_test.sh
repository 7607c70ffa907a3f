#!/bin/sh
# vtldb on pairs built byte by byte: what list, dump and check show, that
# they leave the files alone, that compact refuses a damaged pair and packs
# it when forced (keeping copies that list like any pair), that check and
# dump judge torn and sound settings records alike, and the message for a
# file that is not a database.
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

out=$("$vtldb" compact "$dir/T.IDX" 2>&1)
[ $? -eq 4 ] || fail "a damaged pair was compacted: $out"
printf '%s\n' "$out" | grep -q 'the pair is damaged' || fail "compact refusal: $out"
[ "$(cat "$dir/T.IDX" "$dir/T.DB" | cksum)" = "$before" ] || fail "a refused compact changed the files"

out=$("$vtldb" compact --force "$dir/T.IDX") || fail "compact --force failed: $out"
printf '%s\n' "$out" | grep -q 'copies of the damaged files are kept in D:\\DAMAGED\\1' || fail "compact --force: $out"
[ "$(wc -c < "$dir/T.DB")" -eq 128 ] || fail "compact left $(wc -c < "$dir/T.DB") data bytes"
[ "$(wc -c < "$dir/T.IDX")" -eq 138 ] || fail "compact left $(wc -c < "$dir/T.IDX") index bytes"
[ "$(cat "$dir/DAMAGED/1/T.IDX" "$dir/DAMAGED/1/T.DB" | cksum)" = "$before" ] || fail "the kept copies differ"
out=$("$vtldb" list "$dir/DAMAGED/1/T.IDX") || fail "list of the kept copies failed"
printf '%s\n' "$out" | grep -q '^ *0 *128  DB.Notepad$' || fail "list of the kept copies: $out"

# A record whose block is larger than its entries (the rest as a larger
# record left it) is sound; the same record cut inside an entry's header
# is torn, for check and dump alike.
{
  printf '\001\000'
  printf '\000\000\000\000\000\001\000\000DB.Big'; head -c 122 /dev/zero
} > "$dir/G.IDX"
{
  printf '\002\200\014\000\000\000\140\004\005\000\001\000\010\000c:\\a.txt'
  printf '\007\000\000\000\365\003\005\000\001\000\003\000c:\\'
  head -c 219 /dev/zero | tr '\000' '\356'
} > "$dir/G.DB"
out=$("$vtldb" check "$dir/G.IDX") || fail "check of a sound pair failed"
printf '%s\n' "$out" | grep -q 'the database is sound' || fail "check of a larger block: $out"
"$vtldb" dump "$dir/G.IDX" DB.Big > /dev/null || fail "dump of a larger block failed"
head -c 25 "$dir/G.DB" > "$dir/G2.DB"
cp "$dir/G.IDX" "$dir/G2.IDX"
out=$("$vtldb" check "$dir/G2.IDX") || fail "check of a torn record failed"
printf '%s\n' "$out" | grep -q 'record "DB.Big" is not a sound settings record' || fail "check of a torn record: $out"
out=$("$vtldb" dump "$dir/G2.IDX" DB.Big)
[ $? -eq 3 ] || fail "dump called a torn record sound: $out"
printf '%s\n' "$out" | grep -q 'the record is damaged' || fail "dump of a torn record: $out"

echo "not a database at all, only some words of text" > "$dir/NOTES.TXT"
out=$("$vtldb" list "$dir/NOTES.TXT" 2>&1)
[ $? -eq 2 ] || fail "a text file was listed"
printf '%s\n' "$out" | grep -q 'not a database index' || fail "message: $out"
"$vtldb" dump "$dir/T.IDX" missing > /dev/null 2>&1
[ $? -eq 3 ] || fail "a missing record was dumped"
echo "vtldb test: passed"
