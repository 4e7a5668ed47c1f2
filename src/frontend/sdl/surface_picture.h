#pragma once
// The picture through the window surface, with no GL at all (on X11 a shared-memory image):
// vorn scales the changed rectangles itself and updates only those in the window. An overlay
// is blended into the frame before it is scaled.
#include "frontend/common/options.h"
#include "frontend/sdl/picture_scale.h"
#include "frontend/sdl/picture_smooth.h"
#include "frontend/sdl/window_picture.h"

class SurfacePicture : public WindowPicture {
  public:
    SurfacePicture() = default;
    ~SurfacePicture() override;
    SurfacePicture(const SurfacePicture&) = delete;
    SurfacePicture& operator=(const SurfacePicture&) = delete;

    bool open(SDL_Window* window, Aspect aspect, std::string& error);
    void show(const uint32_t* frame, const std::vector<FrameRect>& changed, bool whole) override;
    void set_overlay(const OverlayImage* overlay) override;

  private:
    // Follows the window surface when SDL made a new one (a resize); true when it did.
    bool follow_surface();
    // Scales the rectangles into the canvas and puts them on the window surface.
    void draw(const uint32_t* frame, const std::vector<FrameRect>& changed);
    // The frame with the overlay over it, brought up to date in `rect`.
    const uint32_t* blend(const uint32_t* frame, const FrameRect& rect);
    void release();

    SDL_Window* window_ = nullptr;
    Aspect aspect_ = Aspect::SQUARE;
    SDL_Surface* surface_ = nullptr;  // the window's, owned by SDL
    int surface_w_ = 0, surface_h_ = 0;
    // Where the picture is scaled: the window surface itself when it holds 0x00RRGGBB pixels,
    // otherwise a surface of that layout blitted over (SDL converts).
    SDL_Surface* canvas_ = nullptr;
    SDL_Surface* own_canvas_ = nullptr;
    // Whole multiples by nearest neighbour; any other size (4:3) smoothed for the rest.
    bool smooth_ = false;
    PictureScale scale_;
    PictureSmooth smooth_scale_;
    std::vector<uint32_t> overlay_, blended_;  // empty without an overlay
    std::vector<SDL_Rect> rects_;
};
