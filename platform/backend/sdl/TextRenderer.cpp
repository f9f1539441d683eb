/*
 * Turns coloured runs of UTF-8 text into one ARGB surface, choosing between two fonts for each
 * code point. The shared work is in layout, which decodes the runs, assigns fonts, breaks lines
 * and groups glyphs into segments of one font and one run. From its result measure takes only the
 * size, while rasterize also draws the segments. Fonts are opened on first use at a pixel size and
 * stay cached until the destructor closes them.
 */
#include "platform/backend/sdl/TextRenderer.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "platform/core/Log.hpp"
#include "platform/ui/LineBreak.hpp"

namespace plat::sdl {

// A malformed sequence gives one U+FFFD and skips a single byte, so decoding resumes at the very
// next one: the cut-off pair E2 82 yields two U+FFFD, and a valid character after a bad byte
// survives.
std::vector<uint32_t> decodeUtf8(const std::string& s) {
  std::vector<uint32_t> out;
  size_t i = 0, n = s.size();
  while (i < n) {
    unsigned char c = (unsigned char)s[i];
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + size_t(len) > n) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    bool ok = true;
    // Each continuation byte adds six bits: E2 82 AC starts as 0x02, becomes 0x82, then 0x20AC.
    for (int k = 1; k < len; ++k) {
      unsigned char d = (unsigned char)s[i + size_t(k)];
      if ((d >> 6) != 2) ok = false;
      cp = (cp << 6) | (d & 0x3F);
    }
    if (!ok) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += size_t(len);
  }
  return out;
}

void appendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += char(cp);
  } else if (cp < 0x800) {
    out += char(0xC0 | (cp >> 6));
    out += char(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += char(0xE0 | (cp >> 12));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  } else {
    out += char(0xF0 | (cp >> 18));
    out += char(0x80 | ((cp >> 12) & 0x3F));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  }
}

namespace {
std::string existing(const std::string& path) {
  if (path.empty()) return {};
  std::error_code ec;
  if (std::filesystem::is_regular_file(path, ec)) return path;
  log::warn("font not found: " + path);
  return {};
}

}  // namespace

TextRenderer::TextRenderer(std::string mainFont, std::string fallbackFont)
    : mainPath_(existing(mainFont)), fallbackPath_(existing(fallbackFont)) {
  // The font library counts its users: each renderer starts it and stops it once.
  if (TTF_Init() != 0) {
    log::error(std::string("text: font library failed to start: ") + TTF_GetError());
    // With both paths empty, usable() is false and font() opens nothing, so later calls stay away
    // from the library that failed to start.
    mainPath_.clear();
    fallbackPath_.clear();
    return;
  }
  ownsTtf_ = true;
  if (!usable()) log::error("text: no font found, texts will not be drawn");
}

TextRenderer::~TextRenderer() {
  // Fonts must close before TTF_Quit shuts the library down; null entries are sizes that failed to
  // open.
  for (auto& [s, f] : main_)
    if (f) TTF_CloseFont(f);
  for (auto& [s, f] : fallback_)
    if (f) TTF_CloseFont(f);
  if (ownsTtf_) TTF_Quit();
}

TTF_Font* TextRenderer::font(int which, int sizePx) const {
  auto& table = which == 0 ? main_ : fallback_;
  auto it = table.find(sizePx);
  if (it != table.end()) return it->second;
  const std::string& path = which == 0 ? mainPath_ : fallbackPath_;
  TTF_Font* f = nullptr;
  if (!path.empty()) {
    f = TTF_OpenFontIndex(path.c_str(), sizePx, 0);
    if (!f) log::warn("text: cannot open " + path + ": " + TTF_GetError());
  }
  // Failures are stored too, as null, so a font that cannot be opened at a size is tried, and
  // warned about, once.
  table[sizePx] = f;
  return f;
}

bool TextRenderer::hasGlyph(uint32_t cp) const {
  for (int which = 0; which < 2; ++which)
    if (TTF_Font* f = font(which, 16); f && TTF_GlyphIsProvided32(f, cp)) return true;
  return false;
}

// Takes the taller of both fonts even if a text uses just one, so the row pitch does not depend on
// which glyphs occur. With no font open, the pixel size stands in.
int TextRenderer::lineHeight(int sizePx) const {
  int h = 0;
  for (int which = 0; which < 2; ++which)
    if (TTF_Font* f = font(which, sizePx)) h = std::max(h, TTF_FontLineSkip(f));
  return h > 0 ? h : sizePx;
}

