// The machine's screen in a window of the host's desktop, at the largest
// whole-number scale that fits the display, with the machine's own mouse
// cursor drawn over it.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "frontend.h"
#include "platform/host.h"
#include "sdl_keymap.h"
#include "session.h"

namespace vtl::desktop {
namespace {

// Owns the SDL window, renderer and texture, and SDL's running state too. Sizes are in the
// machine's pixels; the window is scale_ times as large. The main loop calls take_input, show and
// wait in turn, and events go through handle() from both the first and the last.
class Window : public FrontEnd {
public:
    Window(SDL_Window* window, SDL_Renderer* renderer, SDL_Texture* texture, int width, int height, int scale,
           std::string folder)
        : window_(window), renderer_(renderer), texture_(texture), width_(width), height_(height), scale_(scale),
          folder_(std::move(folder)), composed_(static_cast<size_t>(width) * static_cast<size_t>(height)) {}
    ~Window() override {
        // Released in the reverse order of creation, with SDL itself last.
        SDL_DestroyTexture(texture_);
        SDL_DestroyRenderer(renderer_);
        SDL_DestroyWindow(window_);
        SDL_Quit();
    }
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    bool shows_window() const override { return true; }

    EndRequest take_input() override {
        EndRequest signal = take_signal_request();
        if (signal != EndRequest::None) return signal;
        if (closed_) {  // closed while waiting
            closed_ = false;
            return EndRequest::EndSession;
        }
        SDL_Event e;
        // An event that ends the session stops the loop; those behind it stay queued for the next
        // call.
        while (SDL_PollEvent(&e))
            if (!handle(e)) return EndRequest::EndSession;
        return EndRequest::None;
    }

    void wait(int ms) override {
        SDL_Event e;
        // The event that ends the sleep is already off SDL's queue, so it must be handled here or
        // be lost. With no result to return, a close is left in closed_ for take_input.
        if (SDL_WaitEventTimeout(&e, ms) && !handle(e)) closed_ = true;
    }

    // Draws only when the frame's serial, the cursor's position or its masks have changed, so an
    // idle machine costs little although the loop calls this each time round.
    void show() override {
        int w = 0, h = 0;
        const std::uint32_t* fb = host::framebuffer(w, h);
        host::CursorImage cursor;
        bool has_cursor = host::cursor_image(cursor);
        POINT at{};
        GetCursorPos(&at);
        std::uint64_t serial = host::frame_serial();
        bool same_cursor = has_cursor == had_cursor_ && at.x == cursor_at_.x && at.y == cursor_at_.y &&
                           cursor.xor_mask == last_cursor_.xor_mask && cursor.and_mask == last_cursor_.and_mask;
        if (!fb || (serial == shown_serial_ && same_cursor)) return;
        shown_serial_ = serial;
        had_cursor_ = has_cursor;
        cursor_at_ = at;
        last_cursor_ = cursor;
        // The cursor goes onto a copy, so the machine's own picture stays untouched and the
        // cursor's last place is wiped by the next copy.
        std::copy(fb, fb + composed_.size(), composed_.begin());
        if (has_cursor) draw_cursor(cursor, at);
        // The last argument is the length of a row in bytes, at 4 bytes a pixel: 2560 for a screen
        // 640 wide.
        SDL_UpdateTexture(texture_, nullptr, composed_.data(), width_ * 4);
        SDL_RenderClear(renderer_);
        // No rectangles means the whole texture over the whole window, which is what enlarges the
        // picture.
        SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
        SDL_RenderPresent(renderer_);
    }

private:
    // False only when the window is to close.
    bool handle(const SDL_Event& e) {
        switch (e.type) {
            case SDL_QUIT:
                closed_ = true;
                return false;
            case SDL_MOUSEMOTION:
                // Window pixels become machine pixels: at scale 2, both 640 and 641 give 320.
                host::input_mouse_move(e.motion.x / scale_, e.motion.y / scale_);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                // The machine's buttons are 0 left, 1 right and 2 middle; others give -1 and are
                // dropped.
                int button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1
                             : e.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
                if (button >= 0)
                    host::input_mouse_button(button, e.type == SDL_MOUSEBUTTONDOWN, e.button.x / scale_, e.button.y / scale_);
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                // Print Screen belongs to this program, so neither its press nor its release
                // reaches the machine. Repeats are passed over, and holding it down saves one
                // picture.
                if (e.key.keysym.scancode == SDL_SCANCODE_PRINTSCREEN) {
                    if (e.type == SDL_KEYDOWN && !e.key.repeat) {
                        std::string file = screenshot_into(folder_);
                        std::printf("%s\n", file.empty() ? "Screenshot failed." : ("Screenshot: " + file).c_str());
                        std::fflush(stdout);
                    }
                    break;
                }
                // Keys without a virtual key give 0 and are ignored. Repeated presses of a held
                // key are passed on.
                if (WORD vk = virtual_key_for_scancode(e.key.keysym.scancode)) host::input_key(vk, e.type == SDL_KEYDOWN);
                break;
            }
            case SDL_WINDOWEVENT:
                // The window's contents need drawing again although the machine's screen may not
                // have changed; a serial of all ones makes the next show() draw.
                if (e.window.event == SDL_WINDOWEVENT_EXPOSED) shown_serial_ = ~std::uint64_t{0};
                break;
        }
        return true;
    }

