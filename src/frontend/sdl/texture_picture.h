#pragma once
// The picture through an accelerated SDL renderer: the changed rectangles uploaded to a
// 640x400 streaming texture, which PictureScaler draws with the overlay over it, letterboxed.
#include <memory>

#include "frontend/common/options.h"
#include "frontend/sdl/picture_scaler.h"
#include "frontend/sdl/window_picture.h"

class TexturePicture : public WindowPicture {
  public:
    TexturePicture() = default;
    ~TexturePicture() override;
    TexturePicture(const TexturePicture&) = delete;
    TexturePicture& operator=(const TexturePicture&) = delete;

    bool open(SDL_Window* window, Aspect aspect, std::string& error);
    void show(const uint32_t* frame, const std::vector<FrameRect>& changed, bool whole) override;
    void set_overlay(const OverlayImage* overlay) override;

  private:
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    SDL_Texture* overlay_ = nullptr;
    bool overlay_shown_ = false;
    // Its texture goes before the renderer that made it.
    std::unique_ptr<PictureScaler> scaler_ = std::make_unique<PictureScaler>();
    Aspect aspect_ = Aspect::SQUARE;
};
