// Screen texts: their timing, placement, word wrapping and the dark box of static texts.
#include "GameScreenText.h"

#include <algorithm>

#include "EngineUtils.h"
#include "GameUiServices.h"
#include "GameMap.h"
#include "GameTextWrap.h"

namespace {

// Keeps three lists of timed texts: 0 holds static blocks, 1 texts that rise from a map point, 2
// fading lines stacked in the top left corner. The Add methods stamp the time and hand the text to
// Append. Drawing also drives the timing: each text's Draw paints it, moves it on and sets
// finished, and DrawList then erases it. A text that is not drawn therefore neither fades nor goes
// away.
constexpr uint32_t kStepPeriodMs = 30;
constexpr int32_t kRisePerStep = 1;
constexpr int32_t kAlphaPerStep = 5;
constexpr uint32_t kFadingLifeMs = 5000;
constexpr uint32_t kStaticLifeMs = 2000;

}  // namespace

void ScreenText::Clear() {
  id = -1;
  finished = false;
}

// Here x is the middle of the text and y its bottom edge, both in map coordinates, so the text
// scrolls with the map.
void RisingText::Draw(GameMap* map) {
  auto [w, h] = UiServices().TextExtent(font, text);
  UiServices().DrawText(font, map->MapToScreenX(x - w / 2), map->MapToScreenY(y - h), text, true,
                  alpha & 0xFF);
  const uint32_t now = UiServices().Now();
  // At most one step is taken per draw, and only when more than 30 ms have passed; a slow frame is
  // not made up for.
  if (lastStep + kStepPeriodMs < now) {
    y -= kRisePerStep;
    alpha -= kAlphaPerStep;
    lastStep = now;
  }
  // Checked after the step, so DrawList erases the text before a negative alpha is drawn; masked
  // with 0xFF, -5 would come out as 251, almost opaque. A lastStep ahead of the clock also ends
  // the text.
  finished = lastStep > now || alpha <= 0;
}

void FadingText::Draw(GameMap*) {
  auto [w, h] = UiServices().TextExtent(font, text);
  // The first text of the pass reports its height here, and DrawList spaces the following rows by
  // it.
  if (passLineHeight && *passLineHeight == 0) *passLineHeight = h;
  UiServices().DrawText(font, x, y, text, true, alpha & 0xFF);
  const uint32_t now = UiServices().Now();
  if (lastStep + kStepPeriodMs < now) {
    alpha -= kAlphaPerStep;
    lastStep = now;
  }
  // Rare draws slow the fade, so the fixed life ends the text by the clock.
  finished = created + kFadingLifeMs < now || alpha <= 0;
}

StaticText::StaticText(int32_t font) : font(font) {}

StaticText::StaticText(int32_t font, const std::string& caption, int32_t width) : font(font) {
  text = caption;
  Wrap(width);
}

StaticText::~StaticText() = default;

void StaticText::Clear() {
  ScreenText::Clear();
  backgroundName.clear();
}

// Draw and DrawLines use lines, not text, so a change of text or font shows only after another
// Wrap.
void StaticText::Wrap(int32_t width) {
  lines = WrapWords(text, width, [this](const std::string& s) { return UiServices().TextExtent(font, s).width; });
}

void StaticText::Draw(GameMap* map) {
  int32_t maxW = 0, total = 0;
  std::vector<UiSize> extents;
  extents.reserve(lines.size());
  for (const std::string& line : lines) {
    extents.push_back(UiServices().TextExtent(font, line));
    maxW = std::max(maxW, extents.back().width);
    total += extents.back().height;
  }
  // Worked out again on each draw, so the block stays in the middle of the view while the map
  // scrolls. y is the bottom edge: a view 600 high and a block 40 high give screen y 300 + 20 =
  // 320.
  if (centred) {
    x = map->ScreenToMapX(map->viewWidth / 2);
    y = map->ScreenToMapY(map->viewHeight / 2) + total / 2;
  }
  if (background) {
    const int32_t left = map->MapToScreenX(x - maxW / 2) - kBoxMargin;
    const int32_t top = map->MapToScreenY(y - total) - kBoxMargin;
    const int32_t boxW = maxW + 2 * kBoxMargin;
    const int32_t boxH = total + 2 * kBoxMargin;
    // The name carries the box size, so texts with boxes of the same size share one name.
    if (backgroundName.empty())
      backgroundName = "static_text_bkgnd" + std::to_string(boxW) + "," + std::to_string(boxH);
    UiServices().DrawFilledBox(backgroundName, left, top, boxW, boxH,
                         UiServices().DisplayUsesD3D() ? 0xFF000001u : 1u, kBoxAlpha, true);
  }
  const int32_t n = static_cast<int32_t>(lines.size());
  for (int32_t i = 0; i < n; ++i) {
    auto [w, h] = extents[i];
    // Lines are placed upwards from the bottom edge: two lines of height 20 above y = 320 start at
    // 280 and 300.
    UiServices().DrawText(font, map->MapToScreenX(x - w / 2), map->MapToScreenY(y - (n - i) * h),
                    lines[i], false, 255);
  }
  const uint32_t now = UiServices().Now();
  finished = created + kStaticLifeMs < now || created > now;
}

