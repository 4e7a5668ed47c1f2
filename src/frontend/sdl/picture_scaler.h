#pragma once
// Draws the 640x400 picture, with an overlay over it, into a rectangle of the output: by nearest
// neighbour where the rectangle is a whole multiple of the picture, else enlarged by whole
// multiples first and smoothed only for the rest, so that every source row keeps one height.
#include <SDL.h>

class PictureScaler {
  public:
    PictureScaler() = default;
    ~PictureScaler();
    PictureScaler(const PictureScaler&) = delete;
    PictureScaler& operator=(const PictureScaler&) = delete;

    // `overlay` may be null; `sharp`: by nearest neighbour whatever the size.
    void draw(SDL_Renderer* renderer, SDL_Texture* frame, SDL_Texture* overlay, const SDL_Rect& dst,
              bool sharp = false);

  private:
    // The whole-multiple picture, made again when the multiples change; null without targets.
    SDL_Texture* step_texture(SDL_Renderer* renderer, int w, int h);

    SDL_Texture* step_ = nullptr;
    int step_w_ = 0, step_h_ = 0;
};
