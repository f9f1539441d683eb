// Lines break where each language breaks them: Korean and Latin at spaces (inside a word only
// when it alone is wider than the line), Japanese and Chinese between characters, with closing
// punctuation never starting a line and no last line of one or two characters where an earlier
// break leaves it longer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/LineBreak.hpp"

using namespace plat;

namespace {

std::string utf8(const std::u32string& s) {
  std::string out;
  for (char32_t c : s) {
    if (c < 0x80) {
      out += char(c);
    } else if (c < 0x800) {
      out += char(0xC0 | (c >> 6));
      out += char(0x80 | (c & 0x3F));
    } else {
      out += char(0xE0 | (c >> 12));
      out += char(0x80 | ((c >> 6) & 0x3F));
      out += char(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// Latin letters and spaces one unit wide, East Asian characters two.
std::vector<std::string> broken(const std::u32string& text, float width) {
  std::vector<uint32_t> cps(text.begin(), text.end());
  std::vector<float> advances;
  for (char32_t c : text) advances.push_back(c >= 0x1100 ? 2.0f : 1.0f);
  std::vector<std::string> out;
  for (const LineSpan& l : breakLines(cps, advances, width))
    out.push_back(utf8(text.substr(l.begin, l.end - l.begin)));
  return out;
}

TEST(LineBreak, EachLanguageBreaksWhereItsReadersExpect) {
  struct Case {
    const char* what;
    std::u32string text;
    float width;
    std::vector<std::string> lines;
  } cases[] = {
      {"Korean breaks at spaces, never inside a word that fits", U"적을 10% 확률로 얼립니다.", 12,
       {"적을 10%", "확률로", "얼립니다."}},
      {"Korean keeps a word whole where a break inside it would fill the line",
       U"박쥐는 빠르게 날아옵니다", 10, {"박쥐는", "빠르게", "날아옵니다"}},
      {"a Korean word wider than the line breaks inside", U"가나다라마바사", 6,
       {"가나다", "라마바", "사"}},
      {"Korean fits on one line", U"웨이브 시작", 20, {"웨이브 시작"}},
      {"Japanese: a last line of two characters and a full stop takes one more",
       U"敵を凍らせます。", 14, {"敵を凍ら", "せます。"}},
      {"Japanese: a last line of three characters and a full stop stays", U"氷の魔法を放ちました。",
       14, {"氷の魔法を放ち", "ました。"}},
      {"Japanese: closing punctuation takes the character before along", U"体力が回復、攻撃", 10,
       {"体力が回", "復、攻撃"}},
      {"Japanese: an opening bracket never ends a line; the line before a short last one keeps three", U"名前は「勇者」です", 8,
       {"名前は", "「勇者」", "です"}},
      {"Chinese breaks between characters", U"对敌人造成伤害。", 8, {"对敌人造", "成伤害。"}},
      {"Chinese: comma and a short last line", U"攻击力提高，持续十秒。", 10,
       {"攻击力提", "高，持续", "十秒。"}},
      {"Spanish breaks at spaces", U"Enfriamiento reducido", 12, {"Enfriamiento", "reducido"}},
      {"Spanish: words move whole", U"Mejora el daño de todos", 10,
       {"Mejora el", "daño de", "todos"}},
      {"a Spanish word wider than the line breaks inside", U"Superdestructivo", 8,
       {"Superdes", "tructivo"}},
      {"no wrap width: one line", U"敵を凍らせます。", 0, {"敵を凍らせます。"}},
      {"a Latin word next to kana breaks before and after the kana", U"HPが回復する", 4,
       {"HPが", "回復", "する"}},
  };
  for (const Case& c : cases) EXPECT_EQ(broken(c.text, c.width), c.lines) << c.what;
}

TEST(LineBreak, ScriptsAreToldApart) {
  EXPECT_TRUE(isHangul(U'한'));
  EXPECT_FALSE(breaksBetweenCharacters(U'한'));
  EXPECT_TRUE(breaksBetweenCharacters(U'漢'));
  EXPECT_TRUE(breaksBetweenCharacters(U'か'));
  EXPECT_FALSE(breaksBetweenCharacters(U'a'));
}

}  // namespace
