#include "content/look/ui_look.h"

#include <map>

#include "content/look/palette.h"
#include "content/look/sprites.h"
#include "engine/ui/canvas.h"
#include "engine/world.h"
#include "game/core/Game.h"
#include "game/player/SkinManager.h"

namespace rf::look::ui {

namespace {

RectTransform* Node(SceneObject* parent, const std::string& name, Vec2 size, Vec2 pos = {}) {
    World& w = parent ? parent->world() : World::Current();
    RectTransform* r = CreateUIObject(w, name, parent);
    r->SetSizeDelta(size);
    r->SetAnchoredPosition(pos);
    return r;
}

// Stretches a child over its parent's whole rectangle.
void Stretch(RectTransform* r) {
    r->SetAnchors({0, 0}, {1, 1});
    r->SetSizeDelta({0, 0});
    r->SetAnchoredPosition({0, 0});
}

Image* RoundImage(RectTransform* r, Color color, float radius, bool raycast) {
    auto* img = r->gameObject().AddComponent<Image>();
    img->color = color;
    img->material = RoundMaterial(radius);
    img->raycastTarget = raycast;
    return img;
}

}  // namespace

ButtonColors ColorsOf(ButtonStyle style) {
    switch (style) {
        case ButtonStyle::Green:
            return {palette::Green, palette::GreenDark, palette::White};
        case ButtonStyle::Orange:
            return {palette::Orange, palette::OrangeDark, palette::White};
        case ButtonStyle::Blue:
            return {palette::Blue, palette::BlueDark, palette::White};
        case ButtonStyle::Grey:
            return {palette::Grey, palette::GreyDark, palette::White};
        case ButtonStyle::Red:
            return {palette::Red, Color::Rgb(0xB8302C), palette::White};
        case ButtonStyle::Gold:
            return {palette::Gold, palette::GoldDark, Color::Rgb(0x6B3E00)};
        case ButtonStyle::Paper:
            return {palette::Paper, palette::PaperEdge, palette::Ink};
    }
    return {palette::Green, palette::GreenDark, palette::White};
}

MaterialPtr RoundMaterial(float radius) {
    static std::map<int, MaterialPtr> cache;
    int key = static_cast<int>(radius * 4);
    auto& m = cache[key];
    if (!m) {
        m = Material::Create("RoundRect" + std::to_string(key));
        m->shader = "UI/RoundRect";
        m->SetFloat("_RoundRadius", radius);
    }
    return m;
}

ButtonParts MakeButton(SceneObject* parent, const std::string& name, ButtonStyle style, Vec2 size,
                       const std::string& label, const std::string& icon) {
    const ButtonColors c = ColorsOf(style);
    const float radius = std::min(size.y * 0.5f, 36.f);
    const float lift = std::min(10.f, size.y * 0.1f);
    ButtonParts out;
    out.rect = Node(parent, name, size);
    // The button's own rectangle is the face; the edge hangs below it as a child drawn first.
    SceneObject& root = out.rect->gameObject();
    RectTransform* edge = Node(&root, "Edge", {0, 0});
    Stretch(edge);
    edge->SetOffsetMin({0, -lift});
    edge->SetOffsetMax({0, -lift});
    RoundImage(edge, c.edge, radius, false);
    RectTransform* face = Node(&root, "Face", {0, 0});
    Stretch(face);
    out.face = RoundImage(face, c.face, radius, true);
    // A soft shine across the upper half.
    RectTransform* shine = Node(&face->gameObject(), "Shine", {0, 0});
    shine->SetAnchors({0, 0.5f}, {1, 1});
    shine->SetOffsetMin({radius * 0.5f, 0});
    shine->SetOffsetMax({-radius * 0.5f, -size.y * 0.08f});
    RoundImage(shine, Color{1, 1, 1, 0.16f}, radius * 0.6f, false);

    out.button = root.AddComponent<Button>();
    out.button->targetGraphic = out.face;
    out.button->pressedScale = 0.94f;
    // The root takes the presses: a transparent graphic over the whole rectangle.
    auto* hit = root.AddComponent<Image>();
    hit->color = palette::Clear;

    float iconSize = size.y * 0.62f;
    if (!icon.empty()) {
        float x = label.empty() ? 0.f : -size.x * 0.5f + size.y * 0.55f;
        RectTransform* ir = Node(&face->gameObject(), "Icon", {iconSize, iconSize}, {x, 0});
        out.icon = ir->gameObject().AddComponent<Image>();
        out.icon->sprite = icon;
        out.icon->preserveAspect = true;
        out.icon->raycastTarget = false;
    }
    if (!label.empty()) {
        float left = icon.empty() ? 16.f : size.y * 0.9f;
        RectTransform* lr = Node(&face->gameObject(), "Label", {0, 0});
        Stretch(lr);
        lr->SetOffsetMin({left, 4});
        lr->SetOffsetMax({-16, -4});
        out.label = lr->gameObject().AddComponent<Text>();
        out.label->text = label;
        out.label->fontSize = static_cast<int>(std::min(size.y * 0.42f, 44.f));
        out.label->resizeTextForBestFit = true;
        out.label->resizeTextMinSize = 18;
        out.label->resizeTextMaxSize = out.label->fontSize;
        out.label->bold = true;
        out.label->color = c.text;
        out.label->shadow = c.text == palette::White;
        out.label->shadowColor = Color{0, 0, 0, 0.25f};
        out.label->raycastTarget = false;
    }
    return out;
}

ButtonParts MakeIconButton(SceneObject* parent, const std::string& name, ButtonStyle style, float diameter,
                           const std::string& icon) {
    ButtonParts b = MakeButton(parent, name, style, {diameter, diameter}, "", icon);
    if (b.icon) {
        RectTransform* ir = b.icon->rectTransform();
        ir->SetSizeDelta({diameter * 0.6f, diameter * 0.6f});
    }
    return b;
}

Text* MakeLabel(SceneObject* parent, const std::string& name, const std::string& text, int fontSize,
                Color color, Vec2 size, TextAnchor alignment, bool bold) {
    RectTransform* r = Node(parent, name, size);
    auto* t = r->gameObject().AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = color;
    t->alignment = alignment;
    t->bold = bold;
    t->shadow = bold && color == palette::White;
    t->shadowColor = Color{0, 0, 0, 0.3f};
    t->raycastTarget = false;
    return t;
}

Image* MakePicture(SceneObject* parent, const std::string& name, const std::string& sprite, Vec2 size,
                   Color color) {
    RectTransform* r = Node(parent, name, size);
    auto* img = r->gameObject().AddComponent<Image>();
    img->sprite = sprite;
    img->color = color;
    img->preserveAspect = true;
    img->raycastTarget = false;
    return img;
}

PanelParts MakePanel(SceneObject* parent, const std::string& name, Vec2 size, Color fill, float radius) {
    PanelParts out;
    out.rect = Node(parent, name, size);
    // Children paint after their parent, so the edge and the face are the first two children
    // and whatever the screen adds comes on top.
    RectTransform* edge = Node(&out.rect->gameObject(), "Edge", {0, 0});
    Stretch(edge);
    edge->SetOffsetMin({-6, -14});
    edge->SetOffsetMax({6, 4});
    RoundImage(edge, Color{0.1f, 0.1f, 0.2f, 0.2f}, radius + 6, false);
    RectTransform* face = Node(&out.rect->gameObject(), "Face", {0, 0});
    Stretch(face);
    out.face = RoundImage(face, fill, radius, true);
    return out;
}

Image* MakeShade(SceneObject* parent, const std::string& name) {
    RectTransform* r = Node(parent, name, {0, 0});
    Stretch(r);
    auto* img = r->gameObject().AddComponent<Image>();
    img->color = palette::Shade;
    img->raycastTarget = true;
    return img;
}

Text* MakeTitleRibbon(SceneObject* parent, const std::string& name, const std::string& title, float width,
                      Color color) {
    RectTransform* r = Node(parent, name, {width, 96});
    RectTransform* edge = Node(&r->gameObject(), "Edge", {0, 0});
    Stretch(edge);
    edge->SetOffsetMin({0, -8});
    edge->SetOffsetMax({0, -8});
    RoundImage(edge, Color{color.r * 0.78f, color.g * 0.78f, color.b * 0.78f, 1}, 30, false);
    RectTransform* face = Node(&r->gameObject(), "Face", {0, 0});
    Stretch(face);
    RoundImage(face, color, 30, false);
    Text* t = MakeLabel(&face->gameObject(), "Title", title, 52, palette::White, {width - 40, 80});
    t->resizeTextForBestFit = true;
    t->resizeTextMinSize = 24;
    t->resizeTextMaxSize = 52;
    return t;
}

ProgressBarParts MakeProgressBar(SceneObject* parent, const std::string& name, Vec2 size,
                                 const std::string& prizeIcon) {
    ProgressBarParts out;
    out.rect = Node(parent, name, size);
    SceneObject& root = out.rect->gameObject();
    RectTransform* back = Node(&root, "Back", {0, 0});
    Stretch(back);
    out.back = RoundImage(back, Color::Rgb(0xE4DACA), size.y * 0.5f, false);
    RectTransform* fill = Node(&root, "Fill", {0, 0});
    Stretch(fill);
    fill->SetOffsetMin({6, 6});
    fill->SetOffsetMax({-6, -6});
    out.fill = fill->gameObject().AddComponent<Image>();
    out.fill->color = palette::Green;
    out.fill->type = Image::Type::Filled;
    out.fill->fillMethod = Image::FillMethod::Horizontal;
    out.fill->fillOrigin = Image::OriginLeft;
    out.fill->SetFillAmount(0);
    out.fill->raycastTarget = false;
    out.label =
        MakeLabel(&root, "Percent", "0%", static_cast<int>(size.y * 0.62f), palette::White, {size.x, size.y});
    out.label->shadow = true;
    out.label->outline = true;
    out.label->outlineColor = Color{0.1f, 0.3f, 0.1f, 0.6f};
    if (!prizeIcon.empty()) {
        float d = size.y * 2.2f;
        out.icon = MakePicture(&root, "Prize", prizeIcon, {d, d});
        out.icon->rectTransform()->SetAnchors({1, 0.5f}, {1, 0.5f});
        out.icon->rectTransform()->SetAnchoredPosition({d * 0.2f, 0});
    }
    return out;
}

CoinCounterParts MakeCoinCounter(SceneObject* parent, const std::string& name) {
    CoinCounterParts out;
    out.rect = Node(parent, name, {110, 64});
    out.rect->SetPivot({0, 0.5f});
    SceneObject& root = out.rect->gameObject();
    RectTransform* bg = Node(&root, "Bg", {110, 56});
    bg->SetAnchors({0, 0.5f}, {0, 0.5f});
    bg->SetPivot({0, 0.5f});
    bg->SetAnchoredPosition({20, 0});
    out.bg = RoundImage(bg, Color{0.1f, 0.1f, 0.2f, 0.45f}, 28, false);
    RectTransform* num = Node(&bg->gameObject(), "CoinNum", {0, 0});
    Stretch(num);
    num->SetOffsetMin({56, 0});
    num->SetOffsetMax({-16, 0});
    out.num = num->gameObject().AddComponent<Text>();
    out.num->text = "0";
    out.num->fontSize = 36;
    out.num->bold = true;
    out.num->color = palette::White;
    out.num->alignment = TextAnchor::MiddleLeft;
    out.num->raycastTarget = false;
    out.icon = MakePicture(&root, "Icon", "ui/coin", {72, 72});
    out.icon->rectTransform()->SetAnchors({0, 0.5f}, {0, 0.5f});
    out.icon->rectTransform()->SetAnchoredPosition({28, 0});
    return out;
}

std::vector<Image*> MakePageDots(SceneObject* parent, const std::string& name, int count, float spacing) {
    RectTransform* row = Node(parent, name, {spacing * count, spacing});
    std::vector<Image*> dots;
    for (int i = 0; i < count; ++i) {
        float x = (static_cast<float>(i) - (count - 1) * 0.5f) * spacing;
        Image* d = MakePicture(&row->gameObject(), "Point" + std::to_string(i + 1), "ui/dot",
                               {spacing * 0.55f, spacing * 0.55f}, i == 0 ? PointOnColor : PointOffColor);
        d->rectTransform()->SetAnchoredPosition({x, 0});
        dots.push_back(d);
    }
    return dots;
}

SkinTileParts MakeSkinTile(SceneObject* parent, const std::string& name, float size) {
    SkinTileParts out;
    out.rect = Node(parent, name, {size, size});
    SceneObject& root = out.rect->gameObject();
    out.bgRandoming =
        RoundImage(Node(&root, "BgRandoming", {size + 18, size + 18}), palette::Gold, 34, false);
    out.bgSelect = RoundImage(Node(&root, "BgSelect", {size + 12, size + 12}), palette::Green, 32, false);
    out.frame = RoundImage(Node(&root, "Frame", {size, size}), Color::Rgb(0xEEF3FA), 28, true);
    out.icon = MakePicture(&root, "Icon", kLockedSprite, {size * 0.86f, size * 0.86f});
    out.unlockFx =
        MakePicture(&root, "UnlockFx", "ui/rays", {size * 1.6f, size * 1.6f}, Color::Rgb(0xFFE27A, 0.9f));
    out.unlockFx->rectTransform()->transform().SetAsFirstSibling();
    out.bgSelect->gameObject().SetActive(false);
    out.bgRandoming->gameObject().SetActive(false);
    out.unlockFx->gameObject().SetActive(false);
    out.button = root.AddComponent<Button>();
    out.button->targetGraphic = out.frame;
    out.button->pressedScale = 0.95f;
    return out;
}

void CurrentSkinPicture::Update() {
    auto* image = GetComponent<Image>();
    const CarSkinInfo* skin = Game::SkinManager().GetCurrSkinInfo();
    if (image && skin) image->sprite = skin->GetIconprite();
}

const std::vector<std::string>& CheerTexts() {
    static const std::vector<std::string> texts = {"Great!",   "Awesome!", "Well done!", "Brilliant!",
                                                   "Perfect!", "Amazing!", "Super!"};
    return texts;
}

std::vector<std::string> EmojiSprites() {
    std::vector<std::string> out;
    for (int i = 0; i < kEmojiCount; ++i) out.push_back(EmojiSprite(i));
    return out;
}

}  // namespace rf::look::ui
