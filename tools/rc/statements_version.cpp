// name VERSIONINFO
//     FILEVERSION a, b, c, d    PRODUCTVERSION a, b, c, d
//     FILEFLAGSMASK n  FILEFLAGS n  FILEOS n  FILETYPE n  FILESUBTYPE n
// BEGIN
//     BLOCK "StringFileInfo" BEGIN BLOCK "040904E4" BEGIN VALUE "key", "text" ... END END
//     BLOCK "VarFileInfo" BEGIN VALUE "Translation", 0x409, 1252 END
// END
#include "parser.h"

namespace vtl::rc {

namespace {

// One block of the version tree. A BLOCK fills children, a VALUE fills value, and the root has
// both.
struct VersionNode {
    std::string key;
    std::vector<std::uint8_t> value;
    std::vector<VersionNode> children;
};

// Writes a node as length, value length, key, padding, value and then the children, each padded to
// a multiple of 4. For the key "Translation" with two WORDs: 4 + 12 + 4 = 20 bytes, so the length
// is 20 and the value length 4.
void write_node(resfmt::Writer& w, const VersionNode& node) {
    size_t start = w.size();
    // Holds the place of the length, which is known only after the children have been written.
    w.u16(0);
    w.u16(static_cast<std::uint16_t>(node.value.size()));
    w.cstr(node.key);
    w.align4();
    w.bytes(node.value);
    for (const auto& child : node.children) {
        // Padding goes before a child, so it counts in the parent's length but not in that of the
        // child before it.
        w.align4();
        write_node(w, child);
    }
    w.patch_u16(start, static_cast<std::uint16_t>(w.size() - start));
}

// A VALUE's data: strings with their terminator, numbers as WORDs (DWORDs
// with the L suffix).
std::vector<std::uint8_t> parse_value_data(ScriptParser& p) {
    auto& c = p.cursor();
    resfmt::Writer w;
    // Tells whether the list ended with a string, which decides about the terminator below.
    bool last_was_string = false;
    // Each item is led by its comma, so a VALUE with nothing after its name yields empty data.
    while (c.accept_punct(",")) {
        if (c.peek().is(TokenKind::String)) {
            const std::string& s = c.next().text;
            w.bytes(s.data(), s.size());
            last_was_string = true;
            continue;
        }
        Value v = p.parse_value("a string or a number");
        if (v.is_long) {
            w.u32(static_cast<std::uint32_t>(v.number));
        } else {
            w.u16(static_cast<std::uint16_t>(v.number));
        }
        last_was_string = false;
    }
    auto data = w.take();
    // Only a string at the end of the list gets a terminator, and just one: "a", "b" gives the
    // bytes a, b, 0. Data that already ends in a zero byte is left alone, and an empty string
    // gives a single zero byte.
    if (last_was_string && (data.empty() || data.back() != 0)) data.push_back(0);
    return data;
}

// Reads entries up to and including END and calls itself for each BLOCK; the caller has consumed
// BEGIN.
std::vector<VersionNode> parse_block_body(ScriptParser& p, int depth) {
    auto& c = p.cursor();
    std::vector<VersionNode> nodes;
    while (!p.accept_end()) {
        VersionNode node;
        if (c.accept_keyword("BLOCK")) {
            node.key = c.expect_string("the block's name").text;
            // The outermost blocks are read at depth 0, so nine levels are accepted and the tenth
            // fails. previous() is the block's name, just consumed.
            if (depth > 8) fail_at(c.previous(), "blocks nested too deeply");
            p.expect_begin("to start the block");
            node.children = parse_block_body(p, depth + 1);
        } else if (c.accept_keyword("VALUE")) {
            node.key = c.expect_string("the value's name").text;
            node.value = parse_value_data(p);
        } else {
            c.unexpected("BLOCK, VALUE or END");
        }
        nodes.push_back(std::move(node));
    }
    return nodes;
}

// FILEVERSION 1, 2, 3, 4 -> 0x00010002, 0x00030004; missing parts are 0.
void parse_version_numbers(ScriptParser& p, std::uint32_t& ms, std::uint32_t& ls) {
    std::uint16_t parts[4] = {};
    parts[0] = p.parse_word("a version number");
    // Stops at the first missing comma: 3, 10 gives ms 0x0003000A and ls 0. After four numbers a
    // further comma is left for the caller, which rejects it.
    for (int i = 1; i < 4 && p.cursor().accept_punct(","); ++i) parts[i] = p.parse_word("a version number");
    ms = static_cast<std::uint32_t>(parts[0]) << 16 | parts[1];
    ls = static_cast<std::uint32_t>(parts[2]) << 16 | parts[3];
}

}  // namespace

// Collects the fixed statements in any order, with 0 for those not given, then builds the tree
// under a root node and writes it in one go.
void parse_versioninfo(ScriptParser& p, const resfmt::Id& name, const Location& where) {
    auto& c = p.cursor();
    p.skip_load_options();
    std::uint32_t file_ms = 0, file_ls = 0, product_ms = 0, product_ls = 0;
    std::uint32_t flags_mask = 0, flags = 0, os = 0, type = 0, subtype = 0;
    while (!p.accept_begin()) {
        if (c.accept_keyword("FILEVERSION")) {
            parse_version_numbers(p, file_ms, file_ls);
        } else if (c.accept_keyword("PRODUCTVERSION")) {
            parse_version_numbers(p, product_ms, product_ls);
        } else if (c.accept_keyword("FILEFLAGSMASK")) {
            flags_mask = p.parse_dword("the flags mask");
        } else if (c.accept_keyword("FILEFLAGS")) {
            flags = p.parse_dword("the flags");
        } else if (c.accept_keyword("FILEOS")) {
            os = p.parse_dword("the operating system");
        } else if (c.accept_keyword("FILETYPE")) {
            type = p.parse_dword("the file type");
        } else if (c.accept_keyword("FILESUBTYPE")) {
            subtype = p.parse_dword("the file subtype");
        } else {
            c.unexpected("BEGIN or a fixed version statement (FILEVERSION, PRODUCTVERSION, FILEFLAGSMASK, "
                         "FILEFLAGS, FILEOS, FILETYPE, FILESUBTYPE)");
        }
    }
    VersionNode root;
    root.key = "VS_VERSION_INFO";
    resfmt::Writer fixed;
    // The order is that of VS_FIXEDFILEINFO, 13 DWORDs or 52 bytes. The two zeros at the end are
    // the file date.
    for (std::uint32_t v : {resfmt::kVsSignature, resfmt::kVsStrucVersion, file_ms, file_ls, product_ms, product_ls,
                            flags_mask, flags, os, type, subtype, 0u, 0u})
        fixed.u32(v);
    root.value = fixed.take();
    // The loop above has already consumed BEGIN, so the body starts here.
    root.children = parse_block_body(p, 0);

    resfmt::Writer w;
    write_node(w, root);
    // Lengths are stored in 16 bits. No node is longer than the root that contains it, so this one
    // test covers the nested lengths too.
    if (w.size() > 0xFFFF) fail(where, "version resource larger than 65535 bytes");
    p.resources().add(resfmt::Id::of(resfmt::kTypeVersion), name, w.take(), where);
}

}  // namespace vtl::rc
