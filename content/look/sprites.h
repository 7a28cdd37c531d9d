#pragma once
// The game's pictures, painted by code. Every sprite name the scenes and
// screens use is listed here; the renderer asks PaintSprite for a name it has
// no file for.
//
//   bg/<look>                 backdrops: meadow ocean candy desert night
//   person/<n>_idle|_smile    the two passengers (n = 1, 2)
//   ui/coin ui/dot ui/glow ui/rays ui/star ui/check ui/switch_on ui/switch_off ui/locked
//   ui/emoji_<0..5>           faces of the success popup
//   ui/icon_<name>            white glyphs: settings retry sound_on sound_off vibrate_on
//                             vibrate_off video close shop skip lock left right play hand
//   ui/train_look_<0..4>      the train looks, for the reward popup
//   CarSkinIcon/CarIcon<01..18>  the car skins of the shop
//   fx/spark fx/star fx/confetti fx/ring fx/puff   particle pictures
//   ad/test_card              the picture of a test ad
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "content/look/sprite_canvas.h"

namespace rf::look {

// Paints the named picture; false for a name that is not in the vocabulary.
bool PaintSprite(std::string_view name, SpriteImage& out);

// Paints a named picture a band of rows at a time, so that a long paint can be spread over
// short tasks; the pixels come out as PaintSprite's.
class BandPainter {
public:
    explicit BandPainter(std::string_view name);  // done at once, with no picture, for an unknown name
    bool Done() const { return m_next >= m_image.height; }
    void PaintRows(int rows);
    SpriteImage& Image() { return m_image; }

private:
    std::function<void(SpriteCanvas&)> m_paint;
    SpriteCanvas m_canvas{1, 1};
    SpriteImage m_image;
    int m_next = 0;
};

inline constexpr int kEmojiCount = 6;
inline constexpr int kCarSkinIconCount = 18;

std::string EmojiSprite(int i);
std::string TrainLookSprite(int look);
// 1-based, as the skin catalogue numbers its icons: CarSkinIcon/CarIcon01.
std::string CarSkinIconSprite(int skinNumber);
std::string PersonSprite(int person, bool smiling);

}  // namespace rf::look
