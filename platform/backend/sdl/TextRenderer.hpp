#pragma once
// Lays out and rasterises texts with SDL2_ttf. The main font covers every language the game
// ships (Latin, Hangul, kana and CJK ideographs); a fallback font fills in any glyph the main
// font lacks, character by character.
#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <vector>

#include "platform/backend/sdl/DrawList.hpp"

namespace plat::sdl {

class TextRenderer {
 public:
  static constexpr const char* kNotoCjk = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
  static constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

  // Either path may be empty or missing; with neither font, texts are not drawn (and logged once).
  explicit TextRenderer(std::string mainFont = kNotoCjk, std::string fallbackFont = kDejaVu);
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  bool usable() const { return !mainPath_.empty() || !fallbackPath_.empty(); }

  // The text as an ARGB8888 surface (caller frees), lines aligned horizontally by `align`;
  // null for an empty text. `wrapWidth` > 0 breaks lines at that many pixels.
  SDL_Surface* rasterize(const std::vector<TextSpan>& runs, int sizePx, TextAlign align,
                         float wrapWidth) const;
  // The size `rasterize` would give.
  void measure(const std::vector<TextSpan>& runs, int sizePx, float wrapWidth, int& w,
               int& h) const;

  // Whether the main font (or else the fallback) has a glyph for the code point.
  bool hasGlyph(uint32_t codepoint) const;

 private:
  struct Glyph {
    uint32_t cp;
    int font;  // 0 main, 1 fallback
    int run;
  };
  struct Segment {
    std::string utf8;
    int font;
    int run;
    int width = 0;
  };
  struct Line {
    std::vector<Segment> segments;
    int width = 0;
  };
  TTF_Font* font(int which, int sizePx) const;
  std::vector<Line> layout(const std::vector<TextSpan>& runs, int sizePx, float wrapWidth) const;
  int lineHeight(int sizePx) const;

  std::string mainPath_, fallbackPath_;
  mutable std::map<int, TTF_Font*> main_, fallback_;
  bool ownsTtf_ = false;
};

// Decodes UTF-8 (malformed bytes read as U+FFFD).
std::vector<uint32_t> decodeUtf8(const std::string& s);
void appendUtf8(std::string& out, uint32_t cp);

}  // namespace plat::sdl
