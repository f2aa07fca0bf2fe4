// cardart: draws the card collection's pictures: each card's hero image, the card face's
// background and the card back shared by every card, and the starter pack's picture and
// mask. The back-end serves them from its static folder; the codex names them. Beside them
// it draws the players' avatars, which the avatar list (assets/SocialScriptable.json) names.
//
//   cardart --out assets/static           rewrite every picture
//   cardart --out assets/static --check   compare the pixels instead; exit 1 when one differs
//
// Shapes and gradients only, no text: the same cairo draws the same pixels on every machine.

#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "ToolCommandLine.hpp"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Each part runs from 0 to 1, as cairo takes it. The drawings darken a colour by multiplying all
// three parts by the same share.
struct Rgb {
  double r, g, b;
};

// One file to draw: its name inside the output folder, its size in pixels and the function that
// paints it. `draw` gets the size as doubles, so that shapes can be placed as shares of it.
struct Picture {
  std::string name;
  int width, height;
  std::function<void(cairo_t*, double, double)> draw;
};

// A star of `points` points around the centre, the inner radius a share of the outer.
void Star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn) {
  // Corners alternate between the two radii, both lengths in pixels. Five points make ten corners,
  // 36 degrees apart. Taking off a quarter turn puts the first corner straight above the centre,
  // since cairo's y grows downwards; `turn` is in radians and turns the star clockwise.
  for (int i = 0; i < points * 2; ++i) {
    const double radius = i % 2 == 0 ? outer : inner;
    const double angle = turn + kPi * i / points - kPi / 2.0;
    if (i == 0) cairo_move_to(cr, cx + radius * std::cos(angle), cy + radius * std::sin(angle));
    else cairo_line_to(cr, cx + radius * std::cos(angle), cy + radius * std::sin(angle));
  }
  // Closing joins the last corner to the first, which a stroke would otherwise leave open. The
  // function only builds the path; the caller sets the colour and fills or strokes it.
  cairo_close_path(cr);
}

// A card's hero: a glow in its colour behind an emblem of its own number of points.
Picture Hero(const std::string& card, Rgb colour, int points, double turn) {
  // The lambda captures by value because it runs later, from Draw, when the parameters of this
  // call are gone.
  return {"card_" + card + ".png", 192, 176, [=](cairo_t* cr, double w, double h) {
            // The glow ends at radius 192 * 0.6 = 115.2, while a corner is about 130 pixels from
            // the centre. Beyond the last stop cairo keeps its colour, here with alpha 0, so the
            // corners stay transparent.
            cairo_pattern_t* glow = cairo_pattern_create_radial(w / 2, h / 2, 4, w / 2, h / 2, w * 0.6);
            cairo_pattern_add_color_stop_rgba(glow, 0, colour.r, colour.g, colour.b, 0.9);
            cairo_pattern_add_color_stop_rgba(glow, 1, colour.r * 0.2, colour.g * 0.2, colour.b * 0.2, 0.0);
            cairo_set_source(cr, glow);
            cairo_paint(cr);
            // The context holds its own reference to the pattern while it is the source; this
            // gives up the one held here, which would otherwise leak.
            cairo_pattern_destroy(glow);
            Star(cr, w / 2, h / 2, h * 0.38, h * 0.16, points, turn);
            cairo_set_source_rgba(cr, 1.0, 1.0, 1.0, 0.9);
            // Keeps the path for the stroke below. A plain cairo_fill would clear it, and the
            // emblem would have no edge.
            cairo_fill_preserve(cr);
            cairo_set_line_width(cr, 4.0);
            cairo_set_source_rgb(cr, colour.r * 0.5, colour.g * 0.5, colour.b * 0.5);
            cairo_stroke(cr);
          }};
}

// A player's avatar: a disc in its colour, lit from above, round an emblem of its own.
Picture AvatarPicture(const std::string& avatar, Rgb colour, int points, double turn) {
  return {"avatar_" + avatar + ".png", 256, 256, [=](cairo_t* cr, double w, double h) {
            // The radius is 256 * 0.48 = 122.88. The rim's line of 8 adds 4 outside it, reaching
            // 126.88 of the 128 available, so the picture's edge does not cut it. Outside the disc
            // the picture stays transparent.
            cairo_arc(cr, w / 2, h / 2, w * 0.48, 0, 2 * kPi);
            cairo_pattern_t* light = cairo_pattern_create_linear(0, 0, 0, h);
            cairo_pattern_add_color_stop_rgb(light, 0, colour.r, colour.g, colour.b);
            cairo_pattern_add_color_stop_rgb(light, 1, colour.r * 0.35, colour.g * 0.35, colour.b * 0.35);
            cairo_set_source(cr, light);
            cairo_fill_preserve(cr);
            cairo_pattern_destroy(light);
            cairo_set_line_width(cr, 8.0);
            cairo_set_source_rgba(cr, 1.0, 1.0, 1.0, 0.8);
            // The stroke also clears the circle from the path, so the fill after Star paints the
            // emblem alone.
            cairo_stroke(cr);
            Star(cr, w / 2, h / 2, h * 0.3, h * 0.13, points, turn);
            cairo_set_source_rgba(cr, 1.0, 1.0, 1.0, 0.92);
            cairo_fill(cr);
          }};
}

