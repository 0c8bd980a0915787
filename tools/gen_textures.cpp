// Writes the renderer's material textures and the sky's clouds as PNG files, painted from
// tileable noise, cells and patterns, so the repository holds no image files. Every texture
// repeats seamlessly; a material's channels average to the neutral level (material_list.h).
// Also writes textures.txt, one name a line, the set the build promises.
//
// Usage: gen_textures OUTPUT_DIR
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/material_list.h"

namespace {

// Side of every texture in pixels. Most patterns are laid out in tile fractions and keep their
// look if this changes, but Grain, the concrete seams and the cloth and canvas weaves are measured
// in pixels, so they change scale against the tile.
constexpr int kSize = holdout::kMaterialTexturePixels;
constexpr float kPi = 3.14159265f;

struct Rgb {
    float r, g, b;
};
Rgb operator*(Rgb c, float k) { return {c.r * k, c.g * k, c.b * k}; }
Rgb operator+(Rgb a, Rgb b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
// t is not clamped: 0 gives a, 1 gives b, and anything outside that range extrapolates, so callers
// pass weights already held to 0-1.
Rgb Mix(Rgb a, Rgb b, float t) { return a * (1 - t) + b * t; }

float Clamp01(float x) { return std::clamp(x, 0.0f, 1.0f); }
float SmoothStep(float edge0, float edge1, float x) {
    float t = Clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3 - 2 * t);
}

// A repeatable value in [0, 1) for a lattice point; the same inputs give the same value on
// every build.
float Hash(int x, int y, uint32_t seed) {
    // The casts to unsigned matter: these products overflow 32 bits, which wraps harmlessly for
    // unsigned but is undefined for int. Changing any constant here repaints every texture.
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // Only 24 bits are kept because a float holds that many exactly; more could round up to 1.0
    // and break the half-open range.
    return static_cast<float>(h & 0xffffff) / 16777216.0f;
}

// C++ leaves a negative remainder for negative i, hence the second step: Wrap(-1, 4) is -1, then
// 3, then 3. period must be positive.
int Wrap(int i, int period) { return ((i % period) + period) % period; }

// Smooth value noise in [0, 1] over a lattice of period cells across the tile (u, v in 0-1),
// wrapping at the tile's edges.
float ValueNoise(float u, float v, int period, uint32_t seed) {
    float x = u * static_cast<float>(period), y = v * static_cast<float>(period);
    int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
    float fx = x - static_cast<float>(xi), fy = y - static_cast<float>(yi);
    // Easing the fractions makes the slope zero at each lattice line, so neighbouring cells join
    // without visible creases.
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    // Wrapping the lattice point before hashing is what makes the noise tile. With period 4 and u
    // = 0.9, x is 3.6, so the right-hand corner is column 4, which wraps to column 0, the same
    // value the next tile starts with. It also lets callers pass u or v outside 0-1.
    auto at = [&](int dx, int dy) { return Hash(Wrap(xi + dx, period), Wrap(yi + dy, period), seed); };
    float top = at(0, 0) + (at(1, 0) - at(0, 0)) * fx;
    float bottom = at(0, 1) + (at(1, 1) - at(0, 1)) * fx;
    return top + (bottom - top) * fy;
}

// Octaves of value noise from period cells up, each twice as fine and half as strong; 0-1.
float Fbm(float u, float v, int period, int octaves, uint32_t seed) {
    float sum = 0, weight = 0, amplitude = 1;
    for (int i = 0; i < octaves; ++i) {
        // Doubling a whole period keeps it whole, so each octave still wraps at the tile's edge.
        // The seed step gives the octaves different lattices; without it they would share hash
        // values at common lattice points.
        sum += amplitude * ValueNoise(u, v, period << i, seed + static_cast<uint32_t>(i) * 31u);
        weight += amplitude;
        amplitude *= 0.5f;
    }
    // Dividing by the total weight keeps the result in 0-1 for any octave count: three octaves
    // weigh 1 + 0.5 + 0.25 = 1.75. At least one octave is needed, or this is 0 / 0.
    return sum / weight;
}

// Distances from (u, v) to the nearest and second-nearest of one random point per cell of a
// period x period grid, wrapping, in cells.
struct CellDistances {
    float nearest, second;
    int id;  // of the nearest cell, for per-cell colours
};
CellDistances Cells(float u, float v, int period, uint32_t seed) {
    float x = u * static_cast<float>(period), y = v * static_cast<float>(period);
    int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
    // 9 cells is beyond any distance the 3 x 3 search can meet (under 3), so the first two points
    // tried always replace these values.
    CellDistances d{9, 9, 0};
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            int cx = Wrap(xi + dx, period), cy = Wrap(yi + dy, period);
            // The position uses the unwrapped cell while the hash uses the wrapped one. A point
            // across the tile's edge is then measured where it appears in the repeat, not from the
            // far side of the tile.
            float px = static_cast<float>(xi + dx) + Hash(cx, cy, seed);
            float py = static_cast<float>(yi + dy) + Hash(cx, cy, seed + 7);
            float dist = std::hypot(px - x, py - y);
            if (dist < d.nearest) {
                // The old nearest must move to second before it is overwritten, or the second
                // distance would be lost.
                d.second = d.nearest;
                d.nearest = dist;
                d.id = cy * period + cx;
            } else if (dist < d.second) {
                d.second = dist;
            }
        }
    }
    return d;
}

