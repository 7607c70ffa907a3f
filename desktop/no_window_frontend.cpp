// Built without SDL2: no window can be opened.
#include "frontend.h"

namespace vtl::desktop {

std::unique_ptr<FrontEnd> open_window_frontend(int, int, const std::string&, std::string& why_not) {
    why_not = "the program was built without SDL2";
    return nullptr;
}

}  // namespace vtl::desktop