// Centres the wrapped lines on a screen point, with no box and no change to the text's timing.
void StaticText::DrawLines(int32_t cx, int32_t cy) {
  int32_t total = 0;
  std::vector<UiSize> extents;
  for (const std::string& line : lines) {
    extents.push_back(UiServices().TextExtent(font, line));
    total += extents.back().height;
  }
  const int32_t n = static_cast<int32_t>(lines.size());
  for (int32_t i = 0; i < n; ++i) {
    auto [w, h] = extents[i];
    UiServices().DrawText(font, cx - w / 2, cy + total / 2 - (n - i) * h, lines[i], false, 255);
  }
}

ScreenTextLists::~ScreenTextLists() { Clear(); }

// The pointers stay owned by the list and are good only until their text is erased, which a draw
// may do. The list number must be 0 to 2; it is not checked here.
std::vector<ScreenText*> ScreenTextLists::List(int32_t list) const {
  std::vector<ScreenText*> out;
  for (const auto& text : lists_[list]) out.push_back(text.get());
  return out;
}

void ScreenTextLists::Append(int32_t list, std::unique_ptr<ScreenText> text) {
  auto& texts = lists_[list];
  // An id of -1 means no id, and such texts pile up freely. Any other id replaces the text that
  // has it in this list, and the new one goes to the end.
  if (text->id != -1) {
    for (auto it = texts.begin(); it != texts.end(); ++it) {
      if ((*it)->id == text->id) {
        texts.erase(it);
        break;
      }
    }
  }
  texts.push_back(std::move(text));
}

void ScreenTextLists::AddRising(int32_t x, int32_t y, const std::string& text, int32_t font,
                                int32_t id) {
  // An empty text is ignored, so it does not remove one already shown under the same id.
  if (text.empty()) return;
  auto t = std::make_unique<RisingText>(font);
  t->x = x;
  t->y = y;
  t->lastStep = t->created = UiServices().Now();
  t->text = text;
  t->id = id;
  Append(1, std::move(t));
}

void ScreenTextLists::AddFading(const std::string& text, int32_t font, int32_t id) {
  if (text.empty()) return;
  auto t = std::make_unique<FadingText>(font);
  t->x = 5;
  t->y = 5;
  t->lastStep = t->created = UiServices().Now();
  t->text = text;
  t->id = id;
  Append(2, std::move(t));
}

void ScreenTextLists::AddStatic(const std::string& text, bool background, int32_t font,
                                int32_t id) {
  if (text.empty()) return;
  auto t = std::make_unique<StaticText>(font);
  t->created = UiServices().Now();
  t->text = text;
  t->id = id;
  t->background = background;
  t->centred = true;
  t->Wrap(-1);
  Append(0, std::move(t));
}

void ScreenTextLists::AddStaticAt(int32_t x, int32_t y, const std::string& text, int32_t font,
                                  int32_t id) {
  if (text.empty()) return;
  auto t = std::make_unique<StaticText>(font);
  t->x = x;
  t->y = y;
  t->created = UiServices().Now();
  t->text = text;
  t->id = id;
  t->Wrap(-1);
  Append(0, std::move(t));
}

// Returns a position in the list, which shifts when an earlier text is erased, or -1 for an
// unknown id or list number.
int32_t ScreenTextLists::FindById(int32_t list, int32_t id) const {
  if (list < 0 || list > 2) return -1;
  const auto& texts = lists_[list];
  for (size_t i = 0; i < texts.size(); ++i)
    if (texts[i]->id == id) return static_cast<int32_t>(i);
  return -1;
}

void ScreenTextLists::DrawList(int32_t list, GameMap* map) {
  auto& texts = lists_[list];
  int32_t lineHeight = 0;
  int32_t k = 0;
  size_t i = 0;
  while (i < texts.size()) {
    ScreenText* text = texts[i].get();
    if (list == 2) {
      auto* fading = static_cast<FadingText*>(text);
      // The first row has k = 0 and so sits at 5 whatever the height. If it reports 16, the next
      // rows go to 21 and 37.
      fading->y = 5 + k * lineHeight;
      fading->passLineHeight = &lineHeight;
      ++k;
    }
    text->Draw(map);
    // The pointer leads to a local variable of this call and must not outlive it.
    if (list == 2) static_cast<FadingText*>(text)->passLineHeight = nullptr;
    if (text->finished) {
      // The next text moves into slot i, so i stays as it is.
      texts.erase(texts.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
}

void ScreenTextLists::Draw(GameMap* map) {
  // Later lists paint over earlier ones, so fading lines end up on top.
  DrawList(0, map);
  DrawList(1, map);
  DrawList(2, map);
}

void ScreenTextLists::Clear() {
  for (auto& texts : lists_) {
    texts.clear();
  }
}