// Fine per-pixel grain in [0, 1].
float Grain(int x, int y, uint32_t seed) { return Hash(x, y, seed); }

struct Texel {
    int x, y;    // pixel
    float u, v;  // 0-1 across the tile
};

Rgb Grass(Texel t) {
    float patches = Fbm(t.u, t.v, 2, 5, 11);
    float tufts = Fbm(t.u, t.v, 16, 3, 12);
    float blades = Grain(t.x, t.y, 15);
    Rgb dark{0.19f, 0.26f, 0.11f}, mid{0.31f, 0.38f, 0.17f}, dry{0.47f, 0.45f, 0.26f};
    Rgb c = Mix(dark, mid, SmoothStep(0.3f, 0.7f, patches));
    // Shifting u or v before sampling keeps the texture tileable, because the noise wraps for any
    // input.
    c = Mix(c, dry, SmoothStep(0.55f, 0.85f, Fbm(t.u + 0.37f, t.v, 3, 4, 13)) * 0.6f);
    float bare = SmoothStep(0.7f, 0.8f, Fbm(t.u, t.v + 0.5f, 4, 4, 14));
    c = Mix(c, Rgb{0.36f, 0.30f, 0.20f}, bare * 0.5f);
    // The brightness factor runs from 0.65 to 1.2, so the grain and tufts shade the colour without
    // ever blacking it out.
    return c * (0.75f + 0.35f * tufts + 0.2f * (blades - 0.5f));
}

Rgb Dirt(Texel t) {
    float lumps = Fbm(t.u, t.v, 4, 5, 21);
    Rgb c = Mix(Rgb{0.25f, 0.18f, 0.11f}, Rgb{0.42f, 0.32f, 0.21f}, lumps);
    CellDistances stones = Cells(t.u, t.v, 16, 22);
    // In cells, so a pebble's radius is 0.08 to 0.22 of a sixteenth of the tile. The second
    // argument to Hash picks separate draws for one stone: 0 decides whether it shows, 1 its size,
    // 2 its shade.
    float size = 0.08f + 0.14f * Hash(stones.id, 1, 23);
    float pebble = 1 - SmoothStep(size, size + 0.08f, stones.nearest);
    float shade = 0.7f + 0.3f * Hash(stones.id, 2, 23);
    // Every cell has a point, but only about 35 percent of them are drawn as stones; the weight of
    // 0 leaves the rest as plain dirt.
    c = Mix(c, Rgb{0.42f, 0.37f, 0.31f} * shade, pebble * (Hash(stones.id, 0, 23) < 0.35f ? 0.8f : 0.0f));
    return c * (0.85f + 0.3f * (Grain(t.x, t.y, 24) - 0.5f));
}

