// Reads the statements of a preprocessed script into a ResourceSet. The
// statement kinds live in their own files (statements_*.cpp); this class
// holds what they share: names, numbers, blocks, load options and files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "expression.h"
#include "resource_set.h"
#include "token_cursor.h"

namespace vtl::rc {

struct FileSearch {
    std::string script_dir;
    std::vector<std::string> include_dirs;
    std::vector<std::string>* files_read = nullptr;  // absolute paths of the data files read
};

class ScriptParser {
public:
    ScriptParser(const std::vector<Token>& tokens, ResourceSet& resources, FileSearch files);

    void run();

    TokenCursor& cursor() { return cursor_; }
    ResourceSet& resources() { return resources_; }

    // A resource name: a number or integer expression (1..65535), a quoted
    // string or an identifier that is not a macro; names are upper case.
    resfmt::Id parse_name(const char* what);
    // An integer expression (see evaluate_value); the Value tells whether a
    // number in it had the L suffix.
    Value parse_value(const char* what, std::int64_t base = 0);
    std::int64_t parse_number(const char* what, std::int64_t base = 0) { return parse_value(what, base).number; }
    std::uint16_t parse_word(const char* what, std::int64_t base = 0);
    std::uint32_t parse_dword(const char* what, std::int64_t base = 0);
    void expect_comma(const char* before);
    bool accept_begin();
    void expect_begin(const char* what);
    bool accept_end();
    // PRELOAD, LOADONCALL, FIXED, MOVEABLE, DISCARDABLE, PURE, IMPURE,
    // SHARED, NONSHARED: Windows 3.1 memory options, of no use here.
    void skip_load_options();
    // A file name, quoted or written out (res\toolbar.bmp); returns the
    // contents and records the file as read.
    std::string read_named_file(std::string* found_path = nullptr);

private:
    void statement();

    TokenCursor cursor_;
    ResourceSet& resources_;
    FileSearch files_;
};

// The statements, each called with the cursor after its keyword.
void parse_stringtable(ScriptParser& p);
void parse_dialog(ScriptParser& p, const resfmt::Id& name, const Location& where);
void parse_menu(ScriptParser& p, const resfmt::Id& name, const Location& where);
void parse_accelerators(ScriptParser& p, const resfmt::Id& name, const Location& where);
void parse_versioninfo(ScriptParser& p, const resfmt::Id& name, const Location& where);
// RCDATA and resources of a type the script names itself: a file, or data
// between BEGIN and END.
void parse_data(ScriptParser& p, const resfmt::Id& type, const resfmt::Id& name, const Location& where);
// BITMAP, ICON and CURSOR from files.
void parse_bitmap(ScriptParser& p, const resfmt::Id& name, const Location& where);
void parse_icon_or_cursor(ScriptParser& p, bool cursor, const resfmt::Id& name, const Location& where);

}  // namespace vtl::rc
