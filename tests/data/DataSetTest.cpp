// The default data set in build/dist: every fixed name resolves, skins have the layouts their code
// needs, the classes the code creates exist with the right kind, keyed pictures start with the key
// colour, texts are lines the game can read, the packages hold all of it, every listed map exists.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "DataFiles.h"
#include "EngineGameres.h"
#include "TestSupport.h"
#include "platform/paths.h"

namespace {

using datatest::Find;
using datatest::Read;

const std::string& Dist() {
  static const std::string dist = testsupport::DistDir();
  return dist;
}

constexpr uint32_t kKey = 0xFF00FF;

struct Picture {
  const char* name;
  bool keyed;
};

// Every picture the screens, the side panel, the backgrounds and the particles load by name.
const Picture kPictures[] = {
    {"Data\\Images\\Gui\\menu_item_default.rgb", true},   {"Data\\Images\\Gui\\menu_item_active.rgb", true},
    {"Data\\Images\\Gui\\MainMenu\\msgbox.rgb", false},   {"Data\\Images\\Gui\\corvale.rgb", true},
    {"Data\\Images\\Gui\\corvale_logo.rgb", true},        {"Data\\Images\\Gui\\MainMenu\\bk.rgb", false},
    {"Data\\Images\\Gui\\bk_iron.rgb", false},            {"Data\\Images\\Gui\\LevelPack\\icon.rgb", false},
    {"Data\\Images\\Gui\\LevelPack\\icon_frame.rgb", true}, {"Data\\Images\\Gui\\LevelPack\\icon_disabled.rgb", false},
    {"Data\\Images\\Gui\\check_default.rgb", true},       {"Data\\Images\\Gui\\check_active.rgb", true},
    {"Data\\Images\\Gui\\check_checked_default.rgb", true}, {"Data\\Images\\Gui\\check_checked_active.rgb", true},
    {"Data\\Images\\Gui\\MainMenu\\console.rgb", false},  {"Data\\Images\\Gui\\gameover.rgb", true},
    {"Data\\Images\\Gui\\gameover_shadow.rgb", true},     {"Data\\Images\\Gui\\gamemenu.rgb", true},
    {"Data\\Images\\Gui\\modifiers_panel.rgb", false},    {"Data\\Images\\Gui\\lifeimg.rgb", false},
    {"Data\\Images\\Gui\\Modifiers\\magnet.rgb", false},  {"Data\\Images\\Gui\\Modifiers\\cannon.rgb", false},
    {"Data\\Images\\Gui\\Modifiers\\blaster.rgb", false}, {"Data\\Images\\Gui\\Modifiers\\ship_small.rgb", false},
    {"Data\\Images\\Gui\\Modifiers\\ship_big.rgb", false}, {"Data\\Images\\Gui\\Modifiers\\ball_fast.rgb", false},
    {"Data\\Images\\Gui\\Modifiers\\ball_slow.rgb", false}, {"Data\\Images\\Gui\\Modifiers\\ball_fire.rgb", false},
    {"Data\\Images\\Gui\\Modifiers\\ball_multi.rgb", false}, {"Data\\Images\\Gui\\Modifiers\\ball_heavy.rgb", false},
    {"Data\\Images\\Gui\\Banners\\Banner0.rgb", false},   {"Data\\Images\\Gui\\MainMenu\\rail.rgb", true},
    {"Data\\Images\\Gui\\MainMenu\\mainmenu.rgb", false}, {"Data\\Images\\Gui\\MainMenu\\bk_scores.rgb", true},
    {"Data\\Images\\Gui\\MainMenu\\sel_def.rgb", true},   {"Data\\Images\\Gui\\MainMenu\\sel_active.rgb", true},
    {"Data\\Images\\Gui\\arrow_down_default.rgb", true},  {"Data\\Images\\Gui\\arrow_down_active.rgb", true},
    {"Data\\Images\\Gui\\MainMenu\\edt_def.rgb", true},   {"Data\\Images\\Gui\\MainMenu\\edt_active.rgb", true},
    {"Data\\Images\\Gui\\del_btn_default.rgb", true},     {"Data\\Images\\Gui\\del_btn_active.rgb", true},
    {"Data\\Images\\Gui\\arrow_left_default.rgb", true},  {"Data\\Images\\Gui\\arrow_left_active.rgb", true},
    {"Data\\Images\\Gui\\arrow_right_default.rgb", true}, {"Data\\Images\\Gui\\arrow_right_active.rgb", true},
    {"Data\\Images\\Gui\\MainMenu\\long_edt_def.rgb", true}, {"Data\\Images\\Gui\\MainMenu\\long_edt_active.rgb", true},
    {"Data\\Images\\Gui\\ship.rgb", true},                {"Data\\Images\\Cursors\\default.rgb", true},
    {"Data\\Images\\Env\\space\\space.rgb", false},       {"Data\\Images\\Env\\underwater\\uw.rgb", false},
    {"Data\\Images\\Env\\egypt\\egypt.rgb", false},
};

struct SkinNeed {
  const char* path;
  size_t minSequences;            // the sequences the code shows by number
  std::vector<uint32_t> starts;   // exact starts where the code counts frames; empty: any
  uint32_t minFrames;             // frames an effect needs to run through and finish
};

// Every skin with a fixed name, and what its code relies on.
const SkinNeed kSkins[] = {
    {"Data\\Objects\\ball", 1, {}, 1},
    {"Data\\Objects\\inactive_ball", 1, {}, 1},
    {"Data\\Objects\\multi_ball", 1, {}, 1},
    {"Data\\Objects\\heavy_ball", 1, {}, 1},
    // One sequence per ship look; the default look is 7.
    {"Data\\Objects\\Ship\\body", 8, {}, 8},
    // Rest, then the rebound (frames 1 to 5, the held ball rides frames 4 and 5).
    {"Data\\Objects\\Ship\\front_normal", 2, {0, 1}, 6},
    {"Data\\Objects\\Ship\\front_big", 2, {0, 1}, 6},
    {"Data\\Objects\\Ship\\front_small", 2, {0, 1}, 6},
    // The wheels: sequence 0 moving right, 1 moving left.
    {"Data\\Objects\\ship", 2, {}, 2},
    // Idle, then one shot that returns at frame 1.
    {"Data\\Images\\Anim\\left_gun", 2, {0, 1}, 2},
    {"Data\\Images\\Anim\\right_gun", 2, {0, 1}, 2},
    {"Data\\Images\\Anim\\blaster", 2, {0, 1}, 2},
    {"Data\\Images\\Anim\\rfire", 1, {}, 1},
    {"Data\\Images\\Anim\\BallPath", 1, {}, 1},
    {"Data\\Images\\Anim\\BallPathEnd", 1, {}, 1},
    // Effects that end when their animation wraps need two frames at least.
    {"Data\\Images\\Anim\\loselife", 1, {0}, 2},
    {"Data\\Images\\Anim\\one_contact", 1, {0}, 2},
    {"Data\\Images\\Anim\\Shine", 1, {0}, 2},
    {"Data\\Images\\Anim\\block_expl", 1, {0}, 2},
    {"Data\\Images\\Anim\\rocket_expl", 1, {0}, 2},
    {"Data\\Images\\Anim\\rocket_parts", 1, {}, 1},
    {"Data\\Images\\anim\\bubble", 1, {0}, 2},
    {"Data\\Images\\Env\\space\\star", 1, {0}, 2},
    // The ball generator: rest, then the release whose frame 2 and frame 9 the code watches.
    {"Data\\Objects\\ballgen_block", 2, {0, 1}, 10},
};

TEST(DataSet, EveryFixedPictureResolvesAndKeyedOnesStartWithTheKeyColour) {
  for (const Picture& p : kPictures) {
    const std::string path = Find(Dist(), p.name);
    ASSERT_FALSE(path.empty()) << p.name;
    const datatest::Image img = datatest::ReadImage(Read(path));
    ASSERT_TRUE(img.ok) << p.name;
    if (p.keyed) { EXPECT_EQ(img.topLeft, kKey) << p.name; }
  }
  // The clock's thirteen frames, the particles' four stages, the planets, the fish.
  for (int i = 0; i < 13; ++i) {
    char name[64];
    std::snprintf(name, sizeof(name), "Data\\Images\\Anim\\Clock\\%05d.rgb", i);
    EXPECT_FALSE(Find(Dist(), name).empty()) << name;
  }
  for (const char* folder : {"Sparkle", "Fire1", "Smoke1", "Fireball"})
    for (int i = 0; i < 4; ++i) {
      char name[80];
      std::snprintf(name, sizeof(name), "Data\\Images\\Particles\\%s\\%05d.rgb", folder, i);
      const std::string path = Find(Dist(), name);
      ASSERT_FALSE(path.empty()) << name;
      EXPECT_EQ(datatest::ReadImage(Read(path)).topLeft, kKey) << name;
    }
  for (int i = 1; i <= 8; ++i) {
    const std::string name = "Data\\Images\\Env\\space\\planet" + std::to_string(i) + ".rgb";
    const std::string path = Find(Dist(), name);
    ASSERT_FALSE(path.empty()) << name;
    EXPECT_EQ(datatest::ReadImage(Read(path)).topLeft, kKey) << name;
  }
  EXPECT_FALSE(Find(Dist(), "Data\\img.bmp").empty());
  // The design forbids a tile list under the tile folder's empty name: it would tile every map.
  EXPECT_TRUE(Find(Dist(), "Data\\Images\\Tiles\\tiles.txt").empty());
}

// A skin folder: its anim file, every frame it counts, each keyed frame starting with the key.
datatest::Anim CheckSkin(const std::string& skin) {
  const std::string folder = Find(Dist(), skin);
  EXPECT_FALSE(folder.empty()) << skin;
  if (folder.empty()) return {};
  const datatest::Anim anim = datatest::ReadAnim(Read(folder + "/anim"));
  EXPECT_TRUE(anim.ok) << skin << ": no readable anim file";
  const auto config = datatest::ReadSettings(Read(folder + "/config"));
  const bool keyed = !config.count("use_keycolor") || config.at("use_keycolor") != "0";
  for (uint32_t f = 0; f < anim.frames; ++f) {
    char frame[16];
    std::snprintf(frame, sizeof(frame), "/%05u.rgb", f);
    const datatest::Image img = datatest::ReadImage(Read(folder + frame));
    EXPECT_TRUE(img.ok) << skin << frame;
    if (keyed && img.ok) { EXPECT_EQ(img.topLeft, kKey) << skin << frame; }
  }
  for (size_t i = 0; i < anim.starts.size(); ++i) {
    EXPECT_LT(anim.starts[i], anim.frames) << skin << " sequence " << i;
    if (i) { EXPECT_GT(anim.starts[i], anim.starts[i - 1]) << skin << " sequence " << i; }
  }
  return anim;
}

TEST(DataSet, EveryFixedSkinHasItsAnimAndTheLayoutItsCodeNeeds) {
  for (const SkinNeed& need : kSkins) {
    const datatest::Anim anim = CheckSkin(need.path);
    EXPECT_GE(anim.starts.size(), need.minSequences) << need.path;
    EXPECT_GE(anim.frames, need.minFrames) << need.path;
    if (!need.starts.empty()) { EXPECT_EQ(anim.starts, need.starts) << need.path; }
  }
  for (int k = 0; k < 13; ++k) {
    // A fish shows frame 0 swimming left and frame 1 swimming right.
    const datatest::Anim fish = CheckSkin("Data\\Images\\Env\\Underwater\\Fish\\" + std::to_string(k));
    EXPECT_GE(fish.frames, 2u) << "fish " << k;
  }
  // The rocket's blast fades out only when its skin asks for alpha.
  const auto blast = datatest::ReadSettings(Read(Find(Dist(), "Data\\Images\\Anim\\rocket_expl") + "/config"));
  EXPECT_EQ(blast.count("use_alpha") ? blast.at("use_alpha") : "0", "1");
}

// The 42 kinds, in the order the game registers them.
const char* const kKinds[] = {"breakable", "acc_block", "brake_block", "shadow_block", "expl_block", "multiball_block",
                              "defaultball_block", "heavyball_block", "um_block", "ballgen_block", "iron_block", "ball",
                              "ship", "ship_magnet", "ship_default", "ship_big", "ship_small", "ship_gun",
                              "ball_triple", "ball_default", "ball_fast", "ball_slow", "ball_fire", "ball_multi",
                              "ball_heavy", "bullet", "blast", "100", "500", "rocket", "add_blocks", "level_end",
                              "blaster", "protection", "spy", "move_blocks", "key", "ring", "weight", "bomb",
                              "button", "button_lock"};

struct UserClass {
  std::string kind;
  std::string definition;  // "Data\Objects\kind" or "Data\Objects\kind\folder"
};

std::map<std::string, UserClass> ReadClasses() {
  std::map<std::string, UserClass> classes;
  for (const char* kind : kKinds) {
    const std::string list = Find(Dist(), std::string("Data\\Text\\") + kind + ".txt");
    if (list.empty()) continue;
    for (const auto& [name, folder] : datatest::ReadSettings(Read(list))) {
      const std::string definition = std::string("Data\\Objects\\") + kind + (folder.empty() ? "" : "\\" + folder);
      classes[name] = UserClass{kind, definition};
    }
  }
  return classes;
}

TEST(DataSet, EveryClassTheCodeCreatesExistsWithTheRightKindAndASkin) {
  const auto classes = ReadClasses();
  // The classes the game creates by name, and the kind each must be of.
  const std::pair<const char*, const char*> needed[] = {
      {"ball", "ball"}, {"ship", "ship"}, {"block5", "breakable"}, {"bullet", "bullet"}, {"blast", "blast"},
      {"rocket", "rocket"}, {"level_end", "level_end"}, {"blaster", "blaster"}, {"ball_fire", "ball_fire"},
      {"ball_triple", "ball_triple"}, {"key", "key"}};
  for (const auto& [name, kind] : needed) {
    ASSERT_TRUE(classes.count(name)) << name;
    EXPECT_EQ(classes.at(name).kind, kind) << name;
  }
  // Every bonus kind of the random grid and the cheat keys is a class of its own name.
  for (const char* kind : kKinds)
    if (std::string(kind) != "breakable") {
      ASSERT_TRUE(classes.count(kind)) << kind;
      EXPECT_EQ(classes.at(kind).kind, kind);
    }
  // Each class has a skin at its definition path (the ball's looks are fixed skins of their own).
  for (const auto& [name, cls] : classes) CheckSkin(cls.definition);
  // A breakable brick shows one look per hit: block N takes N hits.
  for (int n = 1; n <= 4; ++n) {
    const datatest::Anim a = CheckSkin(classes.at("block" + std::to_string(n)).definition);
    EXPECT_EQ(a.starts.size(), static_cast<size_t>(n)) << "block" << n;
  }
  // The key that reveals shadow blocks carries id 0. A class's properties are read from
  // its definition folder: "Data\Objects\key" + "\" + "key.txt".
  const std::string keyProps = Find(Dist(), "Data\\Objects\\key\\key.txt");
  ASSERT_FALSE(keyProps.empty());
  EXPECT_EQ(datatest::ReadSettings(Read(keyProps))["id"], "0");
}

TEST(DataSet, EverySoundAClassOrTheCodeNamesExists) {
  std::vector<std::string> sounds = {"Data\\Sound\\GUI\\click1.wav", "Data\\Sound\\GUI\\move.wav",
                                     "Data\\Sound\\misc\\rocket_flight.wav", "Data\\Sound\\misc\\rocket_expl.wav",
                                     "Data\\Sound\\Misc\\gun_reload.wav", "Data\\Sound\\Misc\\blaster_reload.wav",
                                     "Data\\Sound\\Misc\\gun_shot.wav", "Data\\Sound\\Misc\\blaster_shot.wav",
                                     "Data\\Sound\\Music\\plinkar2_welcome.ogg", "Data\\Sound\\Music\\plinkar2_theme.ogg",
                                     "Data\\sound\\music\\plinkar2_complete.ogg", "Data\\sound\\music\\plinkar2_gameover.ogg"};
  for (int i = 1; i <= 3; ++i) sounds.push_back("Data\\Sound\\contact\\wood" + std::to_string(i) + ".wav");
  for (int i = 1; i <= 4; ++i) sounds.push_back("Data\\Sound\\contact\\plastik" + std::to_string(i) + ".wav");
  for (int i = 1; i <= 19; ++i) {
    char name[48];
    std::snprintf(name, sizeof(name), "Data\\Sound\\fx\\fx%05d.wav", i);
    sounds.push_back(name);
  }
  const std::set<std::string> blockKinds = {"breakable",       "acc_block",         "brake_block",
                                            "shadow_block",    "expl_block",        "multiball_block",
                                            "defaultball_block", "heavyball_block", "um_block",
                                            "ballgen_block",   "iron_block",        "button",
                                            "button_lock"};
  for (const auto& [name, cls] : ReadClasses()) {
    const std::string props = Find(Dist(), cls.definition + "\\" + name + ".txt");
    // Every block sounds when it is hit: its class has a properties file.
    if (blockKinds.count(cls.kind)) {
      EXPECT_FALSE(props.empty()) << name << ": no " << cls.definition << "\\" << name << ".txt";
    }
    if (props.empty()) continue;
    for (const auto& [key, value] : datatest::ReadSettings(Read(props)))
      if (key.size() > 4 && key.compare(key.size() - 4, 4, "_snd") == 0 && !value.empty()) sounds.push_back(value);
      else if (key == "parts" && !value.empty()) CheckSkin(value);
  }
  for (const std::string& s : sounds) {
    const std::string path = Find(Dist(), s);
    ASSERT_FALSE(path.empty()) << s;
    const std::string bytes = Read(path);
    EXPECT_GT(bytes.size(), 44u) << s;
    EXPECT_TRUE(bytes.compare(0, 4, "RIFF") == 0 || bytes.compare(0, 4, "OggS") == 0) << s;
  }
}

TEST(DataSet, EveryTextIsCrLfWithoutTabsOrOverlongLines) {
  size_t checked = 0;
  for (const std::string& rel : datatest::ListFiles(Dist() + "/Data")) {
    const bool text = rel.size() > 4 && rel.compare(rel.size() - 4, 4, ".txt") == 0;
    const bool config = rel.size() > 7 && rel.compare(rel.size() - 7, 7, "/config") == 0;
    if (!text && !config) continue;
    const std::string bytes = Read(Dist() + "/Data/" + rel);
    size_t lineStart = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
      ASSERT_NE(bytes[i], '\t') << rel << " has a tab";
      if (bytes[i] == '\n') { ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << rel << ": a line ends in LF alone"; }
      if (bytes[i] == '\r') {
        ASSERT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n') << rel << ": a line ends in CR alone";
        // The reader takes 260 bytes a piece; a longer line would split in two.
        EXPECT_LT(i - lineStart, 260u) << rel;
        lineStart = i + 2;
      }
    }
    ASSERT_TRUE(bytes.empty() || bytes.back() == '\n') << rel << ": the last line has no end";
    ++checked;
  }
  EXPECT_GT(checked, 50u);
}

