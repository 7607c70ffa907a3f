// DIALOG name DIALOG [options] x, y, cx, cy
//        [STYLE style] [CAPTION "text"] [FONT size, "face"] [CLASS "name"] [MENU name]
//        BEGIN controls END
#include "control_table.h"
#include "parser.h"
#include "text_util.h"
#include "window_styles.h"

namespace vtl::rc {

namespace {

// Carries the four numbers from parse_rect to a control or to the dialog template. They are
// signed, so positions left of or above the origin can be held.
struct Rect {
    std::int16_t x, y, cx, cy;
};

// Reads four numbers with a required comma between each two, and leaves the cursor after the last.
// what names just the first number in messages, since the callers differ there ("x" or "the
// dialog's x"). The casts keep the low 16 bits as a signed number: 65535 is stored as -1.
Rect parse_rect(ScriptParser& p, const char* what) {
    Rect r{};
    r.x = static_cast<std::int16_t>(p.parse_word(what));
    p.expect_comma("y");
    r.y = static_cast<std::int16_t>(p.parse_word("y"));
    p.expect_comma("the width");
    r.cx = static_cast<std::int16_t>(p.parse_word("the width"));
    p.expect_comma("the height");
    r.cy = static_cast<std::int16_t>(p.parse_word("the height"));
    return r;
}

void place(resfmt::DialogItem& item, const Rect& r) {
    item.x = r.x;
    item.y = r.y;
    item.cx = r.cx;
    item.cy = r.cy;
}

// A control's text: a string, or an integer id (stored as an ordinal);
// identifiers name resources where allow_name is set (ICON).
resfmt::NameOrOrdinal parse_item_text(ScriptParser& p, bool allow_name) {
    auto& c = p.cursor();
    const Token& t = c.peek();
    // The three branches fill either name or ordinal, and is_ordinal says which one counts. Quoted
    // text keeps its case.
    resfmt::NameOrOrdinal text;
    if (t.is(TokenKind::String)) {
        text.name = c.next().text;
    } else if (allow_name && t.is(TokenKind::Identifier)) {
        // A bare identifier names a resource, and those ignore case, so it is stored in upper
        // case: myicon becomes MYICON.
        text.name = ascii_upper(c.next().text);
    } else {
        // Everything else goes to parse_word, including an identifier where allow_name is false.
        text.is_ordinal = true;
        text.ordinal = p.parse_word("the control's text");
    }
    return text;
}

// Accepts the class quoted or as a bare word. It replaces the class byte that parse_control took
// from the control table.
void parse_class(ScriptParser& p, resfmt::DialogItem& item) {
    auto& c = p.cursor();
    const Token& t = c.peek();
    if (!t.is(TokenKind::String) && !t.is(TokenKind::Identifier)) c.unexpected("a window class name");
    std::string name = c.next().text;
    // A class byte of 0 means that the name is not a predefined class; just then is the name
    // itself stored, as written.
    item.class_byte = predefined_class(name);
    if (!item.class_byte) item.class_name = name;
}

// Called once the last permitted operand has been read. A comma at that point can only introduce a
// further operand, so it gets this specific message instead of a general one from the statement
// loop.
void no_extended_style(ScriptParser& p) {
    if (p.cursor().peek().is_punct(","))
        fail_at(p.cursor().peek(), "extended styles are not supported in Windows 3.1 dialogs");
}

// Reads the operands of one control; the caller has already consumed the keyword. kind supplies
// the operand order, the class byte and the default style, and what the script gives overrides
// them.
resfmt::DialogItem parse_control(ScriptParser& p, const ControlStatement& kind) {
    resfmt::DialogItem item;
    item.class_byte = kind.class_byte;
    std::uint32_t style = kind.style;
    // Without a comma the default style from the table stays. With one, the result of parse_dword,
    // which is also handed the current style, takes its place.
    auto optional_style = [&] {
        if (p.cursor().accept_punct(",")) style = p.parse_dword("a style", style);
    };
    switch (kind.syntax) {
    case ControlSyntax::Text:
        item.text.name = p.cursor().expect_string("the control's text").text;
        p.expect_comma("the control id");
        item.id = p.parse_word("the control id");
        p.expect_comma("x");
        place(item, parse_rect(p, "x"));
        optional_style();
        break;
    case ControlSyntax::NoText:
        item.id = p.parse_word("the control id");
        p.expect_comma("x");
        place(item, parse_rect(p, "x"));
        optional_style();
        break;
    // Here the size may be left out, so parse_rect, which insists on all four numbers, does not
    // fit. Width and height come together, and a style can follow only after them; without them cx
    // and cy keep their initial values.
    case ControlSyntax::Icon: {
        item.text = parse_item_text(p, true);
        p.expect_comma("the control id");
        item.id = p.parse_word("the control id");
        p.expect_comma("x");
        item.x = static_cast<std::int16_t>(p.parse_word("x"));
        p.expect_comma("y");
        item.y = static_cast<std::int16_t>(p.parse_word("y"));
        if (p.cursor().accept_punct(",")) {
            item.cx = static_cast<std::int16_t>(p.parse_word("the width"));
            p.expect_comma("the height");
            item.cy = static_cast<std::int16_t>(p.parse_word("the height"));
            optional_style();
        }
        break;
    }
    // The one form where the script names the class, and where the style is required and stands
    // before the position instead of after it.
    case ControlSyntax::Generic:
        item.text = parse_item_text(p, false);
        p.expect_comma("the control id");
        item.id = p.parse_word("the control id");
        p.expect_comma("the class");
        parse_class(p, item);
        p.expect_comma("the style");
        style = p.parse_dword("a style", style);
        p.expect_comma("x");
        place(item, parse_rect(p, "x"));
        break;
    }
    // One check after the switch serves all four forms, as each of them ends with its last
    // permitted operand.
    no_extended_style(p);
    item.style = style;
    return item;
}

}  // namespace

// Reads the position, then the option statements up to BEGIN, then the controls up to END, and
// adds the encoded template to the resources. The style is settled last, because it depends on
// which options were seen.
void parse_dialog(ScriptParser& p, const resfmt::Id& name, const Location& where) {
    auto& c = p.cursor();
    p.skip_load_options();
    resfmt::DialogTemplate t;
    Rect r = parse_rect(p, "the dialog's x");
    t.x = r.x;
    t.y = r.y;
    t.cx = r.cx;
    t.cy = r.cy;
    no_extended_style(p);

    // has_style tells STYLE 0 from no STYLE at all. Without STYLE the result is 0x80880000, or
    // 0x80C80000 when a caption was given.
    bool has_style = false, has_caption = false, has_font = false;
    std::uint32_t style = 0;
    // The options may come in any order. A repeated one overwrites the earlier value.
    while (!p.accept_begin()) {
        const Token& t_option = c.peek();
        if (c.accept_keyword("STYLE")) {
            style = p.parse_dword("a style");
            has_style = true;
        } else if (c.accept_keyword("CAPTION")) {
            t.caption = c.expect_string("the caption").text;
            has_caption = true;
        } else if (c.accept_keyword("FONT")) {
            t.point_size = p.parse_word("the point size");
            p.expect_comma("the face name");
            t.face_name = c.expect_string("the face name").text;
            has_font = true;
        } else if (c.accept_keyword("CLASS")) {
            t.class_name = c.expect_string("the class name").text;
        } else if (c.accept_keyword("MENU")) {
            // A menu is referred to by name or by number; the two types mark this with opposite
            // flags, hence the negation.
            resfmt::Id menu = p.parse_name("the menu name");
            t.menu.is_ordinal = !menu.is_string;
            t.menu.ordinal = menu.number;
            t.menu.name = menu.text;
        } else if (t_option.is_keyword("EXSTYLE")) {
            fail_at(t_option, "extended styles are not supported in Windows 3.1 dialogs");
        } else {
            c.unexpected("BEGIN or a dialog statement (STYLE, CAPTION, FONT, CLASS, MENU)");
        }
    }

    while (!p.accept_end()) {
        const Token& keyword = c.peek();
        if (!keyword.is(TokenKind::Identifier)) c.unexpected("a control statement or END");
        // The table is searched before the keyword is consumed, so an unknown statement is
        // reported at its own token.
        const ControlStatement* kind = find_control_statement(keyword.text);
        if (!kind) fail_at(keyword, "unknown control statement '" + keyword.text + "'");
        // Tested before the control is added, so a dialog may reach the limit, and the control
        // after that fails.
        if (t.items.size() == resfmt::kMaxDialogItems)
            fail_at(keyword, "a dialog holds at most 255 controls");
        // parse_control expects the cursor on the first operand, so the keyword is skipped here.
        c.next();
        t.items.push_back(parse_control(p, *kind));
    }

    // Without a STYLE statement a dialog gets the default style, with a
    // title bar when it has a caption; an explicit STYLE is kept as written.
    t.style = has_style ? style : styles::kDefaultDialog | (has_caption ? styles::kCaption : 0);
    // Set for an explicit STYLE too: this bit tells Windows that a point size and a face name are
    // present in the template.
    if (has_font) t.style |= resfmt::kDsSetFont;
    p.resources().add(resfmt::Id::of(resfmt::kTypeDialog), name, resfmt::encode_dialog(t), where);
}

}  // namespace vtl::rc