std::vector<TextRenderer::Line> TextRenderer::layout(const std::vector<TextSpan>& runs, int sizePx,
                                                     float wrapWidth) const {
  TTF_Font* fonts[2] = {font(0, sizePx), font(1, sizePx)};
  // When the main font did not open, the fallback takes its role and there is no second choice.
  int primary = fonts[0] ? 0 : 1;
  // Code points with the font that draws each: the main font when it has the glyph, else the
  // fallback when that has it, else the main font's missing-glyph box.
  std::vector<std::vector<Glyph>> lines(1);
  for (int r = 0; r < int(runs.size()); ++r) {
    for (uint32_t cp : decodeUtf8(runs[size_t(r)].text)) {
      if (cp == '\n') {
        lines.emplace_back();
        continue;
      }
      // Dropped, so that \r\n breaks the line once.
      if (cp == '\r') continue;
      int f = primary;
      if (fonts[primary] && !TTF_GlyphIsProvided32(fonts[primary], cp) && fonts[1 - primary] &&
          TTF_GlyphIsProvided32(fonts[1 - primary], cp))
        f = 1 - primary;
      lines.back().push_back({cp, f, r});
    }
  }
  if (wrapWidth > 0) {
    // Broken by the game's one rule, on the glyphs' advances.
    std::vector<std::vector<Glyph>> wrapped;
    for (auto& line : lines) {
      std::vector<uint32_t> cps;
      std::vector<float> advances;
      for (const Glyph& g : line) {
        int adv = 0;
        if (TTF_Font* f = fonts[g.font])
          TTF_GlyphMetrics32(f, g.cp, nullptr, nullptr, nullptr, nullptr, &adv);
        cps.push_back(g.cp);
        advances.push_back(float(adv));
      }
      for (const LineSpan& span : breakLines(cps, advances, wrapWidth))
        wrapped.emplace_back(line.begin() + std::ptrdiff_t(span.begin),
                             line.begin() + std::ptrdiff_t(span.end));
    }
    lines = std::move(wrapped);
  }
  std::vector<Line> out;
  for (const auto& glyphs : lines) {
    Line line;
    for (const Glyph& g : glyphs) {
      // A segment ends where the font or the run changes: if only the fallback has c, a single run
      // abc gives the segments ab and c.
      if (line.segments.empty() || line.segments.back().font != g.font ||
          line.segments.back().run != g.run)
        line.segments.push_back({{}, g.font, g.run});
      appendUtf8(line.segments.back().utf8, g.cp);
    }
    for (Segment& s : line.segments) {
      int w = 0, h = 0;
      // Measured as a whole string, so kerning counts, whereas the line breaking above worked on
      // single advances.
      if (TTF_Font* f = fonts[s.font]) TTF_SizeUTF8(f, s.utf8.c_str(), &w, &h);
      s.width = w;
      line.width += w;
    }
    out.push_back(std::move(line));
  }
  return out;
}

void TextRenderer::measure(const std::vector<TextSpan>& runs, int sizePx, float wrapWidth, int& w,
                           int& h) const {
  auto lines = layout(runs, sizePx, wrapWidth);
  w = 0;
  for (const Line& l : lines) w = std::max(w, l.width);
  h = int(lines.size()) * lineHeight(sizePx);
}

SDL_Surface* TextRenderer::rasterize(const std::vector<TextSpan>& runs, int sizePx, TextAlign align,
                                     float wrapWidth) const {
  if (!usable() || sizePx <= 0) return nullptr;
  auto lines = layout(runs, sizePx, wrapWidth);
  int w = 0;
  for (const Line& l : lines) w = std::max(w, l.width);
  int lh = lineHeight(sizePx);
  int h = int(lines.size()) * lh;
  // An empty text can have a line's height but no width; either being zero leaves nothing to draw.
  if (w <= 0 || h <= 0) return nullptr;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) return nullptr;
  SDL_FillRect(out, nullptr, 0);
  int column = int(align) % 3;  // 0 left, 1 centre, 2 right
  TTF_Font* fonts[2] = {font(0, sizePx), font(1, sizePx)};
  for (size_t i = 0; i < lines.size(); ++i) {
    const Line& line = lines[i];
    // The slack is taken against the widest line: in a 100-pixel surface, a 60-pixel line starts
    // at 0, 20 or 40.
    int x = column == 0 ? 0 : column == 1 ? (w - line.width) / 2 : w - line.width;
    for (const Segment& s : line.segments) {
      TTF_Font* f = fonts[s.font];
      if (!f || s.utf8.empty()) continue;
      const Color& c = runs[size_t(s.run)].color;
      SDL_Color col{Uint8(std::lround(clamp01(c.r) * 255)), Uint8(std::lround(clamp01(c.g) * 255)),
                    Uint8(std::lround(clamp01(c.b) * 255)), Uint8(std::lround(clamp01(c.a) * 255))};
      SDL_Surface* seg = TTF_RenderUTF8_Blended(f, s.utf8.c_str(), col);
      if (!seg) continue;
      // Lines of mixed fonts share one baseline.
      int ascentShift = 0;
      // The maximum covers both fonts even when the line uses one: with ascents 20 and 16,
      // segments in the second font move down 4 pixels.
      int maxAscent = 0;
      for (TTF_Font* any : fonts)
        if (any) maxAscent = std::max(maxAscent, TTF_FontAscent(any));
      ascentShift = maxAscent - TTF_FontAscent(f);
      // Copies the pixels with their alpha. Blended onto the transparent surface instead,
      // half-transparent white would darken to grey.
      SDL_SetSurfaceBlendMode(seg, SDL_BLENDMODE_NONE);
      SDL_Rect dst{x, int(i) * lh + ascentShift, seg->w, seg->h};
      SDL_BlitSurface(seg, nullptr, out, &dst);
      SDL_FreeSurface(seg);
      x += s.width;
    }
  }
  return out;
}

}  // namespace plat::sdl