// Dark binder with stone grain, worn greyer in patches, and a few thin cracks that wander:
// each crack is where a warped noise crosses its middle level, kept only where a second noise
// allows, so they stay sparse and never form a grid of slabs.
Rgb Asphalt(Texel t) {
    float stones = Grain(t.x, t.y, 32);
    float fine = Fbm(t.u, t.v, 64, 2, 35);
    Rgb c = Rgb{0.15f, 0.15f, 0.16f} * (0.8f + 0.3f * fine + 0.18f * (stones - 0.5f));
    // Grain is evenly spread, so about 5 percent of pixels become light chips here and about 4
    // percent dark holes on the next line.
    if (stones > 0.95f) c = c * 1.6f;
    if (stones < 0.04f) c = c * 0.6f;
    float worn = SmoothStep(0.55f, 0.75f, Fbm(t.u, t.v, 3, 4, 31));
    c = Mix(c, Rgb{0.24f, 0.235f, 0.23f} * (0.85f + 0.3f * fine), worn * 0.32f);
    float warpU = 0.12f * Fbm(t.u, t.v, 4, 2, 37), warpV = 0.12f * Fbm(t.u, t.v, 4, 2, 38);
    // The warp offsets are themselves periodic, so the shifted lookup still tiles. A noise value
    // of 0.501 gives a line of 0.001, inside the crack's core; 0.51 gives 0.01, already outside
    // it.
    float line = std::abs(Fbm(t.u + warpU, t.v + warpV, 3, 4, 33) - 0.5f);
    float crack = (1 - SmoothStep(0.002f, 0.009f, line)) * SmoothStep(0.45f, 0.6f, Fbm(t.u, t.v, 2, 2, 34));
    return Mix(c, Rgb{0.04f, 0.04f, 0.04f}, crack * 0.9f);
}

Rgb Sand(Texel t) {
    float drift = Fbm(t.u, t.v, 4, 3, 41);
    // Ten whole waves fit down the tile, so the ripples meet at its edge; a fractional count would
    // leave a seam. The drift bends them by up to 2.5 waves and wraps by itself.
    float ripple = 0.5f + 0.5f * std::sin((t.v * 10 + drift * 2.5f) * 2 * kPi);
    Rgb c = Mix(Rgb{0.66f, 0.57f, 0.40f}, Rgb{0.80f, 0.72f, 0.54f}, 0.35f * ripple + 0.65f * Fbm(t.u, t.v, 8, 3, 42));
    return c * (0.9f + 0.2f * (Grain(t.x, t.y, 43) - 0.5f));
}

Rgb Concrete(Texel t) {
    float stains = Fbm(t.u, t.v, 3, 5, 51);
    Rgb c = Rgb{0.60f, 0.59f, 0.56f} * (0.78f + 0.35f * stains);
    float pits = Grain(t.x, t.y, 52);
    if (pits > 0.97f) c = c * 0.7f;
    c = c * (0.93f + 0.14f * (Fbm(t.u, t.v, 32, 2, 53) - 0.5f));
    // Formwork seams at the tile's edges and halfway up.
    float seam = std::min(std::min(t.v, 1 - t.v), std::abs(t.v - 0.5f)) * kSize;
    float seamX = std::min(t.u, 1 - t.u) * kSize;
    // Pixel centres lie half a pixel from a tile edge, so the first row or column has distance 0.5
    // and gets the full line, while the next has 1.5 and gets none. With the neighbouring tile the
    // seam is two pixels wide.
    float line = 1 - SmoothStep(0.5f, 1.5f, std::min(seam, seamX));
    return c * (1 - 0.35f * line);
}

Rgb Brick(Texel t) {
    // The number of courses must be even: odd courses shift by half a brick, and course 7 must
    // meet course 0 of the next tile with the opposite shift.
    constexpr int kCourses = 8, kAcross = 4;
    float row = t.v * kCourses;
    int course = static_cast<int>(row);
    float offset = (course % 2) * 0.5f;
    float column = t.u * kAcross + offset;
    int brick = static_cast<int>(std::floor(column));
    float fy = row - static_cast<float>(course), fx = column - static_cast<float>(brick);
    // Fractions of a brick's width and height. A brick is 1/4 by 1/8 of the tile, so both come to
    // 0.015 of the tile and the joints are equally thick each way.
    float mortarX = 0.06f, mortarY = 0.12f;
    float edge = std::min(SmoothStep(0, mortarX, std::min(fx, 1 - fx)), SmoothStep(0, mortarY, std::min(fy, 1 - fy)));
    // Wrapping joins the two halves of a brick cut by the tile's edge. In course 1, u = 0.95 gives
    // column 4.3, brick 4, wrapped to 0; u = 0.05 gives column 0.7, brick 0. Both get id 4, hence
    // one tone.
    int id = Wrap(brick, kAcross) + course * kAcross;
    float tone = Hash(id, 1, 61);
    Rgb brickColor = Mix(Rgb{0.45f, 0.18f, 0.12f}, Rgb{0.62f, 0.32f, 0.20f}, tone);
    if (Hash(id, 2, 62) > 0.85f) brickColor = brickColor * 0.7f;
    brickColor = brickColor * (0.8f + 0.35f * Fbm(t.u, t.v, 16, 3, 63));
    Rgb mortar = Rgb{0.62f, 0.60f, 0.55f} * (0.85f + 0.2f * Grain(t.x, t.y, 64));
    return Mix(mortar, brickColor, edge) * (0.9f + 0.1f * edge);
}

