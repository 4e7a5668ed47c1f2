#pragma once
// The X display's whole screen as the player sees it, looked at through a connection of its
// own (so that it never meets the window's).
#include <cstdint>
#include <memory>
#include <string>

class XScreen {
  public:
    XScreen();
    ~XScreen();
    XScreen(const XScreen&) = delete;
    XScreen& operator=(const XScreen&) = delete;

    // Whether `text` shows anywhere on the screen in `ink` (0xRRGGBB), in the window's own
    // letters at their size in the picture (scale 1).
    bool shows(const std::string& text, uint32_t ink) const;
    // Where it shows first (its top left on the screen).
    bool find(const std::string& text, uint32_t ink, int& x, int& y) const;
    // Waits until it does, up to a hang guard.
    bool waits_for(const std::string& text, uint32_t ink) const;

  private:
    struct Connection;
    std::unique_ptr<Connection> x_;
};
