#pragma once
// Text in the world, drawn through the MeshRenderer of its object (added when missing). With
// `richText` on, colour, bold, italic and size tags split the text into runs (RichText); lines
// break at '\n'. A line is `characterSize` world units tall at scale 1 and `fontSize` 0; a
// font size scales that (fontSize / 10). Characters are 0.55 of a line high wide (a monospace
// stand-in until the desktop measures its font).
#include <string>
#include <vector>

#include "platform/render/RichText.hpp"
#include "platform/scene/Component.hpp"

namespace plat {

// The largest font size a scene may give a text: a few times the screen's height is already
// off it, and laying out a larger text costs seconds and gigabytes.
inline constexpr int kMaxFontSize = 1000;
// The font's pixel size a world text is drawn at, per pixel of its line height (a line is about
// 1.4 of its font's pixel sizes tall: ascent, descent and gap of the fonts the game uses).
inline constexpr float kTextMeshFontPerLine = 0.72f;

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};
enum class TextAlignment { Left, Center, Right };

class TextMesh : public Component {
  PLAT_COMPONENT(TextMesh)
 public:
  std::string text;
  Color color;
  float characterSize = 0.25f;
  int fontSize = 0;
  float lineSpacing = 1;
  TextAnchor anchor = TextAnchor::MiddleCenter;
  TextAlignment alignment = TextAlignment::Center;
  bool richText = true;
  // For the text-fit check only, as a UI text's: what code may put here ("'-99999'").
  std::vector<std::string> fitKeys;

  static void describe(Describe<TextMesh>& d);

  // The text in runs of one style (one run of `color` when rich text is off).
  std::vector<TextRun> runs() const;
  // The lines of plain text (tags removed).
  std::vector<std::string> lines() const;
  float lineHeight() const;
  // The local box the text covers, placed by its anchor.
  Rect localBounds() const;

  void awake() override;
  void onDestroy() override;

 private:
  // The box last worked out, and what it was worked out from.
  struct BoundsFor {
    std::string text;
    bool richText = false;
    float characterSize = 0, lineSpacing = 0;
    int fontSize = 0;
    TextAnchor anchor = TextAnchor::MiddleCenter;
    Rect box;
    bool valid = false;
  };
  mutable BoundsFor bounds_;
};

}  // namespace plat