// Planks running along v, with grain and dark gaps between them.
Rgb Planks(Texel t, int planks, Rgb light, Rgb dark, float gap, uint32_t seed) {
    float across = t.u * static_cast<float>(planks);
    int plank = static_cast<int>(across);
    float f = across - static_cast<float>(plank);
    float warp = Fbm(t.u, t.v, 4, 3, seed) * 3;
    // Six grain lines cross each plank, bent by the warp; the hash gives each plank its own phase
    // so that neighbours don't look alike.
    float grain = 0.5f + 0.5f * std::sin((f * 6 + warp + Hash(plank, 0, seed) * 10) * 2 * kPi);
    // Cubing narrows the dark lines: a middle value of 0.5 falls to 0.125 while the peaks stay at
    // 1.
    grain = std::pow(grain, 3.0f);
    Rgb c = Mix(light, dark, 0.55f * grain + 0.3f * Fbm(t.u, t.v, 16, 2, seed + 1));
    c = c * (0.85f + 0.3f * Hash(plank, 1, seed));
    // gap is a fraction of one plank's width and must be above 0, since SmoothStep divides by it.
    float edge = SmoothStep(0, gap, std::min(f, 1 - f));
    return c * (0.35f + 0.65f * edge);
}

Rgb Wood(Texel t) { return Planks(t, 4, Rgb{0.60f, 0.44f, 0.27f}, Rgb{0.36f, 0.24f, 0.13f}, 0.04f, 71); }

// A gap of a ten-thousandth of a plank leaves practically no dark joint.
Rgb GunWood(Texel t) { return Planks(t, 3, Rgb{0.42f, 0.27f, 0.16f}, Rgb{0.18f, 0.10f, 0.06f}, 0.0001f, 72); }

Rgb Rust(Texel t) {
    float blotch = Fbm(t.u, t.v, 4, 5, 81);
    Rgb c = Mix(Rgb{0.24f, 0.14f, 0.09f}, Rgb{0.46f, 0.26f, 0.14f}, SmoothStep(0.25f, 0.75f, blotch));
    c = Mix(c, Rgb{0.34f, 0.31f, 0.28f}, SmoothStep(0.65f, 0.85f, Fbm(t.u, t.v, 3, 3, 82)) * 0.7f);
    float pits = Fbm(t.u, t.v, 32, 2, 83);
    return c * (0.8f + 0.35f * pits);
}

Rgb PaintedMetal(Texel t) {
    Rgb paint = Rgb{0.80f, 0.80f, 0.79f} * (0.93f + 0.1f * Fbm(t.u, t.v, 8, 3, 91));
    // Grime running down from the top, and chips showing rust.
    float streaks = Fbm(t.u * 1, t.v * 0.15f, 16, 3, 92);
    paint = paint * (0.88f + 0.12f * streaks);
    float chips = SmoothStep(0.70f, 0.74f, Fbm(t.u, t.v, 6, 5, 93));
    // Rust returns its raw painted colour here, not the version scaled by PaintMaterial; the
    // scaling happens once, on the finished mix.
    Rgb c = Mix(paint, Rust(t) * 0.9f, chips);
    float scratch = Grain(t.x, t.y, 94) > 0.995f ? 0.8f : 1.0f;
    return c * scratch;
}