TEST(DataSet, MessagesCoverEveryNumberTheGameShows) {
  std::set<int> have;
  for (const std::string& line : datatest::ReadLines(Read(Find(Dist(), "Data\\Text\\messages.txt")))) {
    if (line.empty() || line[0] == '#' || line.find(':') == std::string::npos) continue;
    EXPECT_GT(line.size(), line.find(':') + 1) << "message without a text: " << line;
    have.insert(std::stoi(line.substr(0, line.find(':'))));
  }
  std::set<int> want;
  for (int n = 1; n <= 93; ++n) want.insert(n);
  for (int unused : {16, 45, 54, 55, 56, 70, 71, 82}) want.erase(unused);
  for (int n : want) EXPECT_TRUE(have.count(n)) << "message " << n;
  // The help and the words after a pack's last level must not be empty (an empty final text never ends).
  EXPECT_GT(datatest::ReadLines(Read(Find(Dist(), "Data\\Text\\help.txt"))).size(), 5u);
  EXPECT_GT(datatest::ReadLines(Read(Find(Dist(), "Data\\Text\\final.txt"))).size(), 3u);
}

struct PackInfo {
  std::string name;
  std::map<std::string, std::string> config;
  std::vector<std::string> maps;
};

std::vector<PackInfo> ReadPacks() {
  std::vector<PackInfo> packs;
  for (const auto& [name, path] : datatest::ReadSettings(Read(Find(Dist(), "Data\\Text\\levelpacks.txt")))) {
    PackInfo p{name, datatest::ReadSettings(Read(Find(Dist(), path))), {}};
    for (const std::string& line : datatest::ReadLines(Read(Find(Dist(), p.config["maplist"]))))
      if (!line.empty()) p.maps.push_back(line);
    packs.push_back(p);
  }
  return packs;
}

