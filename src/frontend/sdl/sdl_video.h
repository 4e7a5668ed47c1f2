#pragma once
// The window: the composed frame scaled (see PictureScaler) and letterboxed, with the
// window's own overlay over it.
#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "frontend/common/frame_inputs.h"
#include "frontend/common/options.h"
#include "frontend/sdl/overlay_image.h"
#include "frontend/sdl/picture_scaler.h"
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
    // Lays `overlay` over the picture from the next present on; null takes it away.
    void set_overlay(const OverlayImage* overlay);
    void set_title(const std::string& title);
    SDL_Window* window() const { return window_; }

  private:
    void present();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    SDL_Texture* overlay_ = nullptr;
    bool overlay_shown_ = false;
    PictureScaler scaler_;
    Aspect aspect_ = Aspect::SQUARE;
    FrameInputs inputs_;
    std::vector<uint32_t> frame_, previous_;
    PresentLog present_log_;
};
