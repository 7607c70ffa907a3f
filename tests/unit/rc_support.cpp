/*
 * Writes scripts to disk, compiles them and loads the resulting blob into the platform's resource
 * table, so that tests check what the platform would read and not the compiler's own structures.
 * Each compile goes through write and replaces test.rc. The readers for dialogs and menus fetch
 * raw bytes through data and then parse them.
 */
#include "rc_support.h"

#include <fstream>

#include "diagnostics.h"

namespace vtl::test {

std::string RcWorkspace::write(const std::string& name, const std::string& content) const {
    std::filesystem::path p = dir_.path() / name;
    std::filesystem::create_directories(p.parent_path());
    // Binary mode keeps line endings as given. The temporary stream closes at the end of this
    // statement, so the compiler finds a complete file.
    std::ofstream(p, std::ios::binary) << content;
    return p.string();
}

rc::CompileResult RcWorkspace::compile(const std::string& text, rc::CompileOptions options) const {
    options.include_dirs.push_back(VTL_SOURCE_DIR "/platform/include");
    return rc::compile_file(write("test.rc", text), options);
}

std::string RcWorkspace::error_of(const std::string& text, rc::CompileOptions options) const {
    try {
        compile(text, options);
    } catch (const rc::CompileError& e) {
        return e.what();
    }
    ADD_FAILURE() << "the script compiled:\n" << text;
    return "";
}

LoadedResources::LoadedResources(std::vector<std::uint8_t> blob) : blob_(std::move(blob)) {
    // The parameter has been moved from, so the table must load from the member.
    EXPECT_TRUE(table_.load(blob_.data(), blob_.size()));
}

std::vector<std::uint8_t> LoadedResources::data(LPCSTR type, LPCSTR name) const {
    const platform::ResourceEntry* e = table_.find(type, name);
    if (!e) {
        ADD_FAILURE() << "resource not found";
        return {};
    }
    return std::vector<std::uint8_t>(e->data, e->data + e->size);
}

resfmt::DialogTemplate LoadedResources::dialog(LPCSTR name) const {
    auto d = data(RT_DIALOG, name);
    resfmt::DialogTemplate t;
    EXPECT_TRUE(resfmt::parse_dialog(d.data(), d.size(), t));
    return t;
}

std::vector<resfmt::MenuItem> LoadedResources::menu(LPCSTR name) const {
    auto d = data(RT_MENU, name);
    std::vector<resfmt::MenuItem> items;
    EXPECT_TRUE(resfmt::parse_menu(d.data(), d.size(), items));
    return items;
}

}  // namespace vtl::test
