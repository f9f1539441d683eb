#pragma once
// A sprite (by catalog name) tinted by a colour, drawn whole or filled part way: horizontally,
// vertically or radially (about the centre, an edge's middle or a corner).
#include <string>
#include <vector>

#include "platform/ui/Graphic.hpp"

namespace plat {

enum class ImageType { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

class Image : public Graphic {
  PLAT_COMPONENT(Image)
 public:
  std::string sprite;
  ImageType imageType = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial90: the corner 0 lower left,
  // 1 upper left, 2 upper right, 3 lower right. Radial180/360: 0 bottom, 1 left, 2 top, 3 right.
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;

  float fillAmount() const { return clamp01(fill_); }
  void setFillAmount(float f) { fill_ = clamp01(f); }
  // The visible part of the image as a polygon in the unit square (0,0)-(1,1); the whole square
  // unless the image is filled.
  std::vector<Vec2> fillPolygon() const;

  static void describe(Describe<Image>& d);

 private:
  float fill_ = 1;
};

}  // namespace plat
