// The launcher's texts and message boxes.
#include "launcher.h"

namespace vtl::launcher {

// Holds the one state and loads texts into its single buffer, so each load overwrites the text
// returned before.
Launcher& launcher() {
    static Launcher state;
    return state;
}

const char* load_text(UINT id) {
    Launcher& l = launcher();
    // A failed load must not leave the previous text.
    if (LoadString(l.instance, id, l.text, sizeof l.text) <= 0) l.text[0] = '\0';
    return l.text;
}

int show_message(HWND owner, UINT text_id, UINT style) {
    return MessageBox(owner, load_text(text_id), kTitle, style);
}

}  // namespace vtl::launcher
