#include "platform/backend/sdl/UiCanvasSource.hpp"

#include "platform/render/ArtMap.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/World.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectMask.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace plat::sdl {

// Every command is built in place in the list: GCC 12 warns falsely (-Wmaybe-uninitialized,
// about another alternative's members) when a command is moved into the variant through a
// temporary.
void UiCanvasSource::collect(World& world, DrawList& out) {
  if (world.findObjectOfType<Canvas>() == nullptr) return;
  const ArtMap* artMap = ArtLibrary::get().active();
  std::optional<Rect> clipped;  // the clip rectangle in force
  for (Graphic* g : Canvas::graphicsInOrder()) {
    RectTransform* rt = g ? g->rectTransform() : nullptr;
    if (!rt) continue;
    std::optional<Rect> clip = RectMask::clipOf(g->gameObject());
    if (clip != clipped) {
      // An empty clip draws nothing; a clip command of zero size would lift the clip instead.
      if (clip && (clip->w <= 0 || clip->h <= 0)) continue;
      out.cmds.emplace_back(std::in_place_type<ClipCmd>, ClipCmd{clip ? *clip : Rect{}});
      clipped = clip;
    }
    Rect r = rt->screenRect();
    Color color = g->drawColor();
    if (color.a <= 0) continue;
    if (auto* img = dynamic_cast<Image*>(g)) {
      ImageCmd c;
      c.rect = r;
      c.sprite = img->sprite;
      c.color = color;
      if (artMap) {
        std::string_view shown = c.sprite;
        artPoseFor(*artMap, img->gameObject(), shown, c.color, c.pose, out);
        if (shown.data() != c.sprite.data()) c.sprite = std::string(shown);
      }
      if (img->imageType == ImageType::Filled) {
        c.polygon = img->fillPolygon();
        if (c.polygon.size() < 3) continue;  // filled to nothing
      }
      out.cmds.emplace_back(std::in_place_type<ImageCmd>, std::move(c));
    } else if (auto* text = dynamic_cast<Text*>(g)) {
      Canvas* canvas = g->canvas();
      TextCmd c;
      c.rect = r;
      c.fontSize = float(text->fittedFontSize()) * (canvas ? canvas->scaleFactor() : 1.0f);
      c.align = TextAlign(int(text->alignment));
      c.wrap = text->wrap;
      float groupAlpha = CanvasGroup::alphaOf(g->gameObject());
      bool firstLine = true;
      for (const auto& line : text->lines()) {
        if (!firstLine) c.runs.push_back({"\n", color});
        firstLine = false;
        for (const TextRun& run : line)
          c.runs.push_back(
              {run.text, Color(run.color.r, run.color.g, run.color.b, run.color.a * groupAlpha)});
      }
      if (!c.runs.empty()) out.cmds.emplace_back(std::in_place_type<TextCmd>, std::move(c));
    }
  }
  if (clipped) out.cmds.emplace_back(std::in_place_type<ClipCmd>);
}

}  // namespace plat::sdl