// The list that both drawing and checking go through. Each name must be used once, since all the
// files share one folder and a second picture of the same name would overwrite the first.
std::vector<Picture> Pictures() {
  std::vector<Picture> pictures{
      Hero("ember_wing", {0.95, 0.40, 0.15}, 5, 0.0),   Hero("tide_runner", {0.15, 0.55, 0.90}, 6, 0.2),
      Hero("dust_devil", {0.80, 0.65, 0.35}, 7, 0.4),   Hero("gale_hook", {0.45, 0.85, 0.60}, 4, 0.3),
      Hero("storm_lance", {0.35, 0.45, 1.00}, 8, 0.0),  Hero("frost_spiral", {0.60, 0.90, 1.00}, 9, 0.1),
      Hero("sun_halo", {1.00, 0.80, 0.20}, 12, 0.0)};
  pictures.push_back({"card_background.png", 192, 176, [](cairo_t* cr, double w, double h) {
                        cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, h);
                        cairo_pattern_add_color_stop_rgb(sky, 0, 0.10, 0.12, 0.28);
                        cairo_pattern_add_color_stop_rgb(sky, 1, 0.30, 0.16, 0.36);
                        cairo_set_source(cr, sky);
                        cairo_paint(cr);
                        cairo_pattern_destroy(sky);
                        cairo_set_source_rgba(cr, 1.0, 1.0, 1.0, 0.08);
                        for (int i = 0; i < 6; ++i) {
                          // The centre lies below the picture, at 176 * 1.1 = 193.6, so only the
                          // upper arcs show. The radii grow by 26.4 from 52.8 to 184.8, which puts
                          // the highest arc's top at y = 8.8.
                          cairo_arc(cr, w / 2, h * 1.1, h * (0.3 + 0.15 * i), 0, 2 * kPi);
                          cairo_set_line_width(cr, 3.0);
                          // Stroking inside the loop empties the path each time; otherwise
                          // cairo_arc would draw a line from the end of one circle to the start of
                          // the next.
                          cairo_stroke(cr);
                        }
                      }});
  pictures.push_back({"card_back.png", 200, 265, [](cairo_t* cr, double w, double h) {
                        cairo_set_source_rgb(cr, 0.12, 0.18, 0.42);
                        cairo_paint(cr);
                        cairo_set_source_rgb(cr, 0.35, 0.50, 0.95);
                        cairo_set_line_width(cr, 6.0);
                        // The line is 6 wide and centred on this rectangle, so the frame covers 9
                        // to 15 pixels from each edge. The star after it is filled in the same
                        // blue, as the source has not changed.
                        cairo_rectangle(cr, 12, 12, w - 24, h - 24);
                        cairo_stroke(cr);
                        Star(cr, w / 2, h / 2, w * 0.3, w * 0.12, 4, 0.0);
                        cairo_fill(cr);
                      }});
  pictures.push_back({"pack_starter.png", 240, 412, [](cairo_t* cr, double w, double h) {
                        // Runs from the top left corner to the bottom right one, with the lightest
                        // colour halfway.
                        cairo_pattern_t* foil = cairo_pattern_create_linear(0, 0, w, h);
                        cairo_pattern_add_color_stop_rgb(foil, 0, 0.92, 0.36, 0.22);
                        cairo_pattern_add_color_stop_rgb(foil, 0.5, 0.98, 0.62, 0.30);
                        cairo_pattern_add_color_stop_rgb(foil, 1, 0.78, 0.22, 0.24);
                        cairo_set_source(cr, foil);
                        cairo_paint(cr);
                        cairo_pattern_destroy(foil);
                        cairo_set_source_rgb(cr, 0.98, 0.85, 0.40);
                        // The strip is 41.2 pixels high. The mask below repeats this rectangle and
                        // the star with the same numbers, so a change to either shape must be made
                        // in both pictures or the shine will no longer match.
                        cairo_rectangle(cr, 0, 0, w, h * 0.1);
                        cairo_fill(cr);
                        Star(cr, w / 2, h * 0.55, w * 0.32, w * 0.14, 5, 0.0);
                        cairo_set_source_rgba(cr, 1.0, 1.0, 1.0, 0.85);
                        cairo_fill(cr);
                      }});
  // White where the pack shines, black where it stays matte.
  pictures.push_back({"pack_starter_mask.png", 240, 412, [](cairo_t* cr, double w, double h) {
                        cairo_set_source_rgb(cr, 0, 0, 0);
                        cairo_paint(cr);
                        cairo_set_source_rgb(cr, 1, 1, 1);
                        Star(cr, w / 2, h * 0.55, w * 0.32, w * 0.14, 5, 0.0);
                        cairo_fill(cr);
                        cairo_rectangle(cr, 0, 0, w, h * 0.1);
                        cairo_fill(cr);
                      }});
  // The elements of a braced list are const, so the loop takes a copy, which can then be moved
  // into the vector.
  for (Picture avatar : {AvatarPicture("comet", {0.20, 0.60, 0.95}, 5, 0.0), AvatarPicture("falcon", {0.85, 0.45, 0.20}, 3, 0.0),
                         AvatarPicture("nebula", {0.60, 0.30, 0.85}, 8, 0.2), AvatarPicture("viper", {0.25, 0.75, 0.35}, 4, 0.4),
                         AvatarPicture("aurora", {0.30, 0.85, 0.75}, 6, 0.0), AvatarPicture("ember", {0.95, 0.30, 0.20}, 7, 0.1),
                         AvatarPicture("glacier", {0.65, 0.85, 1.00}, 6, 0.26), AvatarPicture("tempest", {0.35, 0.40, 0.70}, 9, 0.0)})
    pictures.push_back(std::move(avatar));
  return pictures;
}

