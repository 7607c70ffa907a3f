// The button control: push and default push buttons, check boxes (plain,
// automatic, three-state), radio buttons, group boxes, user buttons and
// owner-drawn buttons.
#include "gdi/gdi_internal.h"
#include "user/controls/control_util.h"
#include "user/controls/controls.h"
#include "user/dialog_internal.h"

namespace vtl::platform::controls {
namespace {

// These bits sit above the check value of 0 to 2 in the result of BM_GETSTATE.
constexpr WORD kPushedState = 0x0004;
constexpr WORD kFocusState = 0x0008;
constexpr int kBoxSize = 13;
constexpr int kBoxGap = 4;

struct Button : ControlBase {
    // 0 is clear, 1 checked and 2 the third, gray state, which set_check lets through for
    // three-state styles alone.
    WORD check = 0;
    // Differs from tracking: while the mouse is held but has moved off the button, tracking stays
    // true and pushed is false.
    bool pushed = false;
    bool focused = false;
    bool tracking = false;  // the mouse or the space bar holds the button
};

StateTable<Button>& buttons() {
    static StateTable<Button> t;
    return t;
}

enum class Kind { Push, DefPush, Check, Radio, Group, User, OwnerDraw };

// The low four bits are one number, not flags, so they are compared as a whole: 0x50010003 gives
// 3, BS_AUTOCHECKBOX.
UINT type_of(DWORD style) { return style & 0x0F; }

Kind kind_of(DWORD style) {
    switch (type_of(style)) {
        case BS_DEFPUSHBUTTON: return Kind::DefPush;
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX:
        case BS_3STATE:
        case BS_AUTO3STATE: return Kind::Check;
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON: return Kind::Radio;
        case BS_GROUPBOX: return Kind::Group;
        case BS_USERBUTTON: return Kind::User;
        case BS_OWNERDRAW: return Kind::OwnerDraw;
        // BS_PUSHBUTTON ends up here, along with type numbers that have no case of their own.
        default: return Kind::Push;
    }
}

bool three_state(DWORD style) { return type_of(style) == BS_3STATE || type_of(style) == BS_AUTO3STATE; }

void draw_owner(HWND h, const Button& b, HDC dc, UINT action) {
    RECT r;
    GetClientRect(h, &r);
    UINT state = (b.pushed ? ODS_SELECTED : 0) | (b.focused ? ODS_FOCUS : 0) |
                 ((style_of(h) & WS_DISABLED) ? ODS_DISABLED : 0);
    // Lives on the stack, which is enough because SendMessage returns after the parent has drawn;
    // the parent must not keep the pointer.
    DRAWITEMSTRUCT dis{ODT_BUTTON, control_id(h), 0, action, state, h, dc, r, 0};
    SendMessage(notify_target(h), WM_DRAWITEM, control_id(h), reinterpret_cast<LPARAM>(&dis));
}

void draw_mark(HDC dc, const RECT& box, Kind kind, WORD check) {
    if (kind == Kind::Radio) {
        // A round button, with a dot when checked.
        HGDIOBJ old = SelectObject(dc, GetStockObject(WHITE_BRUSH));
        Ellipse(dc, box.left, box.top, box.right, box.bottom);
        if (check) {
            // The return value is dropped because old already holds the brush to put back.
            SelectObject(dc, GetStockObject(BLACK_BRUSH));
            // The inset of 3 on either side leaves a dot 7 pixels wide in a box of 13.
            Ellipse(dc, box.left + 3, box.top + 3, box.right - 3, box.bottom - 3);
        }
        SelectObject(dc, old);
        return;
    }
    HGDIOBJ old = SelectObject(dc, GetStockObject(WHITE_BRUSH));
    Rectangle(dc, box.left, box.top, box.right, box.bottom);
    SelectObject(dc, old);
    if (check == 2) {
        // The inset of 2 keeps the outline visible and leaves a gray square of 9 pixels in a box
        // of 13.
        RECT inner = box;
        InflateRect(&inner, -2, -2);
        FillRect(dc, &inner, sys_color_brush(COLOR_BTNSHADOW));
    } else if (check == 1) {
        MoveTo(dc, box.left, box.top);
        // LineTo leaves out its end point, so the lines aim one pixel past the corner. In a box
        // from 0 to 13 they cover 0,0 to 12,12 and 12,0 to 0,12.
        LineTo(dc, box.right, box.bottom);
        MoveTo(dc, box.right - 1, box.top);
        LineTo(dc, box.left - 1, box.bottom);
    }
}

void fill(HDC dc, int left, int top, int right, int bottom, int color) {
    RECT r{left, top, right, bottom};
    FillRect(dc, &r, sys_color_brush(color));
}

// A push button in the Windows 3.1 look: a black frame (two pixels for the
// default button) around a face lit from the top left; pressed, the face
// lies in the shadow.
void draw_push_frame(HDC dc, const RECT& r, bool is_default, bool pushed) {
    FillRect(dc, &r, sys_color_brush(COLOR_BTNFACE));
    RECT frame = r;
    FrameRect(dc, &frame, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    if (is_default) {
        // frame itself shrinks, so the face computed from it below starts 2 pixels in for the
        // default button and 1 pixel in for others.
        InflateRect(&frame, -1, -1);
        FrameRect(dc, &frame, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    }
    RECT in = frame;
    InflateRect(&in, -1, -1);
    if (pushed) {
        fill(dc, in.left, in.top, in.right, in.top + 1, COLOR_BTNSHADOW);
        fill(dc, in.left, in.top, in.left + 1, in.bottom, COLOR_BTNSHADOW);
        return;
    }
    fill(dc, in.left, in.top, in.right - 1, in.top + 1, COLOR_BTNHIGHLIGHT);
    fill(dc, in.left, in.top, in.left + 1, in.bottom - 1, COLOR_BTNHIGHLIGHT);
    // Drawn after the highlight so that the shadow wins where they overlap. With a face from 0 to
    // 20, the top highlight covers columns 0 to 18 and the right shadow then takes 18 and 19.
    fill(dc, in.left, in.bottom - 2, in.right, in.bottom, COLOR_BTNSHADOW);
    fill(dc, in.right - 2, in.top, in.right, in.bottom, COLOR_BTNSHADOW);
}

void draw_standard(HWND h, const Button& b, HDC dc) {
    RECT r;
    GetClientRect(h, &r);
    DWORD style = style_of(h);
    Kind kind = kind_of(style);
    HBRUSH brush = control_brush(h, dc, CTLCOLOR_BTN);
    // Set after control_brush, so that gray wins over a text color chosen while the brush was
    // obtained.
    if (style & WS_DISABLED) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    SetBkMode(dc, TRANSPARENT);
    std::string text = stored_text(h);
    switch (kind) {
        case Kind::Push:
        case Kind::DefPush: {
            draw_push_frame(dc, r, kind == Kind::DefPush, b.pushed);
            RECT t = r;
            // The caption moves down and right by a pixel, so the button seems to sink.
            if (b.pushed) OffsetRect(&t, 1, 1);
            DrawText(dc, text.c_str(), -1, &t, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
            if (b.focused) {
                RECT f = r;
                InflateRect(&f, -4, -4);
                DrawFocusRect(dc, &f);
            }
            break;
        }
        case Kind::Check:
        case Kind::Radio: {
            FillRect(dc, &r, brush);
            bool left_text = (style & BS_LEFTTEXT) != 0;
            // Centers the box: in a client area 20 high, (20 - 13) / 2 puts its top at 3 and its
            // bottom at 16.
            int top = (r.bottom - r.top - kBoxSize) / 2;
            RECT box{left_text ? r.right - kBoxSize : r.left, top, 0, top + kBoxSize};
            box.right = box.left + kBoxSize;
            draw_mark(dc, box, kind, b.check);
            // The whole box is inverted while held, mark included, so the press shows before the
            // check value changes.
            if (b.pushed) InvertRect(dc, &box);
            RECT t = r;
            if (left_text) t.right = box.left - kBoxGap;
            else t.left = box.right + kBoxGap;
            DrawText(dc, text.c_str(), -1, &t, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
            if (b.focused) DrawFocusRect(dc, &t);
            break;
        }
        case Kind::Group: {
            TEXTMETRIC tm;
            GetTextMetrics(dc, &tm);
            RECT frame = r;
            // The top line runs through the middle of the caption: with text 16 high it lies 8
            // pixels down.
            frame.top += tm.tmHeight / 2;
            FrameRect(dc, &frame, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
            RECT t{r.left + tm.tmAveCharWidth, r.top, r.right, r.top + tm.tmHeight};
            // The opaque background wipes out the piece of the frame behind the caption.
            SetBkMode(dc, OPAQUE);
            DrawText(dc, text.c_str(), -1, &t, DT_LEFT | DT_TOP | DT_SINGLELINE);
            break;
        }
        // The parent paints these, and both callers branch off before they get here.
        case Kind::User:
        case Kind::OwnerDraw:
            break;
    }
}

// Draws the button now (what changed, for owner-drawn ones).
void redraw(HWND h, const Button& b, UINT action = ODA_DRAWENTIRE) {
    if (!can_draw(h)) return;
    Kind kind = kind_of(style_of(h));
    if (kind == Kind::User) {
        notify_parent(h, BN_PAINT);
        return;
    }
    with_dc(h, b.font, [&](HDC dc) {
        if (kind == Kind::OwnerDraw) draw_owner(h, b, dc, action);
        else draw_standard(h, b, dc);
    });
}

void set_pushed(HWND h, Button& b, bool pushed) {
    // Mouse moves call this repeatedly, so an unchanged state must neither redraw nor notify the
    // parent again.
    if (b.pushed == pushed) return;
    // Stored before the drawing or the notification, both of which may read the new state.
    b.pushed = pushed;
    if (kind_of(style_of(h)) == Kind::User) notify_parent(h, pushed ? BN_HILITE : BN_UNHILITE);
    else redraw(h, b, ODA_SELECT);
}

void stop_tracking(HWND h, Button& b) {
    if (!b.tracking) return;
    // Cleared before the capture is released, so that a message arriving from that call finds
    // nothing left to stop.
    b.tracking = false;
    if (GetCapture() == h) ReleaseCapture();
    set_pushed(h, b, false);
}

void set_check(HWND h, Button& b, WPARAM value) {
    DWORD style = style_of(h);
    Kind kind = kind_of(style);
    if (kind != Kind::Check && kind != Kind::Radio) return;
    // Values above 2 count as checked, and 2 itself becomes 1 unless the style has three states: 5
    // gives 1, and 2 on a plain check box gives 1.
    WORD v = static_cast<WORD>(value > 2 ? 1 : value);
    if (v == 2 && !three_state(style)) v = 1;
    if (b.check == v) return;
    b.check = v;
    redraw(h, b);
}

LRESULT dialog_code(DWORD style) {
    switch (kind_of(style)) {
        case Kind::Push: return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
        case Kind::DefPush: return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
        case Kind::Radio: return DLGC_BUTTON | DLGC_RADIOBUTTON;
        case Kind::Group: return DLGC_STATIC;
        default: return DLGC_BUTTON;
    }
}

// Returns false for messages it leaves to DefWindowProc, which includes those for group boxes.
bool mouse_message(HWND h, Button& b, UINT msg, LPARAM lParam) {
    Kind kind = kind_of(style_of(h));
    if (kind == Kind::Group) return false;
    switch (msg) {
        case WM_LBUTTONDBLCLK:
            // These kinds report the double click itself. For push buttons and check boxes it is a
            // second press, so two quick clicks on an automatic check box toggle it twice.
            if (kind == Kind::Radio || kind == Kind::User || kind == Kind::OwnerDraw) {
                notify_parent(h, BN_DOUBLECLICKED);
                return true;
            }
            [[fallthrough]];
        case WM_LBUTTONDOWN:
            if (GetFocus() != h) SetFocus(h);
            // SetFocus sends messages whose handlers may destroy the button, so this is tested
            // before the mouse is captured.
            if (b.dead) return true;
            b.tracking = true;
            SetCapture(h);
            set_pushed(h, b, true);
            return true;
        case WM_MOUSEMOVE:
            if (b.tracking && GetCapture() == h) {
                RECT r;
                GetClientRect(h, &r);
                // With the capture, moves outside the window arrive too: the button springs up
                // when the mouse leaves and goes down again when it returns.
                set_pushed(h, b, PtInRect(&r, MAKEPOINT(lParam)) != 0);
            }
            return true;
        case WM_LBUTTONUP:
            if (b.tracking) {
                // Read first, because stop_tracking clears it. A release outside the button finds
                // false here and is no click.
                bool was_pushed = b.pushed;
                stop_tracking(h, b);
                if (was_pushed) click_button(h);
            }
            return true;
    }
    return false;
}

LRESULT CALLBACK button_proc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    // The state exists from WM_NCCREATE to WM_NCDESTROY; messages outside that span go to
    // DefWindowProc.
    if (msg == WM_NCCREATE) buttons().create(h);
    auto state = buttons().get(h);
    if (!state) return DefWindowProc(h, msg, wParam, lParam);
    Button& b = *state;
    LRESULT result = 0;
    if (handle_font_message(h, b, msg, wParam, lParam, result)) return result;
    switch (msg) {
        case WM_NCDESTROY:
            buttons().destroy(h);
            break;
        case WM_NCHITTEST:
            // Lets the mouse through to the controls that the group box surrounds.
            if (kind_of(style_of(h)) == Kind::Group) return HTTRANSPARENT;
            break;
        case WM_GETDLGCODE:
            return dialog_code(style_of(h));
        case BM_GETCHECK:
            return b.check;
        case BM_SETCHECK:
            set_check(h, b, wParam);
            return 0;
        case BM_GETSTATE:
            // A checked button that is pushed and has the focus gives 1 + 4 + 8 = 13.
            return b.check | (b.pushed ? kPushedState : 0) | (b.focused ? kFocusState : 0);
        case BM_SETSTATE:
            set_pushed(h, b, wParam != 0);
            return 0;
        case BM_SETSTYLE:
            // The upper word, with WS_VISIBLE, WS_DISABLED and the like, is kept; the button type
            // comes from wParam.
            if (Window* w = find_window(h)) w->style = (w->style & 0xFFFF0000u) | wParam;
            if (LOWORD(lParam)) redraw(h, b);
            return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_LBUTTONUP:
        case WM_MOUSEMOVE:
            if (mouse_message(h, b, msg, lParam)) return 0;
            break;
        case WM_KEYDOWN:
            // Testing tracking keeps the key's repeats, and a space during a mouse press, from
            // starting a second press.
            if (wParam == VK_SPACE && !b.tracking && kind_of(style_of(h)) != Kind::Group) {
                b.tracking = true;
                SetCapture(h);
                set_pushed(h, b, true);
                return 0;
            }
            break;
        case WM_KEYUP:
            if (wParam == VK_SPACE && b.tracking) {
                bool was_pushed = b.pushed;
                stop_tracking(h, b);
                if (was_pushed) click_button(h);
                return 0;
            }
            break;
        case WM_CANCELMODE:
            stop_tracking(h, b);
            return 0;
        case WM_SETFOCUS:
            b.focused = true;
            redraw(h, b, ODA_FOCUS);
            return 0;
        case WM_KILLFOCUS:
            b.focused = false;
            // Losing the focus drops a press in progress without a click. The parent may be
            // notified on the way, so dead is tested before drawing.
            stop_tracking(h, b);
            if (!b.dead) redraw(h, b, ODA_FOCUS);
            return 0;
        case WM_ENABLE:
            // A user button being enabled takes the other branch, where redraw sends BN_PAINT.
            if (!wParam && kind_of(style_of(h)) == Kind::User) notify_parent(h, BN_DISABLE);
            else redraw(h, b);
            return 0;
        case WM_SETTEXT:
            // The text must be stored first, as redraw reads it back from the window.
            DefWindowProc(h, msg, wParam, lParam);
            redraw(h, b);
            return TRUE;
        case WM_ERASEBKGND:
            // Claims the erasing as done; push buttons, check boxes and radio buttons fill their
            // whole area when they are drawn.
            return TRUE;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(h, &ps);
            Kind kind = kind_of(style_of(h));
            // BeginPaint supplies the DC here and not with_dc, so the control's font is selected
            // and put back by hand.
            HGDIOBJ old = b.font ? SelectObject(dc, b.font) : 0;
            if (kind == Kind::OwnerDraw) draw_owner(h, b, dc, ODA_DRAWENTIRE);
            else if (kind == Kind::User) notify_parent(h, BN_PAINT);
            else draw_standard(h, b, dc);
            if (old) SelectObject(dc, old);
            EndPaint(h, &ps);
            return 0;
        }
    }
    return DefWindowProc(h, msg, wParam, lParam);
}

}  // namespace

// Completes a click from the mouse or the space bar. Automatic kinds change their check before
// BN_CLICKED goes out, so the parent reads the new value; the other kinds leave the check to the
// parent.
void click_button(HWND h) {
    auto state = buttons().get(h);
    if (!state) return;
    DWORD style = style_of(h);
    switch (type_of(style)) {
        case BS_AUTOCHECKBOX:
            SendMessage(h, BM_SETCHECK, state->check ? 0 : 1, 0);
            break;
        case BS_AUTO3STATE:
            // Goes 0, 1, 2 and back to 0.
            SendMessage(h, BM_SETCHECK, (state->check + 1) % 3, 0);
            break;
        case BS_AUTORADIOBUTTON:
            SendMessage(h, BM_SETCHECK, 1, 0);
            // The same low style bits mean other things in other control classes, so the dialog
            // code is asked too before a neighbor is cleared.
            for (HWND other : control_group_of(h))
                if (other != h && type_of(style_of(other)) == BS_AUTORADIOBUTTON &&
                    SendMessage(other, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON)
                    SendMessage(other, BM_SETCHECK, 0, 0);
            break;
    }
    // The messages above may have destroyed the button, and then no click is reported.
    if (!state->dead) notify_parent(h, BN_CLICKED);
}

void register_button_class() {
    // Without CS_DBLCLKS no WM_LBUTTONDBLCLK would arrive, and BN_DOUBLECLICKED would not be sent.
    register_control_class("button", button_proc, CS_DBLCLKS | CS_PARENTDC);
}

}  // namespace vtl::platform::controls
