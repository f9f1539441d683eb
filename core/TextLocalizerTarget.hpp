#pragma once
// What a TextLocalizer writes its text into: a text component on the same object implements it.
#include <string>

class TextLocalizerTarget {
 public:
  virtual ~TextLocalizerTarget() = default;
  virtual void setLocalizedText(const std::string& text) = 0;
};
