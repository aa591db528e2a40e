// WAV headers and Ogg streams: what loads, what is refused with which line, and the samples that come out.
#include <cstdlib>
#include <fstream>

#include "EngineSound.h"
#include "EngineSoundChannel.h"
#include "SoundTestFixture.h"

using soundtest::WavBytes;

// Checks how sound files become a SoundInfo and then samples. Tests write WAV bytes built by
// WavBytes, or Ogg files made by an external tool, into the temporary folder and load them with
// LoadSound. A refused file shows as a SoundInfo with zero bufferBytes and a log line giving the
// reason. Accepted Ogg files are decoded through the SoundInfo's decoder or a separate OggStream,
// and the last test carries WAV samples through a SoundChannel into a device buffer.
class SoundDecode : public soundtest::SoundTest {
 protected:
  void WriteBytes(const std::string& name, const std::string& bytes) { folder.Write(name, bytes); }
  // A tone of FRAMES at 44100 Hz, the same as soundtest::Sine, encoded by the tool.
  std::string Ogg(const std::string& name, uint32_t frames, int channels, double hz, int serial = 7) {
    std::string path = folder.Path() + name;
    // The quotes keep a path with spaces as one argument. The serial number tells logical streams
    // apart, which matters when two files are joined into one.
    std::string cmd = std::string(OGGTONE_PATH) + " '" + path + "' " + std::to_string(frames) + " " +
                      std::to_string(channels) + " " + std::to_string(hz) + " " + std::to_string(serial);
    EXPECT_EQ(std::system(cmd.c_str()), 0);
    // The encoded bytes are returned as well, so that a test can cut or join them and write the
    // result under another name.
    return testsupport::ReadFile(path);
  }
};

TEST_F(SoundDecode, WavHeaderChecksRefuseWithTheirLines) {
  struct Row {
    const char* what;
    WavBytes wav;
    std::string bytes;  // used instead of wav when not empty
    const char* line;
  };
  // Each call starts from a valid file of 100 frames (200 data bytes) and changes only what the
  // row is about, so that the expected line comes from that change alone.
  auto with = [](auto change) {
    WavBytes w;
    w.samples = soundtest::Ramp16(100);
    change(w);
    return w;
  };
  // The cuts below rely on this layout: "RIFF" at 0, its size at 4, "WAVE" at 8, "fmt " at 12 with
  // its size at 16 and fields from 20, "data" at 36, its size at 40 and the samples from 44.
  std::string good = with([](WavBytes&) {}).Build();
  std::vector<Row> rows = {
      {"short", {}, "RIFF", "Invalid PCM format."},
      {"riff", {}, "RIFX" + good.substr(4), "Invalid RIFF chunk signature."},
      {"riff size", with([](WavBytes& w) { w.riffSize = 15; }), "", "Invalid RIFF chunk size."},
      {"wave", {}, good.substr(0, 8) + "WAVF" + good.substr(12), "Invalid WAVE-form signature."},
      {"fmt", {}, good.substr(0, 12) + "fmt_" + good.substr(16), "Invalid fmt-chunk signature."},
      {"fmt size", with([](WavBytes& w) { w.fmtSize = 14; }), "", "Invalid fmt-chunk size."},
      {"cut in fmt", {}, good.substr(0, 30), "Invalid PCM format."},
      {"tag", with([](WavBytes& w) { w.tag = 3; }), "", "Invalid format tag for PCM: 3"},
      {"channels", with([](WavBytes& w) { w.channels = 3; w.blockAlign = 6; }), "", "Wrong number of channels: 3"},
      {"no channels", with([](WavBytes& w) { w.channels = 0; w.blockAlign = 0; }), "", "Wrong number of channels: 0"},
      {"rate", with([](WavBytes& w) { w.rate = 48000; }), "", "Wrong number of samples per second: 48000"},
      {"no rate", with([](WavBytes& w) { w.rate = 0; }), "", "Wrong number of samples per second: 0"},
      {"bits", with([](WavBytes& w) { w.bits = 24; w.blockAlign = 3; }), "", "Wrong number of bits per sample."},
      {"no bits", with([](WavBytes& w) { w.bits = 0; }), "", "Wrong number of bits per sample."},
      {"block", with([](WavBytes& w) { w.blockAlign = 0; }), "", "Invalid PCM format."},
      {"data lies", with([](WavBytes& w) { w.dataSizeDelta = 1; }), "", "Invalid data chunk size."},
      {"chunk lies", with([](WavBytes& w) { w.extraChunk = "LIST1234"; }), "", ""},
      {"no data", {}, good.substr(0, 36) + "LIST" + std::string("\x02\0\0\0xx", 6), "Data chunk not found."},
  };
  // A chunk whose size runs past the end of the file hides the data chunk.
  {
    // Index 16 is the "chunk lies" row, counted from 0, and must change if a row is added or
    // removed above it. The LIST chunk starts at 36, so byte 40 is the low byte of its size.
    // Raising that from 4 to 127 makes the chunk cover the data header at 48.
    std::string lying = rows[16].wav.Build();
    lying[40] = '\x7F';  // the LIST chunk's size, now far past the end
    rows[16].bytes = lying;
    rows[16].line = "Data chunk not found.";
  }
  for (const Row& row : rows) {
    // Several rows expect the same text, such as "Invalid PCM format.", so a line left from an
    // earlier row could pass for this one's.
    log->ClearLines();
    std::string bytes = row.bytes.empty() ? row.wav.Build() : row.bytes;
    WriteBytes("bad.wav", bytes);
    SoundInfo info = LoadSound("bad.wav", false, false);
    EXPECT_EQ(info.bufferBytes, 0u) << row.what;
    EXPECT_FALSE(info.data.Found()) << row.what;
    EXPECT_TRUE(Logged(row.line)) << row.what << ":\n" << AllLines();
  }
}

