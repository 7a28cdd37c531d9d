/*
 * Paints the game's pictures from code and hands them out by name. Registry() maps each name to a
 * pixel size and a painter, a function that draws shapes onto a SpriteCanvas in design units 100
 * wide, with y growing downwards. PaintSprite looks a name up and runs its painter once over the
 * whole canvas. BandPainter runs the same painter again for each band of rows, so a painter has to
 * draw the same shapes every time and keep nothing between runs. Shapes are laid down back to
 * front, so the order of calls inside a painter is part of the picture.
 */
#include "content/look/sprites.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>

#include "content/look/car_skins.h"
#include "content/look/palette.h"
#include "content/look/themes.h"

namespace rf::look {

namespace {

using Painter = std::function<void(SpriteCanvas&)>;

struct Entry {
    int width, height;
    Painter paint;
};

Color C(int hex, float a = 1) {
    return Color::Rgb(hex, a);
}
// Scales the three colour channels and keeps alpha, so a k below 1 darkens without making the
// colour more transparent.
Color Darker(Color c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}
// The white it blends towards carries the alpha of c, so only the colour moves and the opacity
// stays.
Color Lighter(Color c, float k) {
    return Color::Lerp(c, Color{1, 1, 1, c.a}, k);
}

// The angle is in degrees from the positive x axis. Because y grows downwards, 90 points below the
// centre and -90 above it. The arcs follow the same convention: 200 to 340 passes over the top, 30
// to 150 passes under the bottom.
Vec2 Polar(Vec2 c, float r, float deg) {
    float a = deg * Mathf::Deg2Rad;
    return c + Vec2{std::cos(a), std::sin(a)} * r;
}

// Two circles make the lobes and a triangle the point. With size 20, r is 6, the lobes sit 5.7 to
// each side and 1.8 above c, and the tip lies 12.4 below it, so c is nearer the top than the
// bottom of the heart.
void Heart(SpriteCanvas& s, Vec2 c, float size, const Paint& p) {
    float r = size * 0.3f;
    s.Circle({c.x - r * 0.95f, c.y - r * 0.3f}, r, p);
    s.Circle({c.x + r * 0.95f, c.y - r * 0.3f}, r, p);
    s.Polygon(
        {{c.x - r * 1.9f, c.y - r * 0.05f}, {c.x + r * 1.9f, c.y - r * 0.05f}, {c.x, c.y + size * 0.62f}}, p);
}

// The lower half of an ellipse: a grin's open mouth.
void HalfEllipse(SpriteCanvas& s, Vec2 c, Vec2 radii, const Paint& p) {
    // Seventeen points run from 0 to 180 degrees in steps of 11.25. Sine is positive there, which
    // with y downwards means below c. Closing the polygon from the last point to the first makes
    // the flat upper edge, so c is the middle of that edge and not of the shape.
    std::vector<Vec2> pts;
    for (int i = 0; i <= 16; ++i) {
        float a = i * 180.f / 16 * Mathf::Deg2Rad;
        pts.push_back({c.x + std::cos(a) * radii.x, c.y + std::sin(a) * radii.y});
    }
    s.Polygon(pts, p);
}

// ---- Backdrops: tall pictures (9:16) seen around the board.

void Cloud(SpriteCanvas& s, Vec2 c, float k, Color col) {
    s.Circle({c.x - 6 * k, c.y + 1 * k}, 5 * k, col);
    s.Circle({c.x, c.y - 2 * k}, 7 * k, col);
    s.Circle({c.x + 7 * k, c.y + 1 * k}, 5 * k, col);
    s.RoundRect(c.x - 11 * k, c.y, 22 * k, 6 * k, 3 * k, col);
}

void Meadow(SpriteCanvas& s) {
    // The width is fixed at 100 units but the height follows the proportions of the sprite, so
    // vertical places in the backdrops are given as shares of h.
    float h = s.DesignHeight();
    s.Fill(Paint::Linear(C(0x6EC6F0), C(0xCDEEFF), {0, 0}, {0, h * 0.6f}));
    Cloud(s, {22, 14}, 1.1f, C(0xFFFFFF, 0.9f));
    Cloud(s, {78, 24}, 0.8f, C(0xFFFFFF, 0.85f));
    Cloud(s, {60, 8}, 0.6f, C(0xFFFFFF, 0.7f));
    s.Circle({10, h * 0.78f}, 40, C(0x8ED37A));
    s.Circle({85, h * 0.82f}, 45, C(0x7CC66A));
    s.RoundRect(-5, h * 0.86f, 110, h * 0.2f, 0, C(0x67B85A));
    const Color flowers[] = {C(0xFFFFFF), C(0xFFE066), C(0xFF8FB1)};
    // Multiples of a fixed step, wrapped by fmod, scatter the flowers without random numbers, so
    // each run puts them in the same places, as painting in bands requires. For i = 3 and h =
    // 177.8, x is 113.1 wrapped to 13.1, and y is 142.2 plus 39.9 wrapped at 33.8, about 148.3.
    for (int i = 0; i < 24; ++i) {
        float x = std::fmod(i * 37.7f, 100.f), y = h * 0.8f + std::fmod(i * 13.3f, h * 0.19f);
        s.Circle({x, y}, 1.1f, flowers[i % 3]);
    }
}

void Ocean(SpriteCanvas& s) {
    float h = s.DesignHeight();
    s.Fill(Paint::Linear(C(0x7FE0F0), C(0x1A5FB4), {0, 0}, {0, h}));
    for (int i = 0; i < 5; ++i) {
        float y = h * (0.2f + 0.16f * i);
        // Waves stand 24 units apart and odd rows shift by half of that, 12, so the crests
        // alternate. Starting at k = -1 and ending at 5 runs the rows past both side edges and
        // leaves no gap there.
        for (int k = -1; k < 6; ++k)
            s.Arc({k * 24.f + (i % 2) * 12.f, y}, 10, 1.6f, 200, 340, C(0xFFFFFF, 0.25f));
    }
    for (int i = 0; i < 14; ++i) {
        float x = std::fmod(i * 29.3f + 7, 100.f), y = std::fmod(i * 41.1f + 11, h);
        // The remainder of i by 3 gives bubble radii of 1.2, 2.2 and 3.2 in turn.
        s.Ring({x, y}, 1.2f + (i % 3), 0.6f, C(0xFFFFFF, 0.35f));
    }
    // The centre lies 6 units below the picture, so only the top 10 units of the sand show at the
    // middle.
    s.Ellipse({50, h + 6}, {80, 16}, C(0xF2D49B));
    s.Ellipse({16, h - 6}, {6, 3}, C(0xFF7F6B));
}

void Candy(SpriteCanvas& s) {
    float h = s.DesignHeight();
    s.Fill(Paint::Linear(C(0xFFD6EA), C(0xD9C4FF), {0, 0}, {0, h}));
    // Odd rows are shifted by 10, half the column spacing. The last row lies at 19 * 9.5 = 180.5,
    // just beyond the 177.8 units of a 270 x 480 backdrop, so a taller one would need more rows to
    // be dotted down to its foot.
    for (int row = 0; row < 20; ++row)
        for (int col = 0; col < 6; ++col) {
            float x = col * 20.f + (row % 2) * 10.f, y = row * 9.5f;
            s.Circle({x, y}, 1.8f, C(0xFFFFFF, 0.45f));
        }
    auto lolly = [&](Vec2 c, float r, Color a) {
        // The stick starts at the centre of the sweet and is drawn first, so the disc hides its
        // upper end and the two join without a gap.
        s.Capsule({c.x, c.y}, {c.x, c.y + r * 2.6f}, r * 0.22f, C(0xFFFFFF));
        s.Circle(c, r, a);
        s.Ring(c, r * 0.62f, r * 0.2f, C(0xFFFFFF, 0.85f));
        s.Ring(c, r * 0.25f, r * 0.18f, C(0xFFFFFF, 0.85f));
    };
    lolly({14, h * 0.12f}, 7, C(0xFF6FAE));
    lolly({86, h * 0.2f}, 6, C(0x9B7BFF));
    lolly({12, h * 0.86f}, 8, C(0x52C7E8));
    lolly({88, h * 0.9f}, 7, C(0xFF9F45));
}

void Desert(SpriteCanvas& s) {
    float h = s.DesignHeight();
    s.Fill(Paint::Linear(C(0xFF9A62), C(0xFFE3A3), {0, 0}, {0, h * 0.7f}));
    s.Circle({72, h * 0.16f}, 14, C(0xFFF1B8, 0.9f));
    s.Ellipse({20, h * 0.9f}, {60, 24}, C(0xE9A866));
    s.Ellipse({90, h * 0.95f}, {55, 22}, C(0xD98E4E));
    // The base is the foot of the trunk, and everything grows upwards by subtracting from y. Each
    // arm is an upright piece and a short level piece that share an elbow, so both must move
    // together. All offsets scale with k.
    auto cactus = [&](Vec2 base, float k) {
        Color g = C(0x3E9B5B);
        s.Capsule(base, {base.x, base.y - 16 * k}, 5 * k, g);
        s.Capsule({base.x - 5 * k, base.y - 7 * k}, {base.x - 5 * k, base.y - 12 * k}, 3 * k, g);
        s.Capsule({base.x - 5 * k, base.y - 7 * k}, {base.x - 1 * k, base.y - 7 * k}, 3 * k, g);
        s.Capsule({base.x + 5 * k, base.y - 9 * k}, {base.x + 5 * k, base.y - 14 * k}, 3 * k, g);
        s.Capsule({base.x + 5 * k, base.y - 9 * k}, {base.x + 1 * k, base.y - 9 * k}, 3 * k, g);
    };
    cactus({12, h * 0.83f}, 1.0f);
    cactus({88, h * 0.88f}, 0.8f);
    for (int i = 0; i < 5; ++i)
        s.Capsule({10.f + i * 20, h * 0.08f + i * 3}, {16.f + i * 20, h * 0.08f + i * 3}, 0.8f,
                  C(0xFFFFFF, 0.4f));
}

void Night(SpriteCanvas& s) {
    float h = s.DesignHeight();
    s.Fill(Paint::Linear(C(0x0E1433), C(0x3B2C6E), {0, 0}, {0, h}));
    for (int i = 0; i < 60; ++i) {
        float x = std::fmod(i * 53.3f + 3, 100.f), y = std::fmod(i * 31.7f + 5, h * 0.85f);
        // Every seventh star is large. Brightness goes by threes instead, so size and brightness
        // do not always change together.
        float r = (i % 7 == 0) ? 1.1f : 0.45f;
        s.Circle({x, y}, r, C(0xFFFFFF, i % 3 == 0 ? 0.95f : 0.6f));
    }
    s.Star({18, h * 0.3f}, 2.2f, 0.9f, 0, C(0xFFF3B0));
    s.Star({84, h * 0.55f}, 1.8f, 0.7f, 10, C(0xFFF3B0));
    // Drawn after the stars, so that none shines through the moon or its dark side.
    s.Circle({76, h * 0.12f}, 10, C(0xFFF3C4));
    // This is a flat colour chosen close to the sky gradient at this height. Moving the moon or
    // changing the sky colours calls for a new value here, or the disc becomes visible.
    s.Circle({81, h * 0.1f}, 9, C(0x15193A));  // the dark side makes the crescent
    s.Circle({0, h * 1.02f}, 38, C(0x22204A));
    s.Circle({100, h * 1.05f}, 42, C(0x1B1A3F));
}

// ---- Passengers: a bust seen from the front, waiting (idle) or cheering (smile).

struct PersonLook {
    Color skin, hair, shirt, accent;
    bool cap;  // a cap instead of long hair
};

// Both moods share the body, hair and head at the same coordinates, and only the raised arms and
// the face differ, so switching between the two pictures does not make the passenger jump. Skin,
// hair and clothes come from the look, and the order is back to front: arms, body, hair, head,
// headgear, face.
void PersonPicture(SpriteCanvas& s, const PersonLook& p, bool smiling) {
    const Color ink = C(0x2B2233);
    const Vec2 head{50, 42};
    // Raised hands when cheering, behind the body.
    if (smiling) {
        s.Capsule({24, 86}, {12, 46}, 11, p.shirt);
        s.Capsule({76, 86}, {88, 46}, 11, p.shirt);
        s.Circle({12, 42}, 7, p.skin);
        s.Circle({88, 42}, 7, p.skin);
    }
    // Body and neck.
    s.RoundRect(20, 72, 60, 40, 18, p.shirt);
    // The neck spans y 60 to 76. The head, drawn later and reaching down to 64, covers its upper
    // end, and the darker skin tone sets it apart from the chin.
    s.RoundRect(43, 60, 14, 16, 5, Darker(p.skin, 0.9f));
    s.Polygon({{40, 72}, {60, 72}, {50, 84}}, p.accent);
    if (!p.cap) {  // long hair falling behind the shoulders
        // Radius 26 against the head's 22 leaves a rim of hair around the face. It has to come
        // before the head, which would otherwise be hidden.
        s.Circle({50, 40}, 26, p.hair);
        s.Capsule({31, 40}, {29, 70}, 14, p.hair);
        s.Capsule({69, 40}, {71, 70}, 14, p.hair);
    }
    s.Circle(head, 22, p.skin);
    s.Circle({28, 44}, 4.5f, p.skin);  // ears
    s.Circle({72, 44}, 4.5f, p.skin);
    if (p.cap) {
        // The arc follows the outline of the head over its top, leaving hair visible below the cap
        // that is drawn next.
        s.Arc(head, 22, 5, 185, 355, p.hair);
        s.RoundRect(27, 18, 46, 14, 7, p.accent);
        // The peak is off centre, from x 44 to 80, and darker than the cap, so it reads as a
        // separate part.
        s.RoundRect(44, 26, 36, 6, 3, Darker(p.accent, 0.8f));
    } else {
        s.Ellipse({50, 26}, {22, 9}, p.hair);  // fringe
        s.Circle({72, 22}, 7, p.hair);         // bun
        s.Circle({72, 22}, 2.5f, p.accent);
    }
    // Face.
    if (smiling) {
        // Arcs over the top make eyes closed by a grin. The idle mouth below uses an arc under the
        // bottom, which curves the other way.
        s.Arc({41, 42}, 4, 2.2f, 200, 340, ink);
        s.Arc({59, 42}, 4, 2.2f, 200, 340, ink);
        HalfEllipse(s, {50, 51}, {9, 8}, ink);
        // The tongue starts 4 units lower than the mouth but is 4 units shallower, so both end at
        // y 59 and the tongue stays inside.
        HalfEllipse(s, {50, 55}, {5, 4}, C(0xF07A8A));
        s.Circle({34, 51}, 4, C(0xFF7F90, 0.45f));
        s.Circle({66, 51}, 4, C(0xFF7F90, 0.45f));
    } else {
        s.Circle({41, 43}, 2.8f, ink);
        s.Circle({59, 43}, 2.8f, ink);
        s.Circle({42, 42}, 0.9f, C(0xFFFFFF));
        s.Circle({60, 42}, 0.9f, C(0xFFFFFF));
        s.Arc({50, 49}, 6, 2, 30, 150, ink);
        s.Circle({34, 50}, 3.5f, C(0xFF7F90, 0.3f));
        s.Circle({66, 50}, 3.5f, C(0xFF7F90, 0.3f));
    }
}

// Indexed from 0, while sprite names count passengers from 1, hence the n - 1 in Registry().
const PersonLook kPeople[2] = {
    {C(0xF6C9A3), C(0x5B3A29), C(0x2FB5A5), C(0xFFD23F), false},
    {C(0xC98B62), C(0x2B2233), C(0xF07F3C), C(0x2F5DA8), true},
};

// ---- Interface pictures.

void Coin(SpriteCanvas& s) {
    // A dark disc 5 units below the bright one shows as the coin's thick lower edge. The star
    // picture and the emoji face use the same trick with smaller shifts.
    s.Circle({50, 53}, 44, palette::GoldDark);
    s.Circle({50, 48}, 44, Paint::Linear(C(0xFFE07A), palette::Gold, {20, 10}, {80, 90}));
    s.Ring({50, 48}, 34, 4, C(0xE8A21F));
    s.Star({50, 48}, 20, 9, 0, C(0xFFF6CF));
    s.Ellipse({34, 28}, {9, 5}, C(0xFFFFFF, 0.55f));
}

void Dot(SpriteCanvas& s) {
    s.Circle({50, 50}, 46, C(0xFFFFFF));
}

void Glow(SpriteCanvas& s) {
    // The gradient reaches zero alpha at radius 50, exactly the edge of the disc, so the glow has
    // no visible border.
    s.Circle({50, 50}, 50, Paint::Radial(C(0xFFFFFF, 0.95f), C(0xFFFFFF, 0), {50, 50}, 50));
}

void Rays(SpriteCanvas& s) {
    // Twelve wedges, each 14 degrees wide and 30 apart, leave gaps of 16 degrees. They reach out
    // to 60 units while the gradient is already fully transparent at 50, so their straight outer
    // ends do not show.
    for (int i = 0; i < 12; ++i) {
        float a = i * 30.f;
        s.Polygon({{50, 50}, Polar({50, 50}, 60, a - 7), Polar({50, 50}, 60, a + 7)},
                  Paint::Radial(C(0xFFFFFF, 0.9f), C(0xFFFFFF, 0), {50, 50}, 50));
    }
}

void StarPicture(SpriteCanvas& s) {
    s.Star({50, 54}, 46, 21, 0, palette::GoldDark);
    s.Star({50, 50}, 46, 21, 0, Paint::Linear(C(0xFFF09A), palette::Gold, {50, 5}, {50, 95}));
}

void Check(SpriteCanvas& s) {
    s.Circle({50, 50}, 46, palette::Green);
    // Both strokes share the point 44, 68, which makes a clean corner.
    s.Capsule({28, 52}, {44, 68}, 10, C(0xFFFFFF));
    s.Capsule({44, 68}, {74, 34}, 10, C(0xFFFFFF));
}

// A switch: a pill with its knob at one end (100 x 50 design units).
void Switch(SpriteCanvas& s, bool on) {
    s.RoundRect(2, 4, 96, 42, 21, on ? palette::Green : palette::Grey);
    // Black fading out from the top edge makes the pill look sunken. It lies over the state
    // colour, so one shade serves both on and off.
    s.RoundRect(2, 4, 96, 42, 21, Paint::Linear(C(0x000000, 0.12f), C(0x000000, 0), {0, 4}, {0, 20}));
    float x = on ? 75.f : 25.f;
    // The knob's shadow sits 2 units lower and is drawn first, so only a sliver shows under the
    // knob.
    s.Circle({x, 27}, 18, C(0x000000, 0.15f));
    s.Circle({x, 25}, 18, C(0xFFFFFF));
}

void Face(SpriteCanvas& s) {
    s.Circle({50, 53}, 45, C(0xE9A215));
    s.Circle({50, 50}, 45, Paint::Linear(C(0xFFE36B), C(0xFFC21F), {30, 10}, {70, 95}));
    s.Ellipse({34, 24}, {10, 6}, C(0xFFFFFF, 0.4f));
}

void OpenSmile(SpriteCanvas& s, Vec2 c, float w, float h) {
    // The tongue's lowest point is 0.45 + 0.5 = 0.95 of h below c, so it stays just inside the
    // mouth whatever h is.
    HalfEllipse(s, c, {w, h}, C(0x5A3210));
    HalfEllipse(s, {c.x, c.y + h * 0.45f}, {w * 0.55f, h * 0.5f}, C(0xFF6F7F));
}

// The face comes first, and kind adds only the features. Kinds 0 to 4 have cases of their own, and
// 5 as well as every other value lands in the default, so raising kEmojiCount without a new case
// repeats the tears picture.
void Emoji(SpriteCanvas& s, int kind) {
    const Color ink = C(0x5A3210);
    Face(s);
    switch (kind) {
        case 0:  // laughing, eyes shut
            s.Arc({34, 42}, 8, 4, 200, 340, ink);
            s.Arc({66, 42}, 8, 4, 200, 340, ink);
            OpenSmile(s, {50, 60}, 22, 16);
            break;
        case 1:  // star-struck
            s.Star({34, 40}, 12, 5, 0, C(0xFF8A1F));
            s.Star({66, 40}, 12, 5, 0, C(0xFF8A1F));
            OpenSmile(s, {50, 62}, 20, 14);
            break;
        case 2:  // in love
            Heart(s, {34, 40}, 20, C(0xF0354E));
            Heart(s, {66, 40}, 20, C(0xF0354E));
            s.Arc({50, 58}, 16, 5, 25, 155, ink);
            break;
        case 3:  // cool
            s.RoundRect(16, 30, 30, 18, 8, C(0x1E1E2A));
            s.RoundRect(54, 30, 30, 18, 8, C(0x1E1E2A));
            s.Capsule({44, 36}, {56, 36}, 4, C(0x1E1E2A));
            s.Capsule({21, 35}, {30, 35}, 3, C(0xFFFFFF, 0.5f));
            s.Arc({54, 60}, 16, 5, 20, 120, ink);
            break;
        case 4:  // wink with a tongue
            s.Circle({34, 40}, 6, ink);
            s.Arc({66, 42}, 8, 4, 200, 340, ink);
            s.Arc({50, 58}, 18, 5, 20, 160, ink);
            s.Ellipse({56, 74}, {8, 9}, C(0xFF6F7F));
            break;
        default:  // tears of joy
            s.Arc({34, 42}, 8, 4, 200, 340, ink);
            s.Arc({66, 42}, 8, 4, 200, 340, ink);
            OpenSmile(s, {50, 62}, 22, 15);
            s.Ellipse({16, 54}, {6, 10}, C(0x56B7F5));
            s.Ellipse({84, 54}, {6, 10}, C(0x56B7F5));
            break;
    }
}

// White glyphs, drawn over a coloured button; a soft shadow keeps them readable.
void Glyph(SpriteCanvas& s, const std::function<void(SpriteCanvas&, Color, Vec2)>& draw) {
    // The same drawing runs twice, first as a faint black copy 3 units lower, then in white on
    // top. A glyph must therefore take its colour from the argument and add the offset to every
    // coordinate, or its shadow goes astray.
    draw(s, C(0x000000, 0.18f), {0, 3});
    draw(s, C(0xFFFFFF), {0, 0});
}

void GearGlyph(SpriteCanvas& s, Color c, Vec2 o) {
    Vec2 m{50 + o.x, 50 + o.y};
    for (int i = 0; i < 8; ++i) {
        float a = i * 45.f;
        // A tooth is a trapezoid, 24 degrees wide at radius 30 and 18 degrees at radius 44. The
        // ring drawn afterwards overlaps the feet of the teeth, and its open middle is the hole of
        // the gear.
        s.Polygon({Polar(m, 30, a - 12), Polar(m, 44, a - 9), Polar(m, 44, a + 9), Polar(m, 30, a + 12)}, c);
    }
    s.Ring(m, 24, 16, c);
}

// A light bulb: the hint.
void BulbGlyph(SpriteCanvas& s, Color c, Vec2 o) {
    s.Circle({50 + o.x, 40 + o.y}, 24, c);
    s.Polygon({{37 + o.x, 52 + o.y}, {63 + o.x, 52 + o.y}, {58 + o.x, 68 + o.y}, {42 + o.x, 68 + o.y}}, c);
    s.RoundRect(40 + o.x, 72 + o.y, 20, 7, 3, c);
    s.RoundRect(43 + o.x, 82 + o.y, 14, 6, 3, c);
}

void RetryGlyph(SpriteCanvas& s, Color c, Vec2 o) {
    Vec2 m{50 + o.x, 52 + o.y};
    // The arc covers 270 degrees and leaves its gap near the top, between 230 and 320 degrees.
    s.Arc(m, 28, 11, -40, 230, c);
    // The arrowhead is placed from the same centre, radius and angle as the start of the arc,
    // about 21.4 right of and 18 above m. Change these in both calls, or the head comes off the
    // line.
    Vec2 tip = Polar(m, 28, -40);
    s.Polygon({{tip.x - 16, tip.y - 8}, {tip.x + 12, tip.y - 14}, {tip.x + 4, tip.y + 14}}, c);
}

// A hooked arrow pointing back: undo.
void UndoGlyph(SpriteCanvas& s, Color c, Vec2 o) {
    Vec2 m{52 + o.x, 56 + o.y};
    s.Arc(m, 24, 11, 180, 360, c);
    s.Capsule({m.x + 24, m.y}, {m.x + 24, m.y + 14}, 5.5f, c);
    // The arrowhead is centred on y 56, the height at which the arc ends on the left at x 28, so
    // it covers that end.
    s.Polygon({{18 + o.x, 56 + o.y}, {42 + o.x, 38 + o.y}, {42 + o.x, 74 + o.y}}, c);
}

void Speaker(SpriteCanvas& s, Color c, Vec2 o) {
    s.RoundRect(14 + o.x, 38 + o.y, 16, 24, 3, c);
    s.Polygon({{28 + o.x, 38 + o.y}, {48 + o.x, 20 + o.y}, {48 + o.x, 80 + o.y}, {28 + o.x, 62 + o.y}}, c);
}

void SoundGlyph(SpriteCanvas& s, Color c, Vec2 o, bool on) {
    Speaker(s, c, o);
    if (on) {
        // Both waves are centred on the middle of the speaker's wide side and span 50 degrees
        // above and below the horizontal, opening to the right.
        s.Arc({48 + o.x, 50 + o.y}, 16, 7, -50, 50, c);
        s.Arc({48 + o.x, 50 + o.y}, 32, 7, -50, 50, c);
    } else {
        s.Capsule({60 + o.x, 36 + o.y}, {86 + o.x, 64 + o.y}, 9, c);
        s.Capsule({60 + o.x, 64 + o.y}, {86 + o.x, 36 + o.y}, 9, c);
    }
}

void VibrateGlyph(SpriteCanvas& s, Color c, Vec2 o, bool on) {
    s.RoundRect(34 + o.x, 16 + o.y, 32, 68, 7, c);
    // Erasing cuts the screen and the button out of the phone, so the coloured button behind the
    // icon shows through. It stays on until it is turned off, so the second call must come before
    // any further shape is drawn.
    s.SetErasing(true);
    s.RoundRect(40 + o.x, 24 + o.y, 20, 46, 3, c);
    s.Circle({50 + o.x, 77 + o.y}, 3, c);
    s.SetErasing(false);
    if (on) {
        // One zigzag serves both sides. The side factor mirrors it: x starts at 22 or 78, and each
        // outward step goes 6 units away from the phone.
        for (float side : {-1.f, 1.f}) {
            float x = 50 + side * 28 + o.x;
            s.Capsule({x, 30 + o.y}, {x + side * 6, 40 + o.y}, 5, c);
            s.Capsule({x + side * 6, 40 + o.y}, {x, 50 + o.y}, 5, c);
            s.Capsule({x, 50 + o.y}, {x + side * 6, 60 + o.y}, 5, c);
            s.Capsule({x + side * 6, 60 + o.y}, {x, 70 + o.y}, 5, c);
        }
    } else {
        s.Capsule({18 + o.x, 84 + o.y}, {82 + o.x, 16 + o.y}, 9, c);
    }
}

void VideoGlyph(SpriteCanvas& s, Color c, Vec2 o) {
    s.RoundRect(10 + o.x, 28 + o.y, 58, 44, 9, c);
    s.Polygon({{66 + o.x, 44 + o.y}, {90 + o.x, 30 + o.y}, {90 + o.x, 70 + o.y}, {66 + o.x, 56 + o.y}}, c);
}

void CloseGlyph(SpriteCanvas& s, Color c, Vec2 o) {
    s.Capsule({26 + o.x, 26 + o.y}, {74 + o.x, 74 + o.y}, 13, c);
    s.Capsule({26 + o.x, 74 + o.y}, {74 + o.x, 26 + o.y}, 13, c);
}

void ShopGlyph(SpriteCanvas& s, Color c, Vec2 o) {
    // A little car: the shop sells car skins.
    s.RoundRect(10 + o.x, 44 + o.y, 80, 26, 9, c);
    s.RoundRect(26 + o.x, 26 + o.y, 46, 26, 10, c);
    s.Circle({30 + o.x, 72 + o.y}, 10, c);
    s.Circle({70 + o.x, 72 + o.y}, 10, c);
}

void SkipGlyph(SpriteCanvas& s, Color c, Vec2 o) {
    s.Polygon({{14 + o.x, 24 + o.y}, {46 + o.x, 50 + o.y}, {14 + o.x, 76 + o.y}}, c);
    // The second triangle begins at x 44, slightly before the first one's tip at 46, and the bar
    // starts at 76, where the second ends, so the parts run together.
    s.Polygon({{44 + o.x, 24 + o.y}, {76 + o.x, 50 + o.y}, {44 + o.x, 76 + o.y}}, c);
    s.RoundRect(76 + o.x, 24 + o.y, 10, 52, 3, c);
}

void LockGlyph(SpriteCanvas& s, Color c, Vec2 o) {
    // The shackle is the upper half of a circle of radius 18, so it ends at x 32 and 68, where the
    // two straight legs begin. The legs run to y 50, past the top of the body at 46, so no gap
    // opens.
    s.Arc({50 + o.x, 42 + o.y}, 18, 9, 180, 360, c);
    s.Capsule({32 + o.x, 42 + o.y}, {32 + o.x, 50 + o.y}, 9, c);
    s.Capsule({68 + o.x, 42 + o.y}, {68 + o.x, 50 + o.y}, 9, c);
    s.RoundRect(22 + o.x, 46 + o.y, 56, 42, 8, c);
}

void ChevronGlyph(SpriteCanvas& s, Color c, Vec2 o, bool right) {
    // Swapping the two x values mirrors the chevron. The point always lies at x1, where both
    // strokes meet at half height.
    float x0 = right ? 36.f : 64.f, x1 = right ? 64.f : 36.f;
    s.Capsule({x0 + o.x, 22 + o.y}, {x1 + o.x, 50 + o.y}, 14, c);
    s.Capsule({x1 + o.x, 50 + o.y}, {x0 + o.x, 78 + o.y}, 14, c);
}

void PlayGlyph(SpriteCanvas& s, Color c, Vec2 o) {
    s.Polygon({{30 + o.x, 18 + o.y}, {82 + o.x, 50 + o.y}, {30 + o.x, 82 + o.y}}, c);
}

void HandGlyph(SpriteCanvas& s, Color c, Vec2 o) {
    s.Capsule({40 + o.x, 14 + o.y}, {40 + o.x, 56 + o.y}, 14, c);
    s.RoundRect(30 + o.x, 44 + o.y, 44, 42, 14, c);
    s.Capsule({56 + o.x, 48 + o.y}, {56 + o.x, 56 + o.y}, 12, c);
    s.Capsule({68 + o.x, 52 + o.y}, {68 + o.x, 60 + o.y}, 11, c);
}

// ---- Car skins: side views, each with its own colours, pattern and shape.

void CarSide(SpriteCanvas& s, const CarSkinLook& k, Color backdrop) {
    // The backdrop tile comes first and covers nearly the whole picture, so the car's colours are
    // seen against the given colour and not against the screen behind the sprite.
    s.RoundRect(4, 4, 92, 92, 20, backdrop);
    const Color window = C(0xCFEFFF), wheel = C(0x2E2E38);
    // The roof height per shape: 24 for the tall shape 1, 44 for the low shape 2, and 32 for any
    // other value. The windows are placed relative to it, so a change here carries them along.
    float top = k.shape == 1 ? 24.f : (k.shape == 2 ? 44.f : 32.f);
    // Cabin, then the body over its lower edge.
    if (k.shape == 1) {
        s.RoundRect(14, top, 70, 40, 8, k.body);
        s.RoundRect(20, top + 6, 26, 16, 4, window);
        s.RoundRect(52, top + 6, 26, 16, 4, window);
    } else if (k.shape == 2) {
        s.Polygon({{30, 52}, {42, top}, {66, top}, {78, 52}}, k.body);
        s.Polygon({{36, 52}, {45, top + 4}, {63, top + 4}, {71, 52}}, window);
    } else {
        s.RoundRect(26, top, 48, 26, 10, k.body);
        s.RoundRect(31, top + 5, 17, 14, 4, window);
        s.RoundRect(52, top + 5, 17, 14, 4, window);
    }
    s.RoundRect(8, 50, 84, 22, 10, k.body);
    // The gloss fades from the top of the body to nothing at y 62. It goes on before the pattern,
    // so the trim keeps its full colour.
    s.RoundRect(8, 50, 84, 22, 10, Paint::Linear(C(0xFFFFFF, 0.25f), C(0xFFFFFF, 0), {0, 50}, {0, 62}));
    // Patterns must stay within the body, x 8 to 92 and y 50 to 72. The wheels come later and
    // cover whatever reaches into them. A value outside 1 to 7 leaves the body plain.
    switch (k.pattern) {
        case 1:
            s.RoundRect(8, 58, 84, 6, 2, k.trim);
            break;
        case 2:
            for (int i = 0; i < 5; ++i) s.Circle({18.f + i * 16, 60}, 3, k.trim);
            break;
        case 3:
            // Tiles alternate between y 62 and 56, each 6 high, so the two rows touch at 62 like a
            // chequerboard. The last tile ends at x 86.5, inside the body.
            for (int i = 0; i < 8; ++i) s.RoundRect(12.f + i * 9.5f, (i % 2) ? 56.f : 62.f, 8, 6, 1, k.trim);
            break;
        case 4:
            s.Star({50, 61}, 9, 4, 0, k.trim);
            break;
        case 5:
            Heart(s, {50, 60}, 14, k.trim);
            break;
        case 6:
            for (int i = 0; i < 3; ++i)
                s.Polygon({{14.f + i * 12, 68},
                           {30.f + i * 12, 56},
                           {24.f + i * 12, 62},
                           {40.f + i * 12, 56},
                           {28.f + i * 12, 70}},
                          k.trim);
            break;
        case 7:
            // Even pieces rise from 64 to 57 and odd ones fall back, so each starts where the
            // previous one ended: piece 0 ends at 22, 57 and piece 1 begins there. The eighth ends
            // at x 92, the edge of the body.
            for (int i = 0; i < 8; ++i)
                s.Capsule({12.f + i * 10, (i % 2) ? 57.f : 64.f}, {22.f + i * 10, (i % 2) ? 64.f : 57.f}, 3,
                          k.trim);
            break;
        default:
            break;
    }
    s.Circle({26, 74}, 11, wheel);
    s.Circle({74, 74}, 11, wheel);
    s.Circle({26, 74}, 4.5f, C(0xC7CED9));
    s.Circle({74, 74}, 4.5f, C(0xC7CED9));
    s.Circle({89, 58}, 3, C(0xFFF1A8));  // headlight
}

// ---- Train looks: the locomotive and a car in the look's colours.

void TrainLook(SpriteCanvas& s, int look) {
    // The colours are read from the theme when the picture is painted, and the index is clamped
    // into range by Theme.
    const TrainTheme& t = Theme(look);
    // A disc in the look's sky colour, 30 percent lighter at the top, so the train is shown
    // against the sky it belongs to.
    s.Circle({50, 50}, 48, Paint::Linear(Lighter(t.sky, 0.3f), t.sky, {0, 0}, {0, 100}));
    const Color wheel = C(0x2E2E38), window = C(0xCFEFFF);
    s.RoundRect(6, 66, 88, 4, 2, C(0x6B4427));  // rail
    // Car (behind, left).
    s.RoundRect(6, 40, 34, 24, 6, t.secondary);
    s.RoundRect(10, 44, 11, 9, 2, window);
    s.RoundRect(25, 44, 11, 9, 2, window);
    s.Circle({14, 64}, 5, wheel);
    s.Circle({32, 64}, 5, wheel);
    // The coupling runs from x 39 to 46, bridging the gap between the car's edge at 40 and the
    // cab. The cab is drawn over its right end.
    s.Capsule({39, 56}, {46, 56}, 3, C(0x444444));
    // Locomotive.
    s.RoundRect(46, 28, 20, 36, 4, t.engine);  // cab
    s.RoundRect(50, 33, 12, 10, 2, window);
    s.RoundRect(62, 42, 30, 22, 8, t.engine);               // boiler
    s.RoundRect(80, 28, 8, 16, 2, Darker(t.engine, 0.7f));  // chimney
    s.RoundRect(44, 25, 24, 6, 3, t.primary);               // roof, in the train's colour
    s.Circle({56, 64}, 7, wheel);
    s.Circle({80, 64}, 7, wheel);
    s.Circle({90, 52}, 3, C(0xFFF1A8));
    s.Circle({78, 18}, 5, C(0xFFFFFF, 0.8f));  // steam
    s.Circle({70, 12}, 4, C(0xFFFFFF, 0.6f));
}

// ---- Particles.

void Spark(SpriteCanvas& s) {
    s.Circle({50, 50}, 30, Paint::Radial(C(0xFFFFFF, 0.9f), C(0xFFFFFF, 0), {50, 50}, 30));
    // Eight points alternate between tips 48 units from the centre and inner corners 6 units off
    // each axis, which gives a slender four-pointed star.
    s.Polygon({{50, 2}, {56, 44}, {98, 50}, {56, 56}, {50, 98}, {44, 56}, {2, 50}, {44, 44}}, C(0xFFFFFF));
}
void FxStar(SpriteCanvas& s) {
    s.Star({50, 52}, 46, 20, 0, C(0xFFFFFF));
}
void Confetti(SpriteCanvas& s) {
    s.RoundRect(30, 10, 40, 80, 8, C(0xFFFFFF));
}
void FxRing(SpriteCanvas& s) {
    s.Ring({50, 50}, 40, 10, C(0xFFFFFF));
}
void Puff(SpriteCanvas& s) {
    s.Circle({50, 50}, 48, Paint::Radial(C(0xFFFFFF, 0.8f), C(0xFFFFFF, 0), {50, 50}, 48));
}

// ---- The test ad: colour bars, as a test card.

void TestCard(SpriteCanvas& s) {
    float h = s.DesignHeight();
    const Color bars[] = {C(0xC0C0C0), C(0xC0C000), C(0x00C0C0), C(0x00C000),
                          C(0xC000C0), C(0xC00000), C(0x0000C0)};
    // Each bar is half a unit wider than its share of 100 / 7, about 14.3, so no background line
    // shows between neighbours. The next bar paints over the excess.
    for (int i = 0; i < 7; ++i) s.RoundRect(i * 100.f / 7, 0, 100.f / 7 + 0.5f, h * 0.68f, 0, bars[i]);
    for (int i = 0; i < 7; ++i)
        s.RoundRect(i * 100.f / 7, h * 0.68f, 100.f / 7 + 0.5f, h * 0.08f, 0, bars[6 - i]);
    for (int i = 0; i < 6; ++i)
        s.RoundRect(i * 100.f / 6, h * 0.76f, 100.f / 6 + 0.5f, h * 0.24f, 0,
                    i % 2 ? C(0x101010) : C(0xF0F0F0));
    // The ring's radius of 30 equals half the length of both lines of the cross, so the lines end
    // on the circle.
    s.Ring({50, h * 0.4f}, 30, 3, C(0xFFFFFF, 0.9f));
    s.Capsule({20, h * 0.4f}, {80, h * 0.4f}, 1.5f, C(0xFFFFFF, 0.9f));
    s.Capsule({50, h * 0.4f - 30}, {50, h * 0.4f + 30}, 1.5f, C(0xFFFFFF, 0.9f));
}

// The buffer holds 63 characters and a terminator, and a longer result would be cut off. The
// format must take exactly one int.
std::string Numbered(const char* fmt, int i) {
    char buf[64];
    std::snprintf(buf, sizeof buf, fmt, i);
    return buf;
}

// Built once, on the first call, and constant afterwards, so iterators into it stay valid. The
// transparent comparison std::less<> lets find take a string_view without making a std::string.
const std::map<std::string, Entry, std::less<>>& Registry() {
    static const std::map<std::string, Entry, std::less<>> registry = [] {
        std::map<std::string, Entry, std::less<>> r;
        auto add = [&](std::string name, int w, int h, Painter p) {
            // Assigning through the index operator means a second entry with the same name would
            // silently replace the first.
            r[std::move(name)] = {w, h, std::move(p)};
        };
        add("bg/meadow", 270, 480, Meadow);
        add("bg/ocean", 270, 480, Ocean);
        add("bg/candy", 270, 480, Candy);
        add("bg/desert", 270, 480, Desert);
        add("bg/night", 270, 480, Night);
        // The keys come from the same naming function that callers use, so a change of format
        // cannot separate the two. The emoji, train and car icon loops below work in the same way.
        for (int n = 1; n <= 2; ++n)
            for (bool smile : {false, true})
                add(PersonSprite(n, smile), 256, 256,
                    [n, smile](SpriteCanvas& s) { PersonPicture(s, kPeople[n - 1], smile); });
        add("ui/coin", 128, 128, Coin);
        add("ui/dot", 64, 64, Dot);
        add("ui/glow", 128, 128, Glow);
        add("ui/rays", 256, 256, Rays);
        add("ui/star", 128, 128, StarPicture);
        add("ui/check", 128, 128, Check);
        add("ui/switch_on", 160, 80, [](SpriteCanvas& s) { Switch(s, true); });
        add("ui/switch_off", 160, 80, [](SpriteCanvas& s) { Switch(s, false); });
        for (int i = 0; i < kEmojiCount; ++i)
            add(EmojiSprite(i), 128, 128, [i](SpriteCanvas& s) { Emoji(s, i); });
        using G = std::function<void(SpriteCanvas&, Color, Vec2)>;
        // Plain functions and lambdas have different types, so the pair stores them as
        // std::function to fit in one array. Where a glyph has two states, a small lambda fixes
        // the extra flag.
        const std::pair<const char*, G> glyphs[] = {
            {"settings", GearGlyph},
            {"retry", RetryGlyph},
            {"undo", UndoGlyph},
            {"sound_on", [](SpriteCanvas& s, Color c, Vec2 o) { SoundGlyph(s, c, o, true); }},
            {"sound_off", [](SpriteCanvas& s, Color c, Vec2 o) { SoundGlyph(s, c, o, false); }},
            {"vibrate_on", [](SpriteCanvas& s, Color c, Vec2 o) { VibrateGlyph(s, c, o, true); }},
            {"vibrate_off", [](SpriteCanvas& s, Color c, Vec2 o) { VibrateGlyph(s, c, o, false); }},
            {"video", VideoGlyph},
            {"close", CloseGlyph},
            {"shop", ShopGlyph},
            {"skip", SkipGlyph},
            {"lock", LockGlyph},
            {"left", [](SpriteCanvas& s, Color c, Vec2 o) { ChevronGlyph(s, c, o, false); }},
            {"right", [](SpriteCanvas& s, Color c, Vec2 o) { ChevronGlyph(s, c, o, true); }},
            {"play", PlayGlyph},
            {"hand", HandGlyph},
            {"hint", BulbGlyph},
        };
        // The painter takes its own copy of draw. The glyph array is local to this initialiser,
        // and a reference into it would dangle by the time a sprite is painted.
        for (const auto& [name, draw] : glyphs)
            add(std::string("ui/icon_") + name, 128, 128, [draw = draw](SpriteCanvas& s) { Glyph(s, draw); });
        // A lock for tiles on a light background: grey, with no shadow.
        add("ui/locked", 128, 128, [](SpriteCanvas& s) { LockGlyph(s, C(0xA3AEC4), {0, 0}); });
        for (int look = 0; look < kThemeCount; ++look)
            add(TrainLookSprite(look), 160, 160, [look](SpriteCanvas& s) { TrainLook(s, look); });
        // Counts from 1, as both the icon names and CarSkin(i) are called with the number itself.
        // The skin is looked up only when the icon is painted.
        for (int i = 1; i <= kCarSkinIconCount; ++i)
            add(CarSkinIconSprite(i), 128, 128,
                [i](SpriteCanvas& s) { CarSide(s, CarSkin(i), C(0xEEF3FA)); });
        add("fx/spark", 64, 64, Spark);
        add("fx/star", 64, 64, FxStar);
        add("fx/confetti", 32, 32, Confetti);
        add("fx/ring", 128, 128, FxRing);
        add("fx/puff", 64, 64, Puff);
        add("ad/test_card", 360, 400, TestCard);
        return r;
    }();
    return registry;
}

}  // namespace

std::string EmojiSprite(int i) {
    return Numbered("ui/emoji_%d", i);
}
std::string TrainLookSprite(int look) {
    return Numbered("ui/train_look_%d", look);
}
std::string CarSkinIconSprite(int skinNumber) {
    // Two digits with a leading zero, so 7 gives CarSkinIcon/CarIcon07.
    return Numbered("CarSkinIcon/CarIcon%02d", skinNumber);
}
std::string PersonSprite(int person, bool smiling) {
    return Numbered("person/%d", person) + (smiling ? "_smile" : "_idle");
}

BandPainter::BandPainter(std::string_view name) {
    const auto& r = Registry();
    auto it = r.find(name);
    // Leaves m_paint empty and the image without rows, so Done() is true from the start.
    if (it == r.end()) return;
    m_paint = it->second.paint;
    m_canvas = SpriteCanvas(it->second.width, it->second.height);
    m_image.width = m_canvas.Width();
    m_image.height = m_canvas.Height();
    // Four values per pixel, set aside up front because every band is copied into this one image.
    // The cast comes first so that the product is computed as size_t and not as int.
    m_image.rgba.resize(static_cast<size_t>(m_image.width) * m_image.height * 4);
}

// Runs the whole painter with the canvas limited to the next band, then copies just those rows.
// Call it only while Done() is false: after an unknown name m_paint is empty, and calling it
// throws std::bad_function_call.
void BandPainter::PaintRows(int rows) {
    // At least one row is taken, so a loop until Done() ends even when rows is zero or negative.
    // The last band is cut to fit: at height 480 with 450 rows done, asking for 50 paints 30.
    const int end = std::min(m_image.height, m_next + std::max(1, rows));
    m_canvas.SetRows(m_next, end);
    m_paint(m_canvas);
    m_canvas.CopyRows(m_image, m_next, end);
    // Moved on only after the copy, since Done() reads it to tell whether the image is complete.
    m_next = end;
}

bool PaintSprite(std::string_view name, SpriteImage& out) {
    const auto& r = Registry();
    auto it = r.find(name);
    // An unknown name leaves out untouched, so the caller must look at the result before using the
    // image.
    if (it == r.end()) return false;
    SpriteCanvas canvas(it->second.width, it->second.height);
    it->second.paint(canvas);
    out = canvas.ToImage();
    return true;
}

}  // namespace rf::look
