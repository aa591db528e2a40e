// Texts, settings files, font descriptions and property sets.
#include "Common.h"
#include "EngineFont.h"
#include "EngineStream.h"
#include "EngineText.h"
#include "FuzzEnv.h"
#include "FuzzTarget.h"
#include "GameVar.h"
#include "SettingsFile.h"

namespace {

// Runs the text, settings, font and property loaders on arbitrary bytes and then uses what they
// produced, by looking values up, changing them, measuring text or saving again. The text and
// property runs parse from memory, while the settings and font runs write a file first and load it
// by name inside a Session. Every run goes through Guarded, so the engine's own failures count as
// a normal result. The settings target shares the seeds of the text target.
void RunText(const uint8_t* data, size_t size) {
  fuzz::Guarded([&] {
    EngineText text;
    text.Parse(data, static_cast<uint32_t>(size));
    // The text is parsed once, but each separator gets a new SettingsFile, so keys found with one
    // can't mix with those of the other.
    for (const char* separator : {"=", " "}) {
      SettingsFile settings;
      settings.SetSeparator(separator);
      settings.ParseText(text);
      settings.GetInt("a", 0);
      settings.GetString("key", "");
    }
  });
}

std::vector<std::vector<uint8_t>> TextSeeds() {
  // The first seed suits the "=" separator and the second the space; the third is one line of 600
  // characters with neither.
  return {fuzz::Bytes("#comment\r\na=1\r\nB=2\r\nkey=value\tnote\r\n"),
          fuzz::Bytes("bits_per_pixel 32\nwindowed_mode 1\nprofile Ann\n"), fuzz::Bytes(std::string(600, 'x') + "\r\n")};
}

// A settings file read from disk, changed and written back in place.
void RunSettings(const uint8_t* data, size_t size) {
  fuzz::Session::WriteFile("fuzz.cfg", data, size);
  fuzz::Guarded([] {
    fuzz::Session session;
    SettingsFile settings;
    settings.SetSeparator("=");
    if (settings.Load("fuzz.cfg")) {
      settings.SetInt("a", 5);
      settings.SetString("key", "changed");
      // Saved under a second name, so fuzz.cfg keeps the input bytes.
      settings.Save("fuzz2.cfg");
    }
  });
}

// A font description, then a text measured with it.
void RunFont(const uint8_t* data, size_t size) {
  fuzz::Session::WriteFile("Data\\Text\\fuzzfont.txt", data, size);
  fuzz::Guarded([] {
    fuzz::Session session;
    EngineFont font;
    // Nothing here checks the outcome, so unless the load throws, the measuring below also runs on
    // a font made from a damaged description.
    font.Load("Data\\Text\\fuzzfont.txt");
    int32_t w = 0, h = 0;
    font.TextExtent(std::string(2000, 'W') + "q 1$~{_", w, h);
  });
}

std::vector<std::vector<uint8_t>> FontSeeds() {
  return {fuzz::Bytes("nums=Data\\Fonts\\n.rgb\r\ncaps=Data\\Fonts\\c.rgb\r\nsz_x=9\r\nsz_y=11\r\nx_q=3\r\n"
                      "x_number=5\r\ny_comma=4\r\nOnly_Big=1\r\ndy_num=2\r\ndy_=3\r\n")};
}

void RunProperties(const uint8_t* data, size_t size) {
  fuzz::Guarded([&] {
    fuzz::Session session;
    MemoryStream stream(data, static_cast<uint32_t>(size));
    PropertySet set;
    if (set.Load(stream)) {
      MemoryStream out;
      set.Save(out);
    }
  });
}

std::vector<std::vector<uint8_t>> PropertySeeds() {
  PropertySet set;
  set.SetProperty("name", "unnamed");
  set.SetProperty("env", "uw");
  set.SetProperty("onload", "");
  MemoryStream out;
  set.Save(out);
  const uint8_t* p = out.Data();
  // Copies the bytes, since p points into a stream that ends with this function.
  return {std::vector<uint8_t>(p, p + out.Size())};
}

}  // namespace

PLINKAR_FUZZ_TARGET(texts, RunText, TextSeeds);
PLINKAR_FUZZ_TARGET(settings, RunSettings, TextSeeds);
PLINKAR_FUZZ_TARGET(fonts, RunFont, FontSeeds);
PLINKAR_FUZZ_TARGET(properties, RunProperties, PropertySeeds);
