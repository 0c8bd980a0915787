// Draws the game's icon: a spawn door at dusk with an enemy in it, under the HUD's crosshair.
// One list of shapes is both rasterised to PNG at each size asked for and written as SVG, so
// the scalable icon and the bitmaps are the same drawing and the repository holds no art.
//
// Usage: gen_icon OUTPUT_DIR SIZE...   writes OUTPUT_DIR/SIZE/holdout.png and holdout.svg
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Channels run from 0 to 1 and are not multiplied by alpha; alpha defaults to opaque.
struct Color {
    float r, g, b, a = 1;
};

// Shapes in a 256-unit square, y down, as SVG reads them.
enum class Kind { RoundedRect, Circle, Ring };
struct Shape {
    Kind kind;
    float x, y, w, h;   // rectangle: corner and size; circle and ring: centre in x, y, radius in w
    float corner;       // rectangle: corner radius; ring: line width
    Color top, bottom;  // a vertical gradient over the shape's own height
};

// Svg writes 256 into its header as text, so a change here has to be made there too.
constexpr float kCanvas = 256;
constexpr Color kDuskTop{0.16f, 0.20f, 0.33f}, kDuskBottom{0.86f, 0.47f, 0.24f};
constexpr Color kWall{0.18f, 0.16f, 0.15f}, kDoorway{0.07f, 0.05f, 0.05f};
constexpr Color kSkin{0.45f, 0.58f, 0.38f}, kCloth{0.32f, 0.30f, 0.36f};
constexpr Color kCrosshair{0.95f, 0.75f, 0.20f}, kOutline{0.05f, 0.05f, 0.05f, 0.85f};

// The list runs from back to front, and both renderers paint in that order, so moving an entry
// changes what covers what.
std::vector<Shape> Drawing() {
    std::vector<Shape> s;
    auto rect = [&](float x, float y, float w, float h, float corner, Color top, Color bottom) {
        s.push_back({Kind::RoundedRect, x, y, w, h, corner, top, bottom});
    };
    auto circle = [&](float x, float y, float r, Color c) { s.push_back({Kind::Circle, x, y, r, r, 0, c, c}); };
    rect(8, 8, 240, 240, 44, kDuskTop, kDuskBottom);
    // The wall spans x 52 to 204, exactly between the backdrop's rounded corners (8 + 44 and 248 -
    // 44), so its square foot at y 248 does not stick out past them.
    rect(52, 70, 152, 178, 6, kWall, kWall);
    rect(80, 98, 96, 150, 4, kDoorway, kDoorway);
    // The enemy: shoulders and arms reaching out, then the head the crosshair sits on.
    rect(98, 150, 60, 98, 22, kCloth, kCloth);
    rect(84, 160, 22, 60, 10, kCloth, kCloth);
    rect(150, 160, 22, 60, 10, kCloth, kCloth);
    circle(128, 128, 22, kSkin);
    // The crosshair: four outlined ticks and a ring around the head.
    s.push_back({Kind::Ring, 128, 128, 40, 40, 10, kOutline, kOutline});
    // Same radius as the outline ring but half the line width, which leaves 2.5 units of outline
    // visible on either side.
    s.push_back({Kind::Ring, 128, 128, 40, 40, 5, kCrosshair, kCrosshair});
    // Sides 0 to 3 are left, top, right and bottom: even ones lie across, and the first two take
    // the negative sign. Side 0 is centred at x = 128 - 62 = 66.
    for (int side = 0; side < 4; ++side) {
        bool across = side % 2 == 0;
        float sign = side < 2 ? -1.f : 1.f;
        float cx = 128 + (across ? sign * 62 : 0), cy = 128 + (across ? 0 : sign * 62);
        float w = across ? 34 : 10, h = across ? 10 : 34;
        // Pushed before the tick, so the tick covers all but a 3-unit border.
        rect(cx - w / 2 - 3, cy - h / 2 - 3, w + 6, h + 6, 4, kOutline, kOutline);
        rect(cx - w / 2, cy - h / 2, w, h, 2, kCrosshair, kCrosshair);
    }
    return s;
}

