/*
 * Renders text with SDL_ttf into a texture and draws that texture as a box. Setters only store a
 * value and mark it dirty; the work happens in render, which width, height and draw call first, so
 * several changes in a row cost one rendering. Pixels are made at renderScale times the content
 * size and the box is scaled back, so the scale changes sharpness and hardly the size.
 */
#include "platform/display/text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>

#include "platform/display/font.h"
#include "platform/render/draw_context.h"

namespace qm {

namespace {

// Maps 0..1 to 0..255 with rounding, so 0.5 becomes 128; values outside the range are clamped
// first.
Uint8 ch(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

SDL_Surface* renderLines(TTF_Font* font, const std::string& text, SDL_Color c, int wrapPx) {
  // SDL_ttf cannot render an empty string; an empty text is an empty surface of one line.
  if (text.empty()) return SDL_CreateRGBSurfaceWithFormat(0, 1, TTF_FontHeight(font), 32, SDL_PIXELFORMAT_ARGB8888);
  return TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), c, wrapPx);
}

}  // namespace

double Text::renderScale = 1;

TextAlign textAlignFromName(const std::string& name) {
  if (name == "center" || name == "centre") return TextAlign::Center;
  if (name == "right") return TextAlign::Right;
  return TextAlign::Left;
}

std::shared_ptr<Text> Text::create(TextOptions options) {
  return std::make_shared<Text>(std::move(options));
}

// The size is known only once the text has been rendered.
double Text::width() const {
  render();
  return w_;
}

double Text::height() const {
  render();
  return h_;
}

void Text::setText(const std::string& text) {
  if (text == opt_.text) return;
  opt_.text = text;
  dirty_ = true;
}
void Text::setFontSize(double size) {
  if (size != opt_.fontSize) { opt_.fontSize = size; dirty_ = true; }
}
void Text::setWrapWidth(double width) {
  if (width != opt_.width) { opt_.width = width; dirty_ = true; }
}
void Text::setAlign(TextAlign align) {
  if (align != opt_.align) { opt_.align = align; dirty_ = true; }
}
void Text::setTextColor(Color c) {
  if (!(c == opt_.color)) { opt_.color = c; dirty_ = true; }
}
void Text::setEmbossed(bool on) {
  if (on != opt_.embossed) { opt_.embossed = on; dirty_ = true; }
}

void Text::render() const {
  if (!dirty_) return;
  // Cleared before anything can fail, so a missing font is not tried again on each call, only
  // after a setter changes something. Until then the size stays 0 x 0 and nothing is drawn.
  dirty_ = false;
  texture_.reset();
  w_ = h_ = 0;
  // renderScale is read only here; changing it does not by itself mark existing text dirty.
  double k = renderScale > 0 ? renderScale : 1;
  TTF_Font* font = openFont(opt_.font, static_cast<int>(std::lround(opt_.fontSize * k)));
  if (!font) return;
  TTF_SetFontWrappedAlign(font, opt_.align == TextAlign::Center  ? TTF_WRAPPED_ALIGN_CENTER
                                : opt_.align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                 : TTF_WRAPPED_ALIGN_LEFT);
  // Wrap width in pixels. The minimum of 1 keeps a tiny positive width from being cut to 0, which
  // means no wrapping.
  int wrap = opt_.width > 0 ? std::max(1, static_cast<int>(opt_.width * k)) : 0;
  // Rendered opaque: the colour's alpha is applied as a tint in draw, and using it here too would
  // count it twice.
  SDL_Color col{ch(opt_.color.r), ch(opt_.color.g), ch(opt_.color.b), 255};
  SDL_Surface* main = renderLines(font, opt_.text, col, wrap);
  if (!main) return;
  SDL_Surface* out = main;
  if (opt_.embossed) {
    // Light copy below, dark copy above, the text itself between them.
    int off = std::max(1, static_cast<int>(std::lround(k)));
    SDL_Surface* light = renderLines(font, opt_.text, {255, 255, 255, 255}, wrap);
    SDL_Surface* dark = renderLines(font, opt_.text, {0, 0, 0, 255}, wrap);
    // Taller by an offset above and one below. At k = 2 the dark copy starts at row 0, the text at
    // 2 and the light copy at 4.
    out = SDL_CreateRGBSurfaceWithFormat(0, main->w, main->h + 2 * off, 32, SDL_PIXELFORMAT_ARGB8888);
    if (out && light && dark) {
      // Blending lets the lower layers show through the transparent parts of the later ones; the
      // text goes last to lie on top.
      SDL_SetSurfaceBlendMode(light, SDL_BLENDMODE_BLEND);
      SDL_SetSurfaceBlendMode(dark, SDL_BLENDMODE_BLEND);
      SDL_SetSurfaceBlendMode(main, SDL_BLENDMODE_BLEND);
      SDL_SetSurfaceAlphaMod(light, 150);
      SDL_SetSurfaceAlphaMod(dark, 150);
      SDL_Rect r{0, 2 * off, main->w, main->h};
      SDL_BlitSurface(light, nullptr, out, &r);
      r.y = 0;
      SDL_BlitSurface(dark, nullptr, out, &r);
      r.y = off;
      SDL_BlitSurface(main, nullptr, out, &r);
    }
    if (light) SDL_FreeSurface(light);
    if (dark) SDL_FreeSurface(dark);
    SDL_FreeSurface(main);
    if (!out) return;
  }
  // Back to content units: 96 pixels at k = 2 are 48 units wide.
  scale_ = 1 / k;
  w_ = out->w * scale_;
  h_ = out->h * scale_;
  // The texture takes over the surface and frees it in its destructor, so out is not freed here.
  texture_ = std::make_shared<Texture>(out, "text");
}

void Text::draw(DrawContext& dc, const Affine& world, double alpha) const {
  render();
  if (!texture_) return;
  dc.drawTexture(*texture_, 0, 0, texture_->width(), texture_->height(), -anchorX * w_,
                 -anchorY * h_, w_, h_, world, {1, 1, 1, opt_.color.a}, alpha, blendMode);
}

}  // namespace qm