TEST_F(SoundDecode, WavEffectsAndMusicThatLoad) {
  WavBytes eight;
  eight.channels = 1;
  eight.bits = 8;
  eight.blockAlign = 1;
  eight.samples.assign(2205, 0x90);
  WriteBytes("Data/Sound/eight.wav", eight.Build());
  // Written with slashes but loaded with backslashes, as the game names its files, so the load
  // also covers the change of separators.
  SoundInfo a = LoadSound("Data\\Sound\\eight.wav", false, false);
  EXPECT_EQ(a.bufferBytes, 2205u);
  EXPECT_EQ(a.totalBytes, 2205u);
  EXPECT_EQ(a.dataOffset, 44u);
  EXPECT_EQ(a.format.bitsPerSample, 8);
  EXPECT_TRUE(a.data.Found());

  WavBytes listed;
  listed.channels = 2;
  listed.blockAlign = 4;
  listed.rate = 44100;
  listed.extraChunk = std::string("LIST") + "INFOabcd";
  listed.samples = soundtest::Ramp16(400);
  WriteBytes("music.WAV", listed.Build());
  SoundInfo b = LoadSound("music.WAV", false, false);
  // The extra chunk takes 16 bytes: 8 for its id and size, 8 for "INFOabcd". That moves the
  // samples from 44 to 60.
  EXPECT_EQ(b.dataOffset, 44u + 16u);
  EXPECT_EQ(b.totalBytes, 800u);
  // As streamed music: four seconds of buffer, and the file bytes are not kept.
  SoundInfo m = LoadSound("music.WAV", true, false);
  EXPECT_EQ(m.bufferBytes, 4u * 44100 * 4);
  EXPECT_EQ(m.totalBytes, 800u);
  EXPECT_FALSE(m.data.Found());
  // With both flags set, the buffer is the size of the data, 800 bytes, and not the four seconds
  // (705600 bytes) used above.
  SoundInfo l = LoadSound("music.WAV", true, true);
  EXPECT_EQ(l.bufferBytes, 800u);
}

