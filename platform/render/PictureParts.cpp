#include "platform/render/PictureParts.hpp"

#include <algorithm>
#include <cmath>

namespace plat {

std::vector<PicturePart> nineSlice(Rect box, int w, int h, std::array<int, 4> border,
                                    float scale) {
  std::vector<PicturePart> out;
  if (w <= 0 || h <= 0 || box.w <= 0 || box.h <= 0 || !(scale > 0)) return out;
  // Picture borders, never more than the picture itself.
  float l = float(std::clamp(border[0], 0, w)), r = float(std::clamp(border[2], 0, w));
  float t = float(std::clamp(border[1], 0, h)), b = float(std::clamp(border[3], 0, h));
  if (l + r > float(w)) r = float(w) - l;
  if (t + b > float(h)) b = float(h) - t;
  // Drawn borders, shrunk together where the box is too small for them.
  float dl = l * scale, dr = r * scale, dt = t * scale, db = b * scale;
  if (dl + dr > box.w) {
    const float k = box.w / (dl + dr);
    dl *= k;
    dr *= k;
  }
  if (dt + db > box.h) {
    const float k = box.h / (dt + db);
    dt *= k;
    db *= k;
  }
  // Columns left to right, rows top to bottom: drawn edges and picture edges.
  const float xs[4] = {box.x, box.x + dl, box.x + box.w - dr, box.x + box.w};
  const float ys[4] = {box.y + box.h, box.y + box.h - dt, box.y + db, box.y};
  const float us[4] = {0, l / float(w), 1 - r / float(w), 1};
  const float vs[4] = {0, t / float(h), 1 - b / float(h), 1};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      const float x0 = xs[col], x1 = xs[col + 1], y1 = ys[row], y0 = ys[row + 1];
      if (x1 - x0 <= 1e-4f || y1 - y0 <= 1e-4f) continue;
      if (us[col + 1] - us[col] <= 0 || vs[row + 1] - vs[row] <= 0) continue;
      out.push_back({{x0, y0, x1 - x0, y1 - y0},
                     {us[col], vs[row], us[col + 1] - us[col], vs[row + 1] - vs[row]},
                     row == 1 && col == 1});
    }
  return out;
}

std::vector<PicturePart> tiles(Rect box, float w, float h, bool hex, Vec2 origin) {
  std::vector<PicturePart> out;
  if (!(w > 0) || !(h > 0) || box.w <= 0 || box.h <= 0) return out;
  origin = {std::clamp(origin.x, -w, 0.0f), std::clamp(origin.y, -h, 0.0f)};
  const float stepX = hex ? w * 0.75f : w;
  const float x0 = box.x + origin.x, y0 = box.y + origin.y;
  const int cols = int(std::ceil((box.w - origin.x) / stepX)) + 1;
  // Odd hexagonal columns start half a picture lower, so the box's bottom is covered too.
  const int rows = int(std::ceil((box.h - origin.y) / h)) + (hex ? 1 : 0);
  if (double(cols) * double(rows) > 100000) return out;  // a box far too big for the picture
  const float right = box.x + box.w, top = box.y + box.h;
  for (int c = 0; c < cols; ++c) {
    const float tx = x0 + float(c) * stepX;
    if (tx >= right) break;
    const float shift = hex && (c % 2 == 1) ? -h * 0.5f : 0;
    for (int r = 0; r < rows; ++r) {
      const float ty = y0 + shift + float(r) * h;
      const float cx0 = std::max(tx, box.x), cx1 = std::min(tx + w, right);
      const float cy0 = std::max(ty, box.y), cy1 = std::min(ty + h, top);
      if (cx1 - cx0 <= 1e-4f || cy1 - cy0 <= 1e-4f) continue;
      out.push_back({{cx0, cy0, cx1 - cx0, cy1 - cy0},
                     {(cx0 - tx) / w, (ty + h - cy1) / h, (cx1 - cx0) / w, (cy1 - cy0) / h}});
    }
  }
  return out;
}

}  // namespace plat
