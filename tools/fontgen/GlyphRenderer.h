// Glyphs of one TrueType face at one pixel size, drawn by cairo through FreeType.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct GlyphCoverage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> coverage;  // row by row, 0..255
  double pen = 0;  // the column where the pen stood when the glyph was drawn
};

class FaceRenderer {
 public:
  // FONTFILE at PIXELSIZE pixels to the em; false from Ok() when the face cannot be read.
  FaceRenderer(const std::string& fontFile, double pixelSize);
  ~FaceRenderer();
  FaceRenderer(const FaceRenderer&) = delete;
  FaceRenderer& operator=(const FaceRenderer&) = delete;

  bool Ok() const;
  // The rows above and below the baseline that any glyph of the face may reach.
  int Ascent() const;
  int Descent() const;
  // Draws TEXT (UTF-8) with its baseline on row BASELINE of a box HEIGHT rows tall; the box is
  // as wide as the text's advance plus a few columns, the ink starting a little right of 0, the
  // pen moved right by SHIFT (a fraction of a pixel).
  bool Render(const std::string& text, int baseline, int height, GlyphCoverage& out, double shift = 0) const;
  // How far cairo moves the pen over TEXT (UTF-8), in pixels: the text as the face sets it.
  double Advance(const std::string& text) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
