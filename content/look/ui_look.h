#pragma once
// The look of the interface: builders for the widgets every screen is made
// of, in the game's colours and pictures. Sizes are canvas units (the canvas
// is 720 units wide); each builder makes a named object under `parent`,
// anchored at the parent's centre, and returns its parts.
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace rf::look::ui {

enum class ButtonStyle { Green, Orange, Blue, Grey, Red, Gold, Paper };

struct ButtonColors {
    Color face, edge, text;
};
ButtonColors ColorsOf(ButtonStyle style);

// A round-cornered rectangle material (radius in canvas units).
MaterialPtr RoundMaterial(float radius);

struct ButtonParts {
    RectTransform* rect = nullptr;
    Button* button = nullptr;
    Image* face = nullptr;  // the tinted, pressable graphic
    Text* label = nullptr;  // null when the button has no text
    Image* icon = nullptr;  // null when the button has no picture
};
// A raised button: a darker edge under a coloured face, with a label, an icon
// or both (icon on the left of the label). Presses shrink it a little.
ButtonParts MakeButton(SceneObject* parent, const std::string& name, ButtonStyle style, Vec2 size,
                       const std::string& label, const std::string& icon = "");
// A round button holding only a picture (settings, retry, close, page arrows).
ButtonParts MakeIconButton(SceneObject* parent, const std::string& name, ButtonStyle style, float diameter,
                           const std::string& icon);

// A text label; bold labels get a soft shadow so they read over the scene.
Text* MakeLabel(SceneObject* parent, const std::string& name, const std::string& text, int fontSize,
                Color color, Vec2 size, TextAnchor alignment = TextAnchor::MiddleCenter, bool bold = true);
// A plain picture.
Image* MakePicture(SceneObject* parent, const std::string& name, const std::string& sprite, Vec2 size,
                   Color color = Color{1, 1, 1, 1});
// A popup card: a light rounded panel with a soft edge. Put its content under `rect`.
struct PanelParts {
    RectTransform* rect = nullptr;
    Image* face = nullptr;
};
PanelParts MakePanel(SceneObject* parent, const std::string& name, Vec2 size,
                     Color fill = Color::Rgb(0xFFFDF7), float radius = 40);
// A full-screen dimming layer behind a popup; it takes presses so nothing below reacts.
Image* MakeShade(SceneObject* parent, const std::string& name = "Shade");
// A ribbon with a title across the top of a popup.
Text* MakeTitleRibbon(SceneObject* parent, const std::string& name, const std::string& title, float width,
                      Color color = Color::Rgb(0xFF9F2E));

struct ProgressBarParts {
    RectTransform* rect = nullptr;
    Image* back = nullptr;
    Image* fill = nullptr;  // Filled, horizontal from the left: fillAmount is the progress
    Text* label = nullptr;  // "40%"
    Image* icon = nullptr;  // the prize at the end of the bar (may be null)
};
ProgressBarParts MakeProgressBar(SceneObject* parent, const std::string& name, Vec2 size,
                                 const std::string& prizeIcon = "");

struct CoinCounterParts {
    RectTransform* rect = nullptr;
    Image* bg = nullptr;  // its width follows the number of digits
    Image* icon = nullptr;
    Text* num = nullptr;
};
// Anchored by its left end, so the background grows to the right.
CoinCounterParts MakeCoinCounter(SceneObject* parent, const std::string& name);

// Dots under a paged view; colour them with PointOnColor / PointOffColor.
std::vector<Image*> MakePageDots(SceneObject* parent, const std::string& name, int count, float spacing = 36);
inline constexpr Color PointOnColor = Color::Rgb(0xFF9F2E);
inline constexpr Color PointOffColor = Color::Rgb(0xD5CCBC);

struct SkinTileParts {
    RectTransform* rect = nullptr;
    Button* button = nullptr;
    Image* frame = nullptr;
    Image* icon = nullptr;
    Image* bgSelect = nullptr;     // ring marking the car in use
    Image* bgRandoming = nullptr;  // highlight of the draw
    Image* unlockFx = nullptr;     // burst shown when the skin is won
};
SkinTileParts MakeSkinTile(SceneObject* parent, const std::string& name, float size = 176);

// Texts and pictures of the success popup.
const std::vector<std::string>& CheerTexts();
std::vector<std::string> EmojiSprites();
// The locked tile's picture.
inline constexpr const char* kLockedSprite = "ui/locked";

// Shows the icon of the car skin in use on the image of its object, following every change.
class CurrentSkinPicture : public Component {
public:
    void Update() override;
};

}  // namespace rf::look::ui