    // Screen pixel p under cursor pixel i becomes (p & and[i]) ^ xor[i].
    void draw_cursor(const host::CursorImage& c, POINT at) {
        for (int y = 0; y < c.height; ++y) {
            // The hot spot, not the corner, lies at the cursor's position: with the cursor at 10
            // and a hot spot of 3, the image starts at 7. Parts beyond the screen's edges are
            // skipped, which also keeps the index into composed_ in range.
            int sy = at.y - c.hot_y + y;
            if (sy < 0 || sy >= height_) continue;
            for (int x = 0; x < c.width; ++x) {
                int sx = at.x - c.hot_x + x;
                if (sx < 0 || sx >= width_) continue;
                size_t i = static_cast<size_t>(y * c.width + x);
                std::uint32_t& p = composed_[static_cast<size_t>(sy) * static_cast<size_t>(width_) + static_cast<size_t>(sx)];
                // An and-mask of 0 puts the xor colour in place of the pixel; all ones with a xor
                // of 0 leaves it as it is, and with a xor of all ones inverts it. The last mask
                // clears the unused top byte.
                p = ((p & c.and_mask[i]) ^ c.xor_mask[i]) & 0xFFFFFF;
            }
        }
    }

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    SDL_Texture* texture_;
    int width_, height_, scale_;
    std::string folder_;
    std::vector<std::uint32_t> composed_;
    // All ones stands for no frame shown yet, so that the first one is drawn.
    std::uint64_t shown_serial_ = ~std::uint64_t{0};
    bool had_cursor_ = false;
    POINT cursor_at_{-1, -1};
    host::CursorImage last_cursor_;
    bool closed_ = false;
};

// The largest whole-number scale at which the screen fits the display's
// usable area (at least 1).
int scale_to_fit(int width, int height) {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
    // Room for the window's own frame and title.
    int sx = (usable.w - 16) / width, sy = (usable.h - 48) / height;
    // A display smaller than the screen gives 0 or less, which is raised to 1.
    return std::max(1, std::min(sx, sy));
}

}  // namespace

bool display_available(std::string& why_not) {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as not set.
    if ((x11 && *x11) || (wayland && *wayland)) return true;
    why_not = "neither DISPLAY nor WAYLAND_DISPLAY is set";
    return false;
}

// On failure returns null with the reason in why_not, and undoes what it had set up, so that the
// caller can go on headless.
std::unique_ptr<FrontEnd> open_window_frontend(int width, int height, int scale, const std::string& folder,
                                               std::string& why_not) {
    if (!display_available(why_not)) return nullptr;
    // Ctrl+C and SIGTERM are the program's own (catch_signals), not a
    // window's close.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        why_not = SDL_GetError();
        return nullptr;
    }
    // Drivers that open no window anyone sees do not count as a display.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || !std::strcmp(driver, "offscreen") || !std::strcmp(driver, "dummy")) {
        why_not = std::string("the only video driver is \"") + (driver ? driver : "none") + "\", which shows nothing";
        SDL_Quit();
        return nullptr;
    }
    // Has to come after SDL_Init, since the display's size is asked of SDL.
    if (scale <= 0) scale = scale_to_fit(width, height);
    SDL_Window* window = SDL_CreateWindow("Vantrel - Windows 3.1", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          width * scale, height * scale, 0);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    SDL_Texture* texture = renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                                        width, height)
                                    : nullptr;
    // Each step above passes on a null from the one before, so this one test covers all three.
    if (!texture) {
        // Read before the clean-up, whose own SDL calls could replace the message.
        why_not = SDL_GetError();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
        return nullptr;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    // The host's cursor is hidden because show() draws the machine's own.
    SDL_ShowCursor(SDL_DISABLE);
    return std::make_unique<Window>(window, renderer, texture, width, height, scale, folder);
}

}  // namespace vtl::desktop