TEST_F(SoundDecode, NamesAreTakenByTheirExtension) {
  EXPECT_EQ(LoadSound("x.txt", false, false).bufferBytes, 0u);
  EXPECT_TRUE(Logged("Unknown file extension: x.txt"));
  // The upper-case extension is still taken as Ogg: the load gets as far as opening the file and
  // fails there, not at the extension.
  EXPECT_EQ(LoadSound("Missing.OGG", false, false).bufferBytes, 0u);
  EXPECT_TRUE(Logged("Failed to open file: " + folder.Path() + "Missing.OGG")) << AllLines();
  EXPECT_EQ(LoadSound("gone.wav", false, false).bufferBytes, 0u);
  EXPECT_TRUE(Logged("Sound file not extracted: gone.wav"));
}

TEST_F(SoundDecode, OggDecodesToTheSamplesItWasMadeFrom) {
  std::vector<int16_t> pcm = soundtest::Sine(44100, 1, 441.0);
  Ogg("tone.ogg", 44100, 1, 441.0);
  SoundInfo info = LoadSound("tone.ogg", false, false);
  ASSERT_TRUE(info.decoder);
  EXPECT_TRUE(Logged("Ogg file opened: " + folder.Path() + "tone.ogg"));
  EXPECT_EQ(info.format.channels, 1);
  EXPECT_EQ(info.format.samplesPerSec, 44100u);
  EXPECT_EQ(info.format.blockAlign, 2);
  EXPECT_EQ(info.totalBytes, 88200u);
  EXPECT_EQ(info.bufferBytes, 88200u);

  // The fill value 0x7777 (30583) lies far outside the tone's range of 10000 either way, so
  // samples left unwritten would push the error over the limit.
  std::vector<int16_t> whole(44100, 0x7777);
  ASSERT_TRUE(info.decoder->Decode(whole.data(), 88200));
  double err = 0;
  for (size_t i = 0; i < pcm.size(); ++i) err += (whole[i] - pcm[i]) * double(whole[i] - pcm[i]);
  EXPECT_LT(std::sqrt(err / pcm.size()), 200.0);  // lossy, but the same tone at -30 dB of error

  // In pieces of 4096 bytes the stream gives the same bytes; after a rewind, again.
  ASSERT_TRUE(info.decoder->Rewind(0));
  std::vector<int16_t> pieces(44100 + 2048, 0x7777);
  uint32_t at = 0;
  while (info.decoder->Decode(reinterpret_cast<uint8_t*>(pieces.data()) + at, 4096)) at += 4096;
  // The stream holds 21 whole pieces (86016 bytes) and part of another. The bound and the
  // comparison stop 4096 bytes short of the end, so neither depends on how the partial piece is
  // reported.
  EXPECT_GE(at, 88200u - 4096);
  EXPECT_EQ(std::memcmp(pieces.data(), whole.data(), 88200 - 4096), 0);
  EXPECT_FALSE(info.decoder->Decode(pieces.data(), 4095));  // below one read
}

TEST_F(SoundDecode, OggRequestsThatSplitAReadKeepTheRest) {
  Ogg("st.ogg", 22050, 2, 300.0);
  OggStream a("st.ogg"), b("st.ogg");
  ASSERT_TRUE(a.IsOpen());
  std::vector<uint8_t> one(88200), split(88200);
  ASSERT_TRUE(a.Decode(one.data(), 88200));
  // 5000 bytes is not a multiple of the decoder's reads: the excess must wait for the next request.
  uint32_t at = 0;
  while (at + 5000 <= split.size() && b.Decode(split.data() + at, 5000)) at += 5000;
  // The loop moves in steps of 5000 and can reach 85000 at most, so passing 80000 means that all
  // 17 requests succeeded.
  ASSERT_GT(at, 80000u);
  EXPECT_EQ(std::memcmp(one.data(), split.data(), at), 0);
}

