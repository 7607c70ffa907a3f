// Built without SDL2: no window can be opened.
#include "frontend.h"

namespace vtl::desktop {

bool display_available(std::string& why_not) {
    why_not = "the program was built without SDL2";
    return false;
}

std::unique_ptr<FrontEnd> open_window_frontend(int, int, int, const std::string&, std::string& why_not) {
    display_available(why_not);
    return nullptr;
}

}  // namespace vtl::desktop