TEST(DataSet, LevelPacksHaveButtonsIconsAndDistinctProgressFiles) {
  const std::vector<PackInfo> packs = ReadPacks();
  ASSERT_GE(packs.size(), 3u);
  std::set<std::string> savepoints, maps;
  size_t levels = 0;
  for (const PackInfo& p : packs) {
    const std::string savepoint = p.config.count("savepoint") ? p.config.at("savepoint") : "";
    EXPECT_TRUE(platform::IsSafeRelativeName(savepoint) && savepoint.find('\\') == std::string::npos) << p.name;
    EXPECT_TRUE(savepoints.insert(savepoint).second) << p.name << " shares its progress file";
    const int icons = std::stoi(p.config.at("icons_count"));
    EXPECT_EQ(static_cast<size_t>(icons), p.maps.size()) << p.name;
    EXPECT_LE(icons, 100) << p.name;
    for (const char* button : {"levelpack_btn_default", "levelpack_btn_down"})
      EXPECT_TRUE(datatest::ReadImage(Read(Find(Dist(), p.config.at(button)))).ok) << p.name << " " << button;
    for (int i = 0; i < icons; ++i) {
      char icon[16];
      std::snprintf(icon, sizeof(icon), "\\%05d.rgb", i);
      const datatest::Image img = datatest::ReadImage(Read(Find(Dist(), p.config.at("icons_path") + icon)));
      EXPECT_TRUE(img.ok && img.width == 50 && img.height == 50) << p.name << icon;
    }
    for (const std::string& m : p.maps) EXPECT_TRUE(maps.insert(m).second) << m << " is in two places";
    levels += p.maps.size();
  }
  EXPECT_GE(levels, 40u);
}