// Blends from top to bottom by height: the backdrop at y 128 gives t = (128 - 8) / 240 = 0.5 and
// red 0.51. The clamp matters for rings, whose line reaches half its width beyond the radius.
Color ColorAt(const Shape& s, float y) {
    float top = s.kind == Kind::RoundedRect ? s.y : s.y - s.w;
    float height = s.kind == Kind::RoundedRect ? s.h : 2 * s.w;
    float t = std::clamp((y - top) / height, 0.f, 1.f);
    return {s.top.r + (s.bottom.r - s.top.r) * t, s.top.g + (s.bottom.g - s.top.g) * t,
            s.top.b + (s.bottom.b - s.top.b) * t, s.top.a + (s.bottom.a - s.top.a) * t};
}

bool Covers(const Shape& s, float x, float y) {
    switch (s.kind) {
        case Kind::Circle: return std::hypot(x - s.x, y - s.y) <= s.w;
        case Kind::Ring: return std::abs(std::hypot(x - s.x, y - s.y) - s.w) <= s.corner / 2;
        case Kind::RoundedRect: {
            // Distances beyond the rectangle inset by the corner radius, zero inside it. Only near
            // a corner are both positive, which makes the limit an arc: on the backdrop (10, 10)
            // gives 42 and 42, about 59.4 against 44, so it is outside, while (128, 10) gives 0
            // and 42 and is inside.
            float dx = std::max({s.x + s.corner - x, 0.f, x - (s.x + s.w - s.corner)});
            float dy = std::max({s.y + s.corner - y, 0.f, y - (s.y + s.h - s.corner)});
            return x >= s.x && x <= s.x + s.w && y >= s.y && y <= s.y + s.h && std::hypot(dx, dy) <= s.corner;
        }
    }
    return false;
}

// Four by four samples a pixel, blended in order; transparent where no shape covers.
std::vector<unsigned char> Rasterise(const std::vector<Shape>& shapes, int size) {
    constexpr int kSamples = 4;
    // Rows run from the top without padding, four bytes a pixel, which is the stride main passes
    // to the PNG writer.
    std::vector<unsigned char> rgba(static_cast<size_t>(size) * size * 4);
    float scale = kCanvas / size;
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            float sum[4] = {0, 0, 0, 0};
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    // Samples sit at the centres of a 4 by 4 grid. At size 64 a pixel is 4 units
                    // wide, so the first sample is at 0.125 * 4 = 0.5.
                    float x = (px + (sx + 0.5f) / kSamples) * scale, y = (py + (sy + 0.5f) / kSamples) * scale;
                    float c[4] = {0, 0, 0, 0};  // premultiplied
                    for (const Shape& s : shapes) {
                        if (!Covers(s, x, y)) continue;
                        Color k = ColorAt(s, y);
                        // An opaque colour replaces what lies below; the outline's alpha of 0.85
                        // keeps 15 percent of it. Alpha follows the same rule, so the sample stays
                        // premultiplied.
                        c[0] = k.r * k.a + c[0] * (1 - k.a);
                        c[1] = k.g * k.a + c[1] * (1 - k.a);
                        c[2] = k.b * k.a + c[2] * (1 - k.a);
                        c[3] = k.a + c[3] * (1 - k.a);
                    }
                    for (int i = 0; i < 4; ++i) sum[i] += c[i];
                }
            }
            unsigned char* out = &rgba[(static_cast<size_t>(py) * size + px) * 4];
            float alpha = sum[3] / (kSamples * kSamples);
            for (int i = 0; i < 3; ++i) {
                // PNG wants colour without alpha multiplied in. Dividing by summed alpha keeps
                // uncovered samples from darkening an edge: 8 of 16 opaque samples of red 0.8 give
                // 6.4 / 8 = 0.8, with alpha 0.5. A pixel with no coverage would divide by zero,
                // hence the test.
                float straight = sum[3] > 0 ? sum[i] / sum[3] : 0;
                out[i] = static_cast<unsigned char>(std::lround(std::clamp(straight, 0.f, 1.f) * 255));
            }
            out[3] = static_cast<unsigned char>(std::lround(alpha * 255));
        }
    }
    return rgba;
}