TEST_F(SoundDecode, BadOggFilesAreRefusedOrEndEarly) {
  std::string bytes = Ogg("whole.ogg", 441000, 1, 200.0, 1);
  folder.Write("head.ogg", bytes.substr(0, 100));
  EXPECT_EQ(LoadSound("head.ogg", false, false).bufferBytes, 0u);
  EXPECT_TRUE(Logged("File does not appear to be an Ogg bitstream: " + folder.Path() + "head.ogg"));
  folder.Write("text.ogg", std::string(5000, 'a'));
  EXPECT_EQ(LoadSound("text.ogg", false, false).bufferBytes, 0u);
  EXPECT_TRUE(Logged("File does not appear to be an Ogg bitstream: " + folder.Path() + "text.ogg"));

  // Cut in the middle: what is there decodes, and the rest of the buffer stays as it was.
  folder.Write("half.ogg", bytes.substr(0, bytes.size() / 2));
  SoundInfo half = LoadSound("half.ogg", false, false);
  ASSERT_TRUE(half.decoder);
  EXPECT_GT(half.totalBytes, 0u);
  EXPECT_LT(half.totalBytes, 882000u);
  std::vector<uint8_t> out(half.totalBytes + 8192, 0xAB);
  EXPECT_TRUE(half.decoder->Decode(out.data(), static_cast<uint32_t>(out.size())));
  EXPECT_EQ(out.back(), 0xAB);
  EXPECT_NE(out[half.totalBytes - 100], 0xAB);

  // A second comment header where the setup header belongs (two sound header pages, then a
  // damaged one): refused before the decoder reads the headers, which would lose memory.
  folder.Write("twice.ogg",
               testsupport::ReadFile(std::string(PLINKAR_SOURCE_DIR) + "/fuzz/regressions/ogg/second-comment-header"));
  EXPECT_EQ(LoadSound("twice.ogg", false, false).bufferBytes, 0u);
  EXPECT_TRUE(Logged("File does not appear to be an Ogg bitstream: " + folder.Path() + "twice.ogg"));

  // Two streams one after the other: the second one is refused when reached.
  std::string chained = Ogg("first.ogg", 8000, 1, 200.0, 1) + Ogg("second.ogg", 8000, 1, 300.0, 2);
  folder.Write("chain.ogg", chained);
  OggStream chain("chain.ogg");
  std::vector<uint8_t> all(200000);
  EXPECT_FALSE(chain.Decode(all.data(), 200000));
  EXPECT_TRUE(Logged("Only one logical bitstream currently supported."));
}

TEST_F(SoundDecode, EffectBufferHoldsTheFileSamplesExactly) {
  platform::SoundDevice* device = nullptr;
  ASSERT_EQ(platform::CreateSoundDevice(&device), 0);
  ASSERT_EQ(device->Initialize(), 0);
  WavBytes w;
  w.samples = soundtest::Ramp16(1000);
  WriteBytes("ramp.wav", w.Build());
  SoundInfo info = LoadSound("ramp.wav", false, false);
  SoundChannel ch;
  ch.name = "ramp.wav";
  platform::SoundBufferDesc d;
  d.flags = platform::bufcaps::CtrlVolume;
  d.bufferBytes = info.bufferBytes;
  d.format = &info.format;
  ASSERT_EQ(device->CreateSoundBuffer(d, &ch.buffer), 0);
  platform::InjectSoundFailure(platform::SoundOp::Lock, platform::sounderr::BufferLost);
  ASSERT_TRUE(ch.DecodeSample(info));  // a lost buffer is restored and locked again
  void *p1, *p2;
  uint32_t n1, n2;
  // The lock starts at 0 and spans the whole buffer, 1000 frames of 2 bytes, so nothing wraps and
  // p1 alone covers all the samples.
  ASSERT_EQ(ch.buffer->Lock(0, 2000, &p1, &n1, &p2, &n2), 0);
  EXPECT_EQ(std::memcmp(p1, w.samples.data(), 2000), 0);
  ch.buffer->Unlock(p1, n1, p2, n2);
  // Unlike the lost buffer above, a generic lock error is not retried: DecodeSample logs it and
  // returns false.
  platform::InjectSoundFailure(platform::SoundOp::Lock, platform::sounderr::Generic);
  EXPECT_FALSE(ch.DecodeSample(info));
  EXPECT_TRUE(Logged("Failed to lock sound buffer."));
  platform::InjectSoundFailure(platform::SoundOp::Unlock, platform::sounderr::Generic);
  EXPECT_FALSE(ch.DecodeSample(info));
  EXPECT_TRUE(Logged("Failed to unlock sound buffer."));
  // The channel's buffer came from this device, so it is released first.
  ch.ReleaseBuffer();
  device->Release();
}
