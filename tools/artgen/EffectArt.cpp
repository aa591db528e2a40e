// Animations and particles: contact sparks, glints, explosions, the rocket's blast and pieces,
// bubbles, the aiming path, the lost-life flash, and the four particle folders.
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "ArtPainters.h"
#include "ArtPalette.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// A burst of N rays at stage T (0..1) in a square of SIZE: grows, then thins out.
ArtCanvas Burst(int size, double t, Colour core, Colour rays, int n) {
  ArtCanvas c(size, size);
  const double cx = size / 2.0, r = (size / 2.0 - 1) * (0.35 + 0.65 * t);
  for (int i = 0; i < n; ++i) {
    const double a = i * 2 * kPi / n + t * 0.4;
    c.Line(cx + r * 0.3 * std::cos(a), cx + r * 0.3 * std::sin(a), cx + r * std::cos(a), cx + r * std::sin(a),
           std::max(1.0, 2.5 * (1 - t)), rays);
  }
  c.Circle(cx, cx, std::max(1.0, size * 0.18 * (1 - t)), core);
  return c;
}

// An explosion at stage T: a fire ball that swells and darkens into smoke.
ArtCanvas Explosion(int size, double t) {
  ArtCanvas c(size, size);
  const double cx = size / 2.0, r = (size / 2.0 - 2) * (0.3 + 0.7 * std::sqrt(t));
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cx, 0, cx, cx, r);
  const Colour a = MixColour(Hex(0xFFF4C0), Hex(0x5A4A48), t), b = MixColour(Hex(0xF05A14), Hex(0x2A2428), t);
  cairo_pattern_add_color_stop_rgba(p, 0, a.r, a.g, a.b, 1);
  cairo_pattern_add_color_stop_rgba(p, 0.7, b.r, b.g, b.b, 1);
  cairo_pattern_add_color_stop_rgba(p, 1, b.r, b.g, b.b, 0);
  // A lumpy edge: eight lobes round the centre.
  for (int i = 0; i < 8; ++i) {
    const double ang = i * kPi / 4 + t;
    cairo_new_sub_path(c.Cr());
    cairo_arc(c.Cr(), cx + r * 0.45 * std::cos(ang), cx + r * 0.45 * std::sin(ang), r * 0.55, 0, 2 * kPi);
  }
  cairo_set_source(c.Cr(), p);
  cairo_fill(c.Cr());
  cairo_pattern_destroy(p);
  return c;
}

std::vector<ArtCanvas> Frames(int n, const std::function<ArtCanvas(double)>& draw) {
  std::vector<ArtCanvas> v;
  for (int i = 0; i < n; ++i) v.push_back(draw(n == 1 ? 0 : double(i) / (n - 1)));
  return v;
}

// Four particle stages in a folder: new, then fading.
void Particles(ArtWriter& out, const std::string& folder, Colour inner, Colour outer, int size) {
  for (int i = 0; i < 4; ++i) {
    ArtCanvas c(size, size);
    const double k = 1.0 - i * 0.22;
    c.Circle(size / 2.0, size / 2.0, (size / 2.0 - 0.5) * k, MixColour(outer, Hex(0x202030), i * 0.2));
    c.Circle(size / 2.0, size / 2.0, (size / 4.0) * k, MixColour(inner, outer, i * 0.3));
    char name[80];
    std::snprintf(name, sizeof(name), "\\%05d.rgb", i);
    out.SaveImage("Images\\Particles\\" + folder + name, c, true);
  }
}

}  // namespace

void PaintEffects(ArtWriter& out) {
  out.SaveSkin("Images\\Anim\\one_contact",
               Frames(5, [](double t) { return Burst(24, t, Hex(0xFFFFFF), Hex(0xFFE27A), 6); }), {0}, true,
               SkinConfig{1});
  out.SaveSkin("Images\\Anim\\Shine", Frames(6, [](double t) {
                 return Burst(16, std::sin(t * kPi) * 0.8 + 0.1, Hex(0xFFFFFF), Hex(0xFFF4C0), 4);
               }),
               {0}, true, SkinConfig{1});
  out.SaveSkin("Images\\Anim\\block_expl", Frames(8, [](double t) { return Explosion(64, t); }), {0}, true,
               SkinConfig{1});
  SkinConfig fade{1};
  fade.useAlpha = true;
  out.SaveSkin("Images\\Anim\\rocket_expl", Frames(8, [](double t) { return Explosion(72, t); }), {0}, true, fade);

  // The rocket's pieces: fins, the nose and two bits of the body.
  std::vector<ArtCanvas> parts;
  for (int i = 0; i < 4; ++i) {
    ArtCanvas c(12, 10);
    cairo_move_to(c.Cr(), 1, 1 + i);
    cairo_line_to(c.Cr(), 11, 2);
    cairo_line_to(c.Cr(), 8 - i, 9);
    cairo_close_path(c.Cr());
    c.FillVertical(0, 10, i % 2 ? Hex(0xE8ECF4) : Hex(0xD83A34), i % 2 ? Hex(0x6A7080) : Hex(0x6A1A14));
    parts.push_back(std::move(c));
  }
  out.SaveSkin("Images\\Anim\\rocket_parts", parts, {0});

  // A bubble: three looks as it rises; drawn faint by the game.
  out.SaveSkin("Images\\anim\\bubble", Frames(3, [](double t) {
                 ArtCanvas c(14, 14);
                 const double r = 4 + 2.5 * t;
                 cairo_arc(c.Cr(), 7, 7, r, 0, 2 * kPi);
                 cairo_set_line_width(c.Cr(), 1.5);
                 cairo_set_source_rgba(c.Cr(), 0.85, 0.95, 1, 1);
                 cairo_stroke(c.Cr());
                 c.Circle(7 - r * 0.4, 7 - r * 0.4, 1.3, Hex(0xFFFFFF));
                 return c;
               }),
               {0});

  // The aiming path: a dot every step of the path and a ring where it meets a block.
  {
    std::vector<ArtCanvas> dot;
    dot.emplace_back(6, 6);
    dot[0].Circle(3, 3, 2.5, Hex(0xFFE27A));
    out.SaveSkin("Images\\Anim\\BallPath", dot, {0});
    std::vector<ArtCanvas> end;
    end.emplace_back(16, 16);
    cairo_arc(end[0].Cr(), 8, 8, 6, 0, 2 * kPi);
    cairo_set_line_width(end[0].Cr(), 2);
    cairo_set_source_rgba(end[0].Cr(), 1, 0.89, 0.48, 1);
    cairo_stroke(end[0].Cr());
    end[0].Circle(8, 8, 1.5, Hex(0xFFE27A));
    out.SaveSkin("Images\\Anim\\BallPathEnd", end, {0});
  }

  // The lost life: a red flash that bursts and fades round the life counter.
  out.SaveSkin("Images\\Anim\\loselife", Frames(8, [](double t) {
                 ArtCanvas c(56, 56);
                 c.Circle(28, 28, 8 + 18 * t, Hex(0xE84A3A, 0.9 * (1 - t) + 0.1));
                 c.Circle(28, 28, 6 + 10 * t, Hex(0xFFE27A, 1 - t * 0.8));
                 return c;
               }),
               {0}, true, SkinConfig{2});

  Particles(out, "Sparkle", Hex(0xFFFFFF), Hex(0xFFE27A), 6);
  Particles(out, "Fire1", Hex(0xE8E0D0), Hex(0xA89878), 8);
  Particles(out, "Smoke1", Hex(0xFFF4C0), Hex(0xF08A24), 6);
  Particles(out, "Fireball", Hex(0xFFF4C0), Hex(0xF05A14), 10);
}
