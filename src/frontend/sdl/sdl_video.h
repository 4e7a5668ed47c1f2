#pragma once
// The window: the composed frame scaled by nearest neighbour and letterboxed.
#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "frontend/common/frame_inputs.h"
#include "frontend/common/options.h"
#include "frontend/sdl/present_log.h"
#include "platform/machine/machine.h"

class SdlVideo {
  public:
    SdlVideo() = default;
    ~SdlVideo();
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;

    bool open(const Options& options, std::string& error);
    // Composes, uploads and presents the machine's frame when it may have changed, or `force`.
    void show(Machine& m, bool force);
    void toggle_fullscreen();
    // The pause sign over the picture, from the next present on.
    void set_paused(bool paused) { paused_ = paused; }
    void set_title(const std::string& title);
    SDL_Window* window() const { return window_; }

  private:
    void present();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    Aspect aspect_ = Aspect::SQUARE;
    bool paused_ = false;
    FrameInputs inputs_;
    std::vector<uint32_t> frame_, previous_;
    PresentLog present_log_;
};
