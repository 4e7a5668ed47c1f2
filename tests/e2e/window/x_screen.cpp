/*
 * Looks for text on the X root window by drawing the same letters with OverlayImage and comparing
 * pixels. waits_for repeats shows, which calls find, and each find takes a new picture of the
 * whole screen, so only the connection lasts between calls. Without a display find gives false,
 * and waits_for then runs to its guard before it fails.
 */
#include "x_screen.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <thread>
#include <vector>

#include "frontend/sdl/overlay_image.h"

namespace {
constexpr auto GUARD = std::chrono::seconds(60);
}

struct XScreen::Connection {
    Display* display = XOpenDisplay(nullptr);
    ~Connection() {
        if (display) XCloseDisplay(display);
    }
};

XScreen::XScreen() : x_(std::make_unique<Connection>()) {}
// Defined here because unique_ptr needs the complete Connection to delete it, and the header only
// declares it.
XScreen::~XScreen() = default;

bool XScreen::find(const std::string& text, uint32_t ink, int& at_x, int& at_y) const {
    Display* d = x_->display;
    if (!d) return false;
    const Window root = DefaultRootWindow(d);
    XWindowAttributes a;
    XGetWindowAttributes(d, root, &a);
    XImage* image = XGetImage(d, root, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
    if (!image) return false;
    OverlayImage shape;
    const int w = shape.text(0, 0, text, OVERLAY_INK);
    // the letters' box: ink where the letters are (looked at first), none elsewhere
    std::vector<std::pair<int, int>> inked, bare;
    for (int dy = 0; dy < 16; ++dy) {
        for (int dx = 0; dx < w; ++dx)
            (shape.argb[static_cast<size_t>(dy) * OverlayImage::W + dx] ? inked : bare)
                .emplace_back(dx, dy);
    }
    const auto here = [&](int x, int y) {
        for (const auto& [dx, dy] : inked) {
            if ((XGetPixel(image, x + dx, y + dy) & 0xFFFFFF) != ink) return false;
        }
        // Without this check a solid block in the ink colour would match any text.
        for (const auto& [dx, dy] : bare) {
            if ((XGetPixel(image, x + dx, y + dy) & 0xFFFFFF) == ink) return false;
        }
        return true;
    };
    bool found = false;
    // Goes row by row, so the topmost match wins, then the leftmost. The bounds keep each pixel
    // read inside the image, and at_x and at_y stay untouched when nothing matches.
    for (int y = 0; y + 16 <= a.height && !found; ++y) {
        for (int x = 0; x + w <= a.width && !found; ++x) {
            found = here(x, y);
            if (found) at_x = x, at_y = y;
        }
    }
    XDestroyImage(image);
    return found;
}

bool XScreen::shows(const std::string& text, uint32_t ink) const {
    int x, y;
    return find(text, ink, x, y);
}

bool XScreen::waits_for(const std::string& text, uint32_t ink) const {
    const auto until = std::chrono::steady_clock::now() + GUARD;
    while (!shows(text, ink)) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}
