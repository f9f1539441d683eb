#pragma once
// The designers' check of the art mapping: every sprite name the scenes, prefabs (their sprite
// fields and sprite tables) and the sprite catalog of an assets folder use, and every sound name
// of the sound catalog, with the ones the mapping (art/art.json) does not resolve to a file of
// the installed art set, and the pictures two heroes share.
#include <functional>
#include <string>
#include <vector>

namespace plat {

struct ArtLintResult {
  bool installed = false;        // the art set is in its folder
  std::string root;              // where it was looked for ("" when the mapping names none)
  std::string notInstalledBecause;  // why it is not there, when it is not
  std::vector<std::string> errors;   // problems of the mapping file itself
  std::vector<std::string> sprites;  // every sprite name used, sorted
  std::vector<std::string> sounds;   // every sound name used, sorted
  std::vector<std::string> missing;  // "sprite NAME: why" / "sound NAME: why"
  // Used sprite names the mapping keeps as coded shapes on purpose (bars, shadows, ranges...).
  std::vector<std::string> coded;
  // Pictures two heroes share in one of the heroes' lists (their figures at every skin, their
  // portraits, skill icons, weapons, missiles and skills): "LIST: heroes A and B both show FILE".
  std::vector<std::string> shared;
  // What would make a player take one hero's skins for each other or for another hero: two
  // skins ("p1" ... "p6") standing in the same picture, standing heights more than 15 % apart,
  // a portrait ("hero/N") of no figure the hero wears. Each names the hero and the skin.
  std::vector<std::string> skinFaults;
};

class ArtMap;

// The rows of a picture file of the mapping that show something (top row, one past the bottom
// row), for the standing heights; nothing known: {0, 0}.
struct PictureRows {
  float top = 0, bottom = 0;
  float height = 0;  // of the whole picture
};
using PictureMeasure = std::function<PictureRows(const ArtMap&, const std::string& file)>;

// Without a measure the standing heights are not compared (the pictures are not decoded).
ArtLintResult lintArt(const std::string& assetsDir, const PictureMeasure& measure = {});

}  // namespace plat