Rgb Cloth(Texel t) {
    // At pixel centres each sine is sin((x + 0.5) * pi), which alternates between 1 and -1. The
    // weave therefore takes about 0, 0.5 or 1 from pixel to pixel, not a smooth wave.
    float weave = 0.5f + 0.25f * (std::sin(t.u * kSize * kPi) + std::sin(t.v * kSize * kPi));
    float folds = Fbm(t.u, t.v, 4, 4, 101);
    Rgb c = Rgb{0.78f, 0.78f, 0.77f} * (0.7f + 0.4f * folds) * (0.88f + 0.14f * weave);
    // Worn, dirty patches and a few tears showing darkness beneath.
    float dirt = SmoothStep(0.6f, 0.8f, Fbm(t.u, t.v, 3, 4, 102));
    c = Mix(c, Rgb{0.42f, 0.36f, 0.28f}, dirt * 0.5f);
    float tear = SmoothStep(0.78f, 0.8f, Fbm(t.u, t.v, 5, 5, 103));
    return Mix(c, Rgb{0.12f, 0.10f, 0.09f}, tear);
}

Rgb Skin(Texel t) {
    float mottle = Fbm(t.u, t.v, 4, 5, 111);
    Rgb c = Mix(Rgb{0.70f, 0.66f, 0.62f}, Rgb{0.86f, 0.82f, 0.78f}, mottle);
    CellDistances veins = Cells(t.u, t.v, 5, 112);
    // The two distances are equal on the border between cells, so their difference falls to 0
    // there and draws a thin net of lines around the points.
    float vein = 1 - SmoothStep(0.0f, 0.04f, veins.second - veins.nearest);
    c = Mix(c, Rgb{0.55f, 0.45f, 0.50f}, vein * 0.35f);
    float sores = SmoothStep(0.75f, 0.85f, Fbm(t.u, t.v, 6, 3, 113));
    return Mix(c, Rgb{0.45f, 0.20f, 0.18f}, sores * 0.6f);
}

Rgb GunMetal(Texel t) {
    float brushed = Fbm(t.u * 0.05f, t.v, 64, 2, 121);
    Rgb c = Rgb{0.15f, 0.15f, 0.16f} * (0.85f + 0.3f * brushed);
    float wear = SmoothStep(0.72f, 0.9f, Fbm(t.u, t.v, 4, 4, 122));
    return Mix(c, Rgb{0.32f, 0.32f, 0.33f}, wear * 0.6f);
}

Rgb Canvas(Texel t) {
    // Integer division groups pixels in pairs, giving a check of 2 x 2 pixel squares: x = 0 and 1
    // fall in one thread, 2 and 3 in the next.
    float weave = (t.x / 2 + t.y / 2) % 2 == 0 ? 1.0f : 0.82f;
    float blotch = Fbm(t.u, t.v, 4, 4, 131);
    return Rgb{0.80f, 0.78f, 0.70f} * weave * (0.8f + 0.3f * blotch);
}

// Billowing cover with clear gaps between; the colour is white, the density in alpha.
float CloudDensity(Texel t) {
    float cover = Fbm(t.u, t.v, 4, 6, 141);
    // Cover below 0.45 is fully clear sky and above 0.8 fully opaque; 0.625, halfway, gives about
    // half alpha.
    return SmoothStep(0.45f, 0.8f, cover);
}

struct Recipe {
    std::string_view name;
    Rgb (*paint)(Texel);
};
// main looks recipes up by name, so the order is free, but each name must match its entry in
// kMaterials exactly. A recipe that no material names is simply not written.
constexpr Recipe kRecipes[] = {
    {"grass", Grass},     {"dirt", Dirt},         {"asphalt", Asphalt},
    {"sand", Sand},       {"concrete", Concrete}, {"brick", Brick},
    {"wood", Wood},       {"rust", Rust},         {"paintedMetal", PaintedMetal},
    {"cloth", Cloth},     {"skin", Skin},         {"gunMetal", GunMetal},
    {"gunWood", GunWood}, {"canvas", Canvas},
};

// The clamp comes first because scaled colours can pass 1, and a value above 255 would wrap round
// to a dark byte in the cast.
uint8_t Byte(float value) { return static_cast<uint8_t>(std::lround(Clamp01(value) * 255)); }

// Stores the painter's four bytes untouched, with none of PaintMaterial's levelling, which would
// alter the alpha-only clouds.
template <class Paint>
std::vector<uint8_t> PaintTexture(Paint paint) {
    std::vector<uint8_t> rgba;
    rgba.reserve(static_cast<size_t>(kSize) * kSize * 4);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // The half-pixel offset samples pixel centres, so u and v never reach 0 or 1 and the
            // last column does not repeat the first.
            Texel t{x, y, (static_cast<float>(x) + 0.5f) / kSize, (static_cast<float>(y) + 0.5f) / kSize};
            std::array<uint8_t, 4> p = paint(t);
            rgba.insert(rgba.end(), p.begin(), p.end());
        }
    }
    return rgba;
}