// Paints one picture on a new surface, which cairo starts fully transparent. The caller owns the
// result and must destroy it.
cairo_surface_t* Draw(const Picture& picture) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture.width, picture.height);
  cairo_t* cr = cairo_create(surface);
  picture.draw(cr, picture.width, picture.height);
  cairo_destroy(cr);
  // cairo asks for a flush before the pixel memory is read directly, as SamePixels does.
  cairo_surface_flush(surface);
  return surface;
}

// False also when the file is missing or is not a readable PNG: cairo then returns a surface in an
// error state, not null. The status is tested first, so nothing more is read from such a surface.
bool SamePixels(cairo_surface_t* drawn, const std::filesystem::path& file) {
  cairo_surface_t* stored = cairo_image_surface_create_from_png(file.c_str());
  bool same = cairo_surface_status(stored) == CAIRO_STATUS_SUCCESS &&
              cairo_image_surface_get_width(stored) == cairo_image_surface_get_width(drawn) &&
              cairo_image_surface_get_height(stored) == cairo_image_surface_get_height(drawn);
  if (same) {
    cairo_surface_flush(stored);
    // Only the bytes that hold pixels are compared, four for each, so 768 for a row 192 wide. Rows
    // are taken one by one, each surface with its own stride, because a stride may include padding
    // whose content means nothing.
    const int height = cairo_image_surface_get_height(drawn), row = cairo_image_surface_get_width(drawn) * 4;
    for (int y = 0; same && y < height; ++y)
      same = std::memcmp(cairo_image_surface_get_data(drawn) + y * cairo_image_surface_get_stride(drawn),
                         cairo_image_surface_get_data(stored) + y * cairo_image_surface_get_stride(stored), row) == 0;
  }
  cairo_surface_destroy(stored);
  return same;
}

}  // namespace

int main(int argc, char** argv) {
  std::string folder;
  bool check = false;
  CLI::App app("Draws the card collection's pictures that the back-end serves.", "cardart");
  app.add_option("--out", folder, "the pictures' folder (assets/static)")->type_name("DIR")->required();
  app.add_flag("--check", check, "compare with what is there instead of drawing; exit 1 when a picture differs");
  // The test is whether a code was returned, not what it is: `--help` returns 0, which still ends
  // the run here. The program's name is skipped, as Parse expects.
  if (const auto ended = ToolCommandLine::Parse(app, std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr))
    return *ended;
  const std::filesystem::path out = folder;
  // A check creates nothing; when the folder is missing, each picture counts as different.
  if (!check) std::filesystem::create_directories(out);
  // Failures are counted instead of ending the loop, so one run names every picture at fault.
  // Files in the folder that Pictures does not list are not looked at.
  int failures = 0;
  for (const Picture& picture : Pictures()) {
    cairo_surface_t* surface = Draw(picture);
    const std::filesystem::path file = out / picture.name;
    if (check) {
      if (!SamePixels(surface, file)) {
        std::fprintf(stderr, "%s differs from what cardart draws\n", file.c_str());
        ++failures;
      }
    } else if (cairo_surface_write_to_png(surface, file.c_str()) != CAIRO_STATUS_SUCCESS) {
      std::fprintf(stderr, "%s cannot be written\n", file.c_str());
      ++failures;
    }
    // Reached on each path through the loop, whether the picture matched, differed, was written or
    // failed, so no surface outlives its turn.
    cairo_surface_destroy(surface);
  }
  return failures == 0 ? 0 : 1;
}
