// The Ogg Vorbis encoder: analysis blocks to packets to pages, written out as they come.
#include "OggEncoder.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>

// Turns interleaved samples into a complete Ogg Vorbis stream in memory, which EncodeOgg then
// writes to disk in one go. Samples pass through the analysis state into blocks, blocks into
// packets, and packets through the stream state into pages appended to OUT. The three header
// packets must go in before any audio. OUT is emptied first, so a refused format leaves it empty.
bool EncodeOggBytes(std::vector<uint8_t>& out, const std::vector<int16_t>& pcm, int channels, long rate,
                    float quality, int serial, std::string* error) {
  out.clear();
  if (channels < 1 || channels > 2 || rate <= 0) {
    if (error) *error = "bad format";
    return false;
  }
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, channels, rate, quality) != 0) {
    vorbis_info_clear(&vi);
    if (error) *error = "encoder refused the format";
    return false;
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_comment_add_tag(&vc, "ENCODER", "plinkar2 musicgen");
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, serial);

  auto writePage = [&](const ogg_page& og) {
    out.insert(out.end(), og.header, og.header + og.header_len);
    out.insert(out.end(), og.body, og.body + og.body_len);
  };
  ogg_packet header, comment, code;
  vorbis_analysis_headerout(&vd, &vc, &header, &comment, &code);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comment);
  ogg_stream_packetin(&os, &code);
  // Flushing forces the headers out even if they do not fill a page, so the audio begins on a
  // fresh page as Vorbis requires.
  ogg_page og;
  while (ogg_stream_flush(&os, &og) != 0) writePage(og);

  // Whole frames only: 5 samples in stereo make 2 frames and the odd sample is dropped.
  const size_t frames = pcm.size() / static_cast<size_t>(channels);
  const size_t chunk = 1024;
  bool eos = false;
  size_t at = 0;
  while (!eos) {
    size_t n = std::min(chunk, frames - at);
    if (n > 0) {
      float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
      for (size_t i = 0; i < n; ++i)
        for (int c = 0; c < channels; ++c)
          buffer[c][i] = pcm[(at + i) * static_cast<size_t>(channels) + static_cast<size_t>(c)] / 32768.0f;
      vorbis_analysis_wrote(&vd, static_cast<int>(n));
      at += n;
    } else {
      // Writing 0 samples tells the encoder that the input has ended. It then hands out its last
      // blocks, and the final page carries the end mark that stops the outer loop. Empty input
      // comes straight here.
      vorbis_analysis_wrote(&vd, 0);
    }
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet op;
      while (vorbis_bitrate_flushpacket(&vd, &op)) {
        ogg_stream_packetin(&os, &op);
        while (ogg_stream_pageout(&os, &og) != 0) {
          writePage(og);
          if (ogg_page_eos(&og)) eos = true;
        }
      }
    }
  }
  // Torn down in reverse order of set-up, since the block and the analysis state refer to the info
  // structure, which goes last.
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return true;
}

bool EncodeOgg(const std::string& path, const std::vector<int16_t>& pcm, int channels, long rate, float quality,
               int serial, std::string* error) {
  std::vector<uint8_t> bytes;
  // Encoding comes before opening, so a refused format does not truncate a file already there.
  if (!EncodeOggBytes(bytes, pcm, channels, rate, quality, serial, error)) return false;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    if (error) *error = "cannot write " + path;
    return false;
  }
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose stands first so that the file is closed even after a short write. Its result counts
  // too, because buffered bytes may fail only then.
  ok = std::fclose(f) == 0 && ok;
  if (!ok && error) *error = "cannot write " + path;
  return ok;
}