TEST(DataSet, EveryListedMapIsBuiltAndEveryBuiltMapIsListed) {
  std::set<std::string> listed;
  for (const PackInfo& p : ReadPacks())
    for (const std::string& m : p.maps) {
      const std::string path = Find(Dist(), m);
      ASSERT_FALSE(path.empty()) << m;
      EXPECT_GT(Read(path).size(), 8u) << m;
      listed.insert(path);
    }
  // The developer's map list names the same maps.
  for (const std::string& line : datatest::ReadLines(Read(Find(Dist(), "Data\\Text\\maplist.txt"))))
    if (!line.empty()) { EXPECT_TRUE(listed.count(Find(Dist(), line))) << line; }
  for (const std::string& rel : datatest::ListFiles(Find(Dist(), "Data\\maps")))
    EXPECT_TRUE(listed.count(Find(Dist(), "Data\\maps\\" + rel))) << rel << " is in no pack";
}

// The shipped folder: every file of the loose set is in a package, except the music, which the
// game streams from its file.
TEST(DataSet, ThePackagesHoldEveryLooseFileAndTheMusicStaysLoose) {
  const std::string packed = PLINKAR_PACKED_DIR;
  const std::string old = platform::ProgramFolder();
  platform::SetProgramFolder(packed + "/");
  EngineResManager res(true);
  res.OpenPackages();
  EXPECT_GE(res.SourceCount(), 5u);
  size_t found = 0;
  for (const std::string& rel : datatest::ListFiles(Dist() + "/Data")) {
    std::string name = "Data\\" + rel;
    for (char& c : name)
      if (c == '/') c = '\\';
    ResBuffer buffer;
    const bool ok = res.Extract(name, buffer);
    const bool loose = rel.rfind("Sound/Music/", 0) == 0 || rel == "img.bmp";
    EXPECT_TRUE(ok) << name;
    if (ok) { EXPECT_EQ(buffer.fromPackage, !loose) << name; }
    FreeResBuffer(buffer);
    ++found;
  }
  platform::SetProgramFolder(old);
  EXPECT_GT(found, 500u);
}

}  // namespace
