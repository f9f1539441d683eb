#pragma once
// Without the art set (or with `--art placeholder`) every sprite name is drawn as a coloured
// shape with a short label, made here by code. The look of each name comes from the sprite catalog (SpriteCatalog, read from
// assets/sprites/catalog.json); a name missing from it still gets a stable shape, colour and
// label of its own, so that different unknown names never look alike.
#include <map>
#include <string>

#include "platform/backend/sdl/DrawList.hpp"

namespace plat::sdl {

class TextRenderer;

enum class Shape { Box, RoundBox, Circle, Triangle, Diamond, Arrow, Star, Hexagon };

struct SpriteLook {
  Shape shape = Shape::Box;
  Color color;
  std::string label;
  int width = 64, height = 64;  // pixels of the made image
};

class PlaceholderArt {
 public:
  explicit PlaceholderArt(const TextRenderer* text) : text_(text) {}

  // A look set here wins over the catalog's.
  void setLook(const std::string& name, const SpriteLook& look);

  // The look set here, else the catalog's, else one derived from the name.
  SpriteLook look(const std::string& name) const;
  static SpriteLook derived(const std::string& name);
  // The image of a name, made on first use.
  const PixelImage& image(std::string_view name);

  static PixelImage draw(const SpriteLook& look, const TextRenderer* text);

 private:
  const TextRenderer* text_;
  std::map<std::string, SpriteLook, std::less<>> looks_;
  std::map<std::string, PixelImage, std::less<>> images_;
};

}  // namespace plat::sdl