// Painted, then each channel scaled, in linear terms, so that it averages to the neutral level.
std::vector<uint8_t> PaintMaterial(Rgb (*paint)(Texel)) {
    // Two passes are needed: the scale depends on the mean of the whole texture, so the linear
    // colours are kept until it is known.
    std::vector<Rgb> linear;
    double sum[3] = {};
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            Rgb c = paint({x, y, (static_cast<float>(x) + 0.5f) / kSize, (static_cast<float>(y) + 0.5f) / kSize});
            // Squaring stands in for decoding to linear light; the square root below undoes it.
            Rgb l{c.r * c.r, c.g * c.g, c.b * c.b};
            linear.push_back(l);
            sum[0] += l.r;
            sum[1] += l.g;
            sum[2] += l.b;
        }
    }
    const double neutral = holdout::kMaterialNeutralByte / 255.0, count = static_cast<double>(linear.size());
    float scale[3];
    // Each channel is scaled separately, so a recipe's overall brightness and tint cancel out and
    // only its variation remains. If the neutral were 0.5, its square 0.25 and a mean of 0.1 would
    // give a scale of 2.5, taking a texel at the mean to sqrt(0.25) = 0.5. The floor of 1e-6
    // avoids dividing by zero for a black channel.
    for (int k = 0; k < 3; ++k) scale[k] = static_cast<float>(neutral * neutral / std::max(sum[k] / count, 1e-6));
    std::vector<uint8_t> rgba;
    rgba.reserve(linear.size() * 4);
    for (const Rgb& l : linear) {
        rgba.insert(rgba.end(), {Byte(std::sqrt(l.r * scale[0])), Byte(std::sqrt(l.g * scale[1])),
                                 Byte(std::sqrt(l.b * scale[2])), 255});
    }
    return rgba;
}

bool WritePng(const std::filesystem::path& path, const std::vector<uint8_t>& rgba) {
    // rgba must hold kSize * kSize * 4 bytes, rows packed without padding, as the stride says. stb
    // returns 0 on failure.
    return stbi_write_png(path.c_str(), kSize, kSize, 4, rgba.data(), kSize * 4) != 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: gen_textures OUTPUT_DIR\n");
        return 2;
    }
    std::filesystem::path dir = argv[1];
    std::error_code error;
    // A directory that already exists is not an error, so the tool can run again over its own
    // output.
    std::filesystem::create_directories(dir, error);
    if (error) {
        std::fprintf(stderr, "gen_textures: cannot create %s: %s\n", dir.c_str(), error.message().c_str());
        return 1;
    }
    // A failed open is not caught here; the stream stays in its failed state, and the check at the
    // end of main reports it.
    std::ofstream manifest(dir / "textures.txt");
    auto write = [&](std::string_view name, const std::vector<uint8_t>& rgba) {
        std::filesystem::path path = dir / (std::string(name) + ".png");
        if (!WritePng(path, rgba)) {
            std::fprintf(stderr, "gen_textures: cannot write %s\n", path.c_str());
            return false;
        }
        // Added only once the PNG is written, so a name never enters the manifest for an image
        // that failed.
        manifest << name << '\n';
        return true;
    };
    for (const holdout::MaterialInfo& material : holdout::kMaterials) {
        const Recipe* recipe = std::find_if(std::begin(kRecipes), std::end(kRecipes),
                                            [&](const Recipe& r) { return r.name == material.name; });
        // A material without a recipe stops the run with a failure; images written before it stay
        // in the directory.
        if (recipe == std::end(kRecipes)) {
            std::fprintf(stderr, "gen_textures: no recipe for the material \"%.*s\"\n",
                         static_cast<int>(material.name.size()), material.name.data());
            return 1;
        }
        if (!write(material.name, PaintMaterial(recipe->paint))) return 1;
    }
    auto clouds = [](Texel t) { return std::array<uint8_t, 4>{255, 255, 255, Byte(CloudDensity(t))}; };
    if (!write(holdout::kCloudTexture, PaintTexture(clouds))) return 1;
    if (!manifest) {
        std::fprintf(stderr, "gen_textures: cannot write %s\n", (dir / "textures.txt").c_str());
        return 1;
    }
    return 0;
}
