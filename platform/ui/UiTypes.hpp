#pragma once
// Makes sure every UI component class is registered for scene files, also in programs whose
// code names none of them (a static library only links what is referred to).
namespace plat {

class UiTypes {
 public:
  // Returns how many classes it made sure of.
  static int registerAll();
};

}  // namespace plat
