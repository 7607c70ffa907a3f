/*
 * Looks up values in a version resource, a tree of length-prefixed blocks, and fetches that
 * resource from a module file. A lookup checks the root block, then goes down one level for each
 * part of a backslash path, scanning the children of the current block for a matching key. Every
 * offset is checked against the enclosing block before it is used. The value pointer handed back
 * points into the caller's buffer, so that buffer must outlive it.
 */
#include "shell/version_info.h"

#include <algorithm>
#include <cstring>

#include "kernel/resource_format.h"
#include "shell/module_file.h"
#include "shell/search_path.h"

namespace vtl::platform::shell {
namespace {

constexpr char kRootKey[] = "VS_VERSION_INFO";
constexpr std::size_t kBlockHeader = 4;  // WORD length, WORD value length

// Rounds up to a multiple of 4: 17 gives 20, and 20 stays 20.
std::size_t align4(std::size_t n) { return (n + 3) & ~std::size_t(3); }

bool same_key(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
        if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
        if (x != y) return false;
    }
    return true;
}

// One block of the tree, located by offsets from the resource's start
// (which the padding is relative to).
struct Block {
    std::size_t start = 0;
    std::size_t end = 0;  // start + its length
    std::string key;
    std::size_t value = 0;
    std::size_t value_length = 0;
    std::size_t children = 0;
};

bool read_block(const std::uint8_t* data, std::size_t limit, std::size_t at, Block& b) {
    if (at + kBlockHeader > limit) return false;
    std::size_t length = data[at] | (data[at + 1] << 8);
    std::size_t value_length = data[at + 2] | (data[at + 3] << 8);
    // The minimum length also guarantees that a block ends past its start; with a length of 0,
    // find_child would stay on the same block for ever.
    if (length < kBlockHeader || at + length > limit) return false;
    b.start = at;
    b.end = at + length;
    std::size_t key_at = at + kBlockHeader;
    const void* nul = std::memchr(data + key_at, 0, b.end - key_at);
    if (!nul) return false;
    b.key.assign(reinterpret_cast<const char*>(data + key_at), static_cast<const std::uint8_t*>(nul) - (data + key_at));
    // For the root, the key starts at 4 and has 15 characters and a NUL, so the value starts at
    // 20; a value of 52 bytes then puts the children at 72.
    b.value = align4(key_at + b.key.size() + 1);
    b.value_length = value_length;
    // The first test keeps the subtraction in the second from wrapping below zero.
    if (b.value > b.end || value_length > b.end - b.value) return false;
    b.children = align4(b.value + value_length);
    return true;
}

bool find_child(const std::uint8_t* data, const Block& parent, const std::string& key, Block& out) {
    // The parent's end is the limit for its children, and one malformed child ends the search,
    // since the next one is located from its length.
    for (std::size_t at = parent.children; at < parent.end;) {
        Block child;
        if (!read_block(data, parent.end, at, child)) return false;
        if (same_key(child.key, key)) {
            out = child;
            return true;
        }
        at = align4(child.end);
    }
    return false;
}

// The top byte is widened to unsigned first, so that its high bit is not shifted into the sign of
// an int.
std::uint32_t le32(const std::uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24); }

}  // namespace

bool query_version_value(const std::uint8_t* block, std::size_t size, const std::string& path,
                         const std::uint8_t*& value, std::size_t& length) {
    if (!block || size < kBlockHeader) return false;
    std::size_t limit = std::min<std::size_t>(size, block[0] | (block[1] << 8));
    Block node;
    if (!read_block(block, limit, 0, node) || node.key != kRootKey) return false;
    std::string part;
    // Runs one step past the end so that the last part is looked up too. Empty parts are skipped,
    // which makes "\\" mean the root itself.
    for (size_t i = 0; i <= path.size(); ++i) {
        if (i < path.size() && path[i] != '\\') {
            part.push_back(path[i]);
            continue;
        }
        // node can be both parent and result because find_child writes the result just before it
        // returns.
        if (!part.empty() && !find_child(block, node, part, node)) return false;
        part.clear();
    }
    if (node.value_length == 0) return false;
    value = block + node.value;
    length = node.value_length;
    return true;
}

std::optional<std::vector<std::uint8_t>> file_version_resource(const std::string& name) {
    std::string full;
    if (!find_on_search_path(name, {}, full)) return std::nullopt;
    std::unique_ptr<ModuleFileResources> res;
    if (read_module_file_resources(full, res) != FileKind::Module) return std::nullopt;
    // The first version entry wins; its bytes are copied because res is destroyed on return.
    for (const auto& e : res->table.entries())
        if (e.type_id == resfmt::kTypeVersion) return std::vector<std::uint8_t>(e.data, e.data + e.size);
    return std::nullopt;
}

std::optional<VersionFacts> version_facts(const std::vector<std::uint8_t>& resource) {
    const std::uint8_t* value = nullptr;
    std::size_t length = 0;
    if (!query_version_value(resource.data(), resource.size(), "\\", value, length) ||
        length < sizeof(VS_FIXEDFILEINFO))
        return std::nullopt;
    VersionFacts facts;
    std::memcpy(&facts.fixed, value, sizeof facts.fixed);
    if (facts.fixed.dwSignature != VS_FFI_SIGNATURE) return std::nullopt;
    // A missing translation is not a failure: the facts are returned with has_translation false.
    if (query_version_value(resource.data(), resource.size(), "\\VarFileInfo\\Translation", value, length) &&
        length >= 4) {
        // The bytes 09 04 E4 04 give 0x04E40409: language 0x0409, code page 0x04E4.
        DWORD pair = le32(value);
        facts.has_translation = true;
        facts.language = LOWORD(pair);
        facts.code_page = HIWORD(pair);
    }
    return facts;
}

}  // namespace vtl::platform::shell
