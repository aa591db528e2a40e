// Screen texts: rising scores, fading messages and static (boxed or placed) texts over the map.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class GameMap;

class ScreenText {
 public:
  ScreenText() = default;
  virtual ~ScreenText() = default;
  virtual void Clear();
  virtual void Draw(GameMap* map) = 0;

  bool finished = false;
  int32_t id = -1;
};

// A one-line text that floats up from a map point and fades.
class RisingText : public ScreenText {
 public:
  explicit RisingText(int32_t font) : font(font) {}
  void Draw(GameMap* map) override;

  std::string text;
  int32_t x = 0, y = 0;  // map point: the centre of the text's bottom edge
  int32_t alpha = 255;
  uint32_t lastStep = 0;
  uint32_t created = 0;
  int32_t font;
};

// A message stacked at the top-left corner of the screen that fades out.
class FadingText : public ScreenText {
 public:
  explicit FadingText(int32_t font) : font(font) {}
  void Draw(GameMap* map) override;
  // The line height shared by one pass over the fading list (0 before the first).
  int32_t* passLineHeight = nullptr;

  std::string text;
  int32_t x = 5, y = 5;  // screen point of the top-left corner
  int32_t alpha = 255;
  uint32_t lastStep = 0;
  uint32_t created = 0;
  int32_t font;
};

// A word-wrapped block, centred in the view over a dark box, or at a map point.
class StaticText : public ScreenText {
 public:
  explicit StaticText(int32_t font);
  // A standalone caption wrapped to WIDTH (-1: three words per line).
  StaticText(int32_t font, const std::string& text, int32_t width);
  ~StaticText() override;
  void Clear() override;
  void Draw(GameMap* map) override;
  void Wrap(int32_t width);
  void DrawLines(int32_t x, int32_t y);

  static constexpr int32_t kBoxMargin = 10;
  static constexpr uint8_t kBoxAlpha = 128;

  std::string text;
  int32_t x = 0, y = 0;
  uint32_t created = 0;
  bool background = false;
  bool centred = false;
  int32_t font;
  std::vector<std::string> lines;
  std::string backgroundName;
};

// The three lists of a map: static (0), rising (1), fading (2).
class ScreenTextLists {
 public:
  ScreenTextLists() = default;
  ~ScreenTextLists();
  ScreenTextLists(const ScreenTextLists&) = delete;
  ScreenTextLists& operator=(const ScreenTextLists&) = delete;

  void AddRising(int32_t x, int32_t y, const std::string& text, int32_t font, int32_t id);
  void AddFading(const std::string& text, int32_t font, int32_t id);
  void AddStatic(const std::string& text, bool background, int32_t font, int32_t id);
  void AddStaticAt(int32_t x, int32_t y, const std::string& text, int32_t font, int32_t id);
  int32_t FindById(int32_t list, int32_t id) const;
  void Draw(GameMap* map);
  void Clear();

  // The texts of LIST as they stand, oldest first (the lists keep them).
  std::vector<ScreenText*> List(int32_t list) const;

 private:
  void Append(int32_t list, std::unique_ptr<ScreenText> text);
  void DrawList(int32_t list, GameMap* map);
  std::vector<std::unique_ptr<ScreenText>> lists_[3];
};