// Drops alpha, which Svg writes separately. Channels must stay within 0 to 1, so that each takes
// two digits and the text fills the buffer exactly with its terminator; kDoorway gives #120d0d.
std::string Hex(Color c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", static_cast<int>(std::lround(c.r * 255)),
                  static_cast<int>(std::lround(c.g * 255)), static_cast<int>(std::lround(c.b * 255)));
    return text;
}

std::string Svg(const std::vector<Shape>& shapes) {
    std::string svg =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 256 256\">\n";
    // Kept apart because gradients turn up while the shapes are walked, yet are written ahead of
    // the body.
    std::string defs, body;
    int gradients = 0;
    for (const Shape& s : shapes) {
        std::string fill = Hex(s.top);
        // Compares the colours as they will be written, so ends that round to the same hex get a
        // plain fill.
        if (Hex(s.top) != Hex(s.bottom)) {
            std::string id = "g" + std::to_string(gradients++);
            // Gradient coordinates are relative to the shape's bounding box by default, so 0 to 1
            // downwards matches ColorAt.
            defs += "<linearGradient id=\"" + id +
                    "\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\"><stop offset=\"0\" stop-color=\"" + Hex(s.top) +
                    "\"/><stop offset=\"1\" stop-color=\"" + Hex(s.bottom) + "\"/></linearGradient>\n";
            fill = "url(#" + id + ")";
        }
        // One opacity covers the whole element, so a shape's top and bottom need equal alpha to
        // match the bitmap.
        std::string opacity = s.top.a < 1 ? " opacity=\"" + std::to_string(s.top.a) + "\"" : "";
        char shape[256];
        switch (s.kind) {
            case Kind::RoundedRect:
                std::snprintf(shape, sizeof shape, "<rect x=\"%g\" y=\"%g\" width=\"%g\" height=\"%g\" rx=\"%g\"", s.x,
                              s.y, s.w, s.h, s.corner);
                body += shape + std::string(" fill=\"") + fill + "\"" + opacity + "/>\n";
                break;
            case Kind::Circle:
                std::snprintf(shape, sizeof shape, "<circle cx=\"%g\" cy=\"%g\" r=\"%g\"", s.x, s.y, s.w);
                body += shape + std::string(" fill=\"") + fill + "\"" + opacity + "/>\n";
                break;
            case Kind::Ring:
                // A stroke is centred on the radius, half its width to each side, just as Covers
                // measures a ring.
                std::snprintf(shape, sizeof shape,
                              "<circle cx=\"%g\" cy=\"%g\" r=\"%g\" fill=\"none\" stroke-width=\"%g\"", s.x, s.y, s.w,
                              s.corner);
                body += shape + std::string(" stroke=\"") + fill + "\"" + opacity + "/>\n";
                break;
        }
    }
    if (!defs.empty()) svg += "<defs>\n" + defs + "</defs>\n";
    return svg + body + "</svg>\n";
}

}  // namespace

// Returns 2 for bad arguments and 1 when a file cannot be written. Sizes are handled in turn, so
// those before a refused one are already on disk.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: gen_icon OUTPUT_DIR SIZE...\n");
        return 2;
    }
    std::filesystem::path out = argv[1];
    std::vector<Shape> shapes = Drawing();
    for (int i = 2; i < argc; ++i) {
        // Text that is not a number becomes 0 and is refused by the range check.
        int size = std::atoi(argv[i]);
        if (size < 16 || size > 1024) {
            std::fprintf(stderr, "gen_icon: size %s: expected 16 to 1024 pixels\n", argv[i]);
            return 2;
        }
        std::filesystem::create_directories(out / argv[i]);
        std::string png = (out / argv[i] / "holdout.png").string();
        std::vector<unsigned char> rgba = Rasterise(shapes, size);
        if (!stbi_write_png(png.c_str(), size, size, 4, rgba.data(), size * 4)) {
            std::fprintf(stderr, "gen_icon: cannot write %s\n", png.c_str());
            return 1;
        }
    }
    // The directory exists by now: at least one size is required, and the loop created its folder
    // inside it.
    std::ofstream svg(out / "holdout.svg");
    svg << Svg(shapes);
    // Also catches a failed open, since writing to such a stream leaves it in a failed state.
    if (!svg) {
        std::fprintf(stderr, "gen_icon: cannot write %s\n", (out / "holdout.svg").c_str());
        return 1;
    }
    return 0;
}
