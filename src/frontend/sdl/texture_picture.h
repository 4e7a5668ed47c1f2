#pragma once
// The picture through an accelerated SDL renderer: the changed rectangles uploaded to a
// 640x400 streaming texture, which the renderer scales (nearest neighbour) and letterboxes.
#include "frontend/common/options.h"
#include "frontend/sdl/window_picture.h"

class TexturePicture : public WindowPicture {
  public:
    TexturePicture() = default;
    ~TexturePicture() override;
    TexturePicture(const TexturePicture&) = delete;
    TexturePicture& operator=(const TexturePicture&) = delete;

    bool open(SDL_Window* window, Aspect aspect, std::string& error);
    void show(const uint32_t* frame, const std::vector<FrameRect>& changed, bool whole,
              const PictureOverlay& overlay) override;

  private:
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    Aspect aspect_ = Aspect::SQUARE;
};
