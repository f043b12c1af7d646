// Every sound and music id the game plays exists as an mp3 the mixer can open.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

const fs::path kAudio = fs::path(QM_RES_DIR) / "audio";

std::string head(const fs::path& p, size_t n) {
  std::ifstream in(p, std::ios::binary);
  std::string b(n, '\0');
  in.read(b.data(), long(n));
  b.resize(size_t(in.gcount()));
  return b;
}

// An MPEG audio frame header: 11 sync bits, layer III.
bool startsWithMp3Frame(const std::string& b) {
  return b.size() >= 4 && (unsigned char)b[0] == 0xFF && ((unsigned char)b[1] & 0xE0) == 0xE0 &&
         ((unsigned char)b[1] & 0x06) == 0x02;
}

}  // namespace

TEST(ContentSound, EverySoundIdIsAnMp3) {
  const char* ids[] = {"airblade", "bomb", "carrion", "change", "clear", "clearmagic", "clearready", "click",
                       "collect", "craft_done", "cubeappear", "ding", "earth", "equip", "exp", "fb_die", "fb_eat",
                       "fb_flap", "fb_hit", "fb_score", "flame", "flash", "gaincoin", "heal", "hit", "itembrick",
                       "itemstuck", "itemuse", "keyboard", "levelup", "logo", "lose", "monsterdie", "monsterspell1",
                       "monsterspell2", "monsterspell4", "monsterspell5", "monsterspell6", "monsterspell7",
                       "monsterspell8", "monsterspell9", "monsterspell10", "monsterspell11", "monsterspell12",
                       "msgbox", "mushroom", "newenemy", "potion", "shake", "spellbefore", "spellheal", "spellready",
                       "sword", "throw", "tip", "upgrade", "win"};
  for (const char* id : ids) {
    fs::path p = kAudio / ("s_" + std::string(id) + ".mp3");
    ASSERT_TRUE(fs::exists(p)) << p;
    EXPECT_TRUE(startsWithMp3Frame(head(p, 4))) << p;
    // Effects stay short: under three seconds at 96 kbit/s is under 36 kB.
    EXPECT_LT(fs::file_size(p), 36000u) << p;
  }
}

TEST(ContentSound, EveryMusicIdIsALongerLoop) {
  for (const char* id : {"mainmenu", "intro", "battle", "ti"}) {
    fs::path p = kAudio / ("m_" + std::string(id) + ".mp3");
    ASSERT_TRUE(fs::exists(p)) << p;
    EXPECT_TRUE(startsWithMp3Frame(head(p, 4))) << p;
    // At 128 kbit/s, ten seconds are 160 kB: a loop shorter than that would tire the ear.
    EXPECT_GT(fs::file_size(p), 160000u) << p;
  }
}
