// The face is opened with FreeType and handed to cairo, so the font is the file named and
// never one that the font configuration happens to pick.
#include "GlyphRenderer.h"

#include <cairo-ft.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>

struct FaceRenderer::Impl {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  cairo_font_face_t* cairoFace = nullptr;
  double size = 0;
  cairo_font_extents_t extents{};
  bool ok = false;

  // A context on SURFACE with the face at its size, drawn in grey without hinting, as the
  // measures and the strips must agree.
  cairo_t* Context(cairo_surface_t* surface) const {
    cairo_t* cr = cairo_create(surface);
    cairo_set_font_face(cr, cairoFace);
    cairo_set_font_size(cr, size);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
    return cr;
  }

  // TEXT's extents as the face sets it, measured on a scratch surface.
  cairo_text_extents_t TextExtents(const std::string& text) const {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = Context(s);
    cairo_text_extents_t e{};
    cairo_text_extents(cr, text.c_str(), &e);
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    return e;
  }
};

FaceRenderer::FaceRenderer(const std::string& fontFile, double pixelSize) : impl_(new Impl) {
  impl_->size = pixelSize;
  if (FT_Init_FreeType(&impl_->library) != 0) return;
  if (FT_New_Face(impl_->library, fontFile.c_str(), 0, &impl_->face) != 0) return;
  impl_->cairoFace = cairo_ft_font_face_create_for_ft_face(impl_->face, 0);
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
  cairo_t* cr = impl_->Context(s);
  cairo_font_extents(cr, &impl_->extents);
  impl_->ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
  cairo_destroy(cr);
  cairo_surface_destroy(s);
}

FaceRenderer::~FaceRenderer() {
  if (impl_->cairoFace) cairo_font_face_destroy(impl_->cairoFace);
  if (impl_->face) FT_Done_Face(impl_->face);
  if (impl_->library) FT_Done_FreeType(impl_->library);
}

bool FaceRenderer::Ok() const { return impl_->ok; }
int FaceRenderer::Ascent() const { return static_cast<int>(std::ceil(impl_->extents.ascent)); }
int FaceRenderer::Descent() const { return static_cast<int>(std::ceil(impl_->extents.descent)); }

double FaceRenderer::Advance(const std::string& text) const { return impl_->TextExtents(text).x_advance; }

bool FaceRenderer::Render(const std::string& text, int baseline, int height, GlyphCoverage& out, double shift) const {
  if (!impl_->ok || height <= 0) return false;
  const cairo_text_extents_t e = impl_->TextExtents(text);
  // Room for the ink wherever it lies against the pen, and two columns on each side.
  const double left = std::min(0.0, e.x_bearing), right = std::max(e.x_advance, e.x_bearing + e.width);
  const int width = static_cast<int>(std::ceil(right - left)) + 4;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
  cairo_t* cr = impl_->Context(s);
  cairo_set_source_rgba(cr, 0, 0, 0, 1);
  cairo_move_to(cr, 2 - left + shift, baseline);
  cairo_show_text(cr, text.c_str());
  cairo_surface_flush(s);
  const bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
  const int stride = cairo_image_surface_get_stride(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  out.pen = 2 - left + shift;
  out.width = width;
  out.height = height;
  out.coverage.assign(static_cast<size_t>(width) * height, 0);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) out.coverage[static_cast<size_t>(y) * width + x] = data[y * stride + x];
  cairo_destroy(cr);
  cairo_surface_destroy(s);
  return ok;
}
