#!/usr/bin/env bash
# Remakes the ZIP archives the viewer's tests read, with Debian's zip, and
# the damaged ones derived from them. The archives are kept in the
# repository, so that the tests need no zip; run this only to change them.
set -euo pipefail
out=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
export TZ=UTC
stamp() { find "$@" -exec touch -h -d '1999-11-01 09:30:00' {} +; }

mkdir -p Docs/Sub
printf 'Read me first.\r\n' > Docs/Readme.TXT
printf 'Notes %.0s' $(seq 40) > Docs/Sub/Notes.txt
printf 'Dear Ann,\r\n' > LETTER.DOC
stamp Docs LETTER.DOC
rm -f "$out"/*.zip

# Three files with their directory parts, no directory entries.
zip -q -X -D "$out/three.zip" Docs/Readme.TXT Docs/Sub/Notes.txt LETTER.DOC
# Directories, stored (-n .doc) and deflated entries, an archive comment.
zip -q -X -r -n .doc "$out/mixed.zip" Docs LETTER.DOC
echo 'An archive comment.' | zip -q -z "$out/mixed.zip"
# Written to a pipe: sizes in data descriptors after the data.
zip -q -X -D - Docs/Readme.TXT Docs/Sub/Notes.txt LETTER.DOC | cat > "$out/pipe.zip"
# An entry zipped from standard input: ZIP64 with a data descriptor.
printf 'From standard input.\n' | zip -q -X - - | cat > "$out/stdin.zip"
# ZIP64 end records (zip -fz), with the end record's own fields as an
# archive too large for them has them (derived below).
zip -q -X -D -fz "$out/zip64.zip" Docs/Readme.TXT Docs/Sub/Notes.txt LETTER.DOC
# A self-extracting program's prefix before the archive, offsets as they
# were written.
{ head -c 3000 /dev/zero | tr '\0' 'M'; cat "$out/three.zip"; } > "$out/sfx.zip"
{ head -c 3000 /dev/zero | tr '\0' 'M'; cat "$out/zip64.zip"; } > "$out/sfx64.zip"
# Names outside ASCII: OEM (code page 437) bytes as DOS wrote them, and
# UTF-8 bytes as zip writes them without saying so; the archives that say
# their names are UTF-8 are derived from the latter below.
mkdir oem utf8
touch "oem/$(printf '\x81ber.txt')" "oem/$(printf 'Caf\x82 \xc4\xcd.txt')"
touch utf8/Über.txt "utf8/naïve €.txt" utf8/日本.txt
stamp oem utf8
(cd oem && LC_ALL=C zip -q -X "$out/oem.zip" *)
(cd utf8 && LC_ALL=C.UTF-8 zip -q -X "$out/utf8-raw.zip" Über.txt "naïve €.txt" 日本.txt)

python3 - "$out" <<'PY'
import struct, sys, zlib
out = sys.argv[1]
def read(n): return bytearray(open(f"{out}/{n}", "rb").read())
def write(n, b): open(f"{out}/{n}", "wb").write(bytes(b))
def end_record(b): return b.rfind(b"PK\x05\x06")

# The UTF-8 names marked by flag bit 11, in the local and central headers.
raw = read("utf8-raw.zip")
b = raw[:]
at = 0
while (at := b.find(b"PK\x03\x04", at)) >= 0: b[at + 7] |= 0x08; at += 4
at = 0
while (at := b.find(b"PK\x01\x02", at)) >= 0: b[at + 9] |= 0x08; at += 4
write("utf8-flag.zip", b)
# The names stored in OEM as an old archiver would, each with a Unicode
# path field (0x7075) that holds its UTF-8 name; the central directory is
# written again, its local headers stay where they are.
e = end_record(raw)
cd_size, cd_offset = struct.unpack_from("<II", raw, e + 12)
at, central = cd_offset, bytearray()
while raw[at:at + 4] == b"PK\x01\x02":
    n, x, c = struct.unpack_from("<HHH", raw, at + 28)
    name = bytes(raw[at + 46:at + 46 + n])
    oem = name.decode("utf-8").encode("cp437", "replace")
    field = b"\x01" + struct.pack("<I", zlib.crc32(oem)) + name
    extra = bytes(raw[at + 46 + n:at + 46 + n + x]) + struct.pack("<HH", 0x7075, len(field)) + field
    header = bytearray(raw[at:at + 46])
    struct.pack_into("<HHH", header, 28, len(oem), len(extra), c)
    central += header + oem + extra + raw[at + 46 + n + x:at + 46 + n + x + c]
    at += 46 + n + x + c
end = bytearray(raw[e:])
struct.pack_into("<I", end, 12, len(central))
write("utf8-field.zip", raw[:cd_offset] + central + end)

# Their first local header is spoilt as well, so that only the ZIP64
# records can list them.
for name in ("zip64.zip", "sfx64.zip"):
    b = read(name)
    struct.pack_into("<HHHHII", b, end_record(b) + 4, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFFFFFF, 0xFFFFFFFF)
    first = b.find(b"PK\x03\x04")
    b[first + 2:first + 4] = b"\x00\x00"
    write(name.replace(".zip", "-only.zip"), b)

# Damaged archives.
three = read("three.zip")
e = end_record(three)
cd_size, cd_offset = struct.unpack_from("<II", three, e + 12)
# Cut in the middle of the central directory's second header.
second = three.find(b"PK\x01\x02", cd_offset + 4)
write("cut-directory.zip", three[:second + 20])
# The second header's name length reaches past the end of the file.
b = three[:]; struct.pack_into("<H", b, second + 28, 60000); write("name-past-end.zip", b)
# The directory's offset outside the file, and pointing back into the
# data, with its size wrong too: no directory can be found.
b = three[:]; struct.pack_into("<II", b, e + 12, cd_size + 7, 0x7FFFFFF0); write("offset-outside.zip", b)
b = three[:]; struct.pack_into("<II", b, e + 12, cd_size + 7, 10); write("offset-back.zip", b)
# Entry counts that do not match the directory.
b = three[:]; struct.pack_into("<HH", b, e + 8, 9, 9); write("count-high.zip", b)
b = three[:]; struct.pack_into("<HH", b, e + 8, 1, 1); write("count-low.zip", b)
# Without a directory the local headers are walked: a compressed size that
# points outside the file, and one (ZIP64) that would point back.
first_cd = three.find(b"PK\x01\x02")
b = three[:first_cd]; struct.pack_into("<I", b, 18, 0x7FFFFFF0); write("local-outside.zip", b)
stdin = read("stdin.zip")
b = stdin[:stdin.find(b"PK\x01\x02")]
name_length, extra_length = struct.unpack_from("<HH", b, 26)
extra = 30 + name_length
struct.pack_into("<I", b, 18, 0xFFFFFFFF)
struct.pack_into("<Q", b, extra + 4 + 8, 0xFFFFFFFFFFFFFF00)
b[6] &= ~0x08
write("local-back.zip", b + three[:first_cd])
PY
ls -l "$out"
