#pragma once
// A UI text: font size, alignment, colour, line breaks ("\n") and rich-text colour tags
// ("<color=#ff0000>12</color>"; <b>, <i> and <size=N> are accepted and dropped). The font is a
// name; the fallback list that covers the five languages comes from assets/project.json
// ("uiFonts"). Drawing is the backend's. Lines break at the rectangle's width only with `wrap`;
// with `bestFit` the text shrinks from `fontSize` down to `minFontSize` until it fits the
// rectangle (see TextFit.hpp).
#include <string>
#include <vector>

#include "platform/render/TextMesh.hpp"  // TextAnchor and TextRun, shared with world texts
#include "platform/ui/Graphic.hpp"

namespace plat {

class Text : public Graphic {
  PLAT_COMPONENT(Text)
 public:
  std::string text;
  std::string font;  // empty: the first of the fallback list
  int fontSize = 32;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool richText = true;
  float lineSpacing = 1;
  bool wrap = false;
  bool bestFit = false;
  int minFontSize = 10;
  // For the text-fit check only: the text keys code may put here when no localizer names the
  // key ("Hero*": every key that is "Hero" and a number), or the pieces code puts a text
  // together from, joined by " + " ("StageTip_* + '  ' + StageTip_AutoStart + ' 9'").
  std::vector<std::string> fitKeys;

  // Texts of one group (a column of captions, a row of buttons) are drawn at one size: the
  // smallest any of them that is shown needs with `bestFit`. Empty: the text fits on its own.
  std::string fitGroup;

  // The size the text is drawn at: `fontSize`, or with `bestFit` what fits its rectangle under
  // the installed text measure (`fontSize` when none is installed), or its group's size.
  int fittedFontSize() const;
  // The size this text alone fits at, whatever its group.
  int ownFittedFontSize() const;

  void onEnable() override;
  void onDisable() override;

  // The text split into lines of coloured runs (tags applied when rich text is on).
  std::vector<std::vector<TextRun>> lines() const;
  // The text without its tags.
  std::string plainText() const;
  // The fonts to try, in order: this text's font, then the fallback list.
  std::vector<std::string> fonts() const;

  // The fallback list of this run of the game (read once from assets/project.json).
  static const std::vector<std::string>& fontFallback();
  static std::vector<std::vector<TextRun>> parse(const std::string& text, Color base,
                                                 bool rich = true);

  static void describe(Describe<Text>& d);

 private:
  struct FitMemo {
    const void* measure = nullptr;
    std::string text;
    int fontSize = 0, minFontSize = 0;
    bool wrap = false;
    Vec2 box;
    float scale = 1;
    int fitted = 0;
  };
  mutable FitMemo fit_;
};

}  // namespace plat
