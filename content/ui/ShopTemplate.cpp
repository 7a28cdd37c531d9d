// The shop: a showroom stand, two pages of nine tiles that slide, page dots,
// and one buy button per page.
#include <string>

#include "content/look/palette.h"
#include "content/look/sprites.h"
#include "content/look/ui_look.h"
#include "content/ui/UiBuild.h"
#include "content/ui/UiContent.h"
#include "content/ui/UiTemplates.h"
#include "engine/animation/animator.h"
#include "engine/scene3d/camera.h"
#include "game/ui/CarSkinItemUI.h"
#include "game/ui/ShopPrices.h"
#include "game/ui/ShopScreen.h"

namespace rf::content::ui {
namespace {
// The step leaves a gap of 20 between tiles. Three tiles span 2 * 185 + 165 = 535, inside the 560
// page. The gold glow makes a tile 179 wide, so neighbouring glows stay apart, and the outer ones
// end 274.5 from the centre, short of the clip edge at 280. Change these three sizes together.
constexpr float kTileSize = 165;
constexpr float kTileStep = 185;
constexpr Color kTileColor = Color::Rgb(0xDCE3EE);
constexpr Vec2 kPageSize{560, 560};
// Where the showroom stand sits, away from the board, and how far the camera swings.
constexpr Vec3 kStandOffset{0, -4000, 0};
constexpr float kCameraSwing = 6;

// Slots count from 1, left to right and then down, and the middle tile sits on the page's centre.
// Slot 6 gives row 1 and col 2, so it lands at (185, 0); slot 1 lands at (-185, 185), the top
// left.
SceneObject* BuildTile(SceneObject* page, int slot) {
    const int row = (slot - 1) / 3, col = (slot - 1) % 3;
    RectTransform* rt = Node("Item" + std::to_string(slot), page, anchor::Center,
                             {(col - 1) * kTileStep, (1 - row) * kTileStep}, {kTileSize, kTileSize});
    SceneObject* o = &rt->gameObject();
    AddImage(rt, kTileColor, "", 24);
    auto* tile = o->AddComponent<CarSkinItemUI>();
    // Call holds a Ref to the tile, so a press that arrives after the tile is gone does nothing.
    o->AddComponent<Button>()->onClick.AddListener(Call(tile, &CarSkinItemUI::OnClick));

    Image* randoming =
        Panel("BgRandoming", o, anchor::Center, {0, 0}, {kTileSize + 14, kTileSize + 14}, palette::Gold, 30);
    // Panel, unlike Icon, leaves raycastTarget as it finds it, so it is switched off by hand to
    // keep the glow from taking presses.
    randoming->raycastTarget = false;
    randoming->gameObject().transform().SetAsFirstSibling();  // a glow behind the tile
    randoming->gameObject().SetActive(false);
    tile->BgRandoming = &randoming->gameObject();

    tile->Icon =
        Icon("Icon", o, anchor::Center, {0, 0}, {kTileSize - 30, kTileSize - 30}, look::ui::kLockedSprite);
    tile->UnlockSprite = look::ui::kLockedSprite;

    RectTransform* select = Node("BgSelect", o, anchor::Bottom, {0, 18}, {60, 20});
    AddImage(select, palette::Green, "", 10)->raycastTarget = false;
    select->gameObject().SetActive(false);
    tile->BgSelect = &select->gameObject();

    Image* fx = Icon("Fx", o, anchor::Center, {0, 0}, {kTileSize, kTileSize}, "ui/glow", palette::Gold);
    auto* fxAnim = fx->gameObject().AddComponent<Animator>();
    // Idle is added first so that the animator rests in it. Play swells the glow to 1.4 times its
    // size at 0.25 s and brings it back to 1 at 0.5 s.
    fxAnim->AddState("Idle", IdleClip());
    fxAnim->AddState("Play", PopClip("Play", 0.5f, 0.4f));
    tile->Anim = fxAnim;
    return o;
}
}  // namespace

// Builds one page with its tiles named Item1, Item2 and so on. It serves both as the registered
// page template and as a direct call from BuildShopScreen, which renames its result because the
// name given here is that of the second page.
SceneObject* BuildShopPage(SceneObject* parent) {
    RectTransform* rt = Node("Page2", parent, anchor::Center, {0, 0}, kPageSize);
    SceneObject* o = &rt->gameObject();
    for (int slot = 1; slot <= ShopScreen::TilesPerPage; ++slot) BuildTile(o, slot);
    return o;
}

SceneObject* BuildShopScreen(SceneObject* parent) {
    RectTransform* rootRect = Stretch("ShopScreen", parent);
    SceneObject* o = &rootRect->gameObject();
    o->SetActive(false);
    auto* shop = o->AddComponent<ShopScreen>();
    Shade(o);
    SceneObject* window =
        &Panel("Window", o, anchor::Center, {0, -30}, {680, 1060}, palette::Paper, 36)->gameObject();
    // Shrunk on a phone on its side, and under the top bar when a banner takes the bottom.
    window->AddComponent<FitInParent>()->clearTop = kTopBarHeight;
    Text* title = Label("Title", window, anchor::Top, {0, -60}, {460, 70}, "CAR SHOP", 52, palette::Ink, true);
    // On a phone on its side: the showroom and the buying on the left, the tiles on the right
    // with their page arrows and dots under them.
    InLandscape(window, anchor::Center, {0, 0}, {1240, 740});
    InLandscape(title, anchor::Top, {-320, -60});

    // The showroom: a stand for the car in use and the camera that swings past it when the car changes.
    // The scene has one view, so the showroom camera does not draw; its frame marks the stand.
    Image* showroom = Panel("Showroom", window, anchor::Top, {0, -210}, {620, 200}, palette::PaperEdge, 24);
    showroom->raycastTarget = false;
    InLandscape(showroom, anchor::Top, {-320, -230}, {540, 200});
    // The car in use, as its picture: the stand's own camera does not draw in the one view.
    Icon("ShowroomCar", &showroom->gameObject(), anchor::Center, {0, 0}, {180, 180},
         look::CarSkinIconSprite(1))
        ->gameObject()
        .AddComponent<look::ui::CurrentSkinPicture>();
    SceneObject* stand = o->world().CreateObject("ShowroomStand", o);
    stand->transform().localPosition = kStandOffset;
    SceneObject* carRoot = o->world().CreateObject("CarRoot", stand);
    SceneObject* cameraObject = o->world().CreateObject("ShowroomCamera", stand);
    cameraObject->transform().localPosition = {0, 2, -8};
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->SetEnabled(false);
    shop->Camera_ = camera;
    shop->CarRoot = carRoot;
    const float standX = stand->transform().position().x;
    shop->CamX1 = standX - kCameraSwing;
    shop->CamX2 = standX;
    shop->CamX3 = standX + kCameraSwing;

    // Pages slide inside a clipped view.
    RectTransform* view = Node("PageView", window, anchor::Top, {0, -600}, kPageSize);
    InLandscape(view, anchor::Top, {320, -372});
    view->gameObject().AddComponent<RectMask2D>();
    RectTransform* pageRoot = Node("PageRoot", &view->gameObject(), anchor::Center, {0, 0}, kPageSize);
    shop->PageRoot = pageRoot;
    SceneObject* first = BuildShopPage(&pageRoot->gameObject());
    first->name = "Page1";
    shop->PageTemplate = first;
    shop->PageCopyTemplate.name = kShopPageTemplate;
    shop->PageMargin = 700;

    // 88 units: 44 CSS pixels on a 360-pixel-wide phone, the least a thumb should be asked to hit;
    // they stand just outside the tiles.
    shop->BtnLastPage = &IconButton("BtnLastPage", window, anchor::Top, {-316, -600}, 88, palette::Blue,
                                    "ui/icon_left", Call(shop, &ShopScreen::OnClickLastPage))
                             ->gameObject();
    shop->BtnNextPage = &IconButton("BtnNextPage", window, anchor::Top, {316, -600}, 88, palette::Blue,
                                    "ui/icon_right", Call(shop, &ShopScreen::OnClickNextPage))
                             ->gameObject();
    InLandscape(shop->BtnLastPage.Get(), anchor::Bottom, {160, 52});
    InLandscape(shop->BtnNextPage.Get(), anchor::Bottom, {480, 52});

    for (int i = 0; i < ShopScreen::PageCount; ++i) {
        Image* dot = Icon("PagePoint" + std::to_string(i + 1), window, anchor::Bottom, {i * 40.f - 20, 138},
                          {24, 24}, "ui/dot", palette::Blue);
        InLandscape(dot, anchor::Bottom, {320 + i * 40.f - 20, 52});
        shop->PagePoints.emplace_back(dot);
    }
    shop->PointOnColor = palette::Blue;
    shop->PointOffColor = palette::Grey;

    const std::pair<const char*, void (ShopScreen::*)()> buys[] = {
        {"BtnBuy100", &ShopScreen::OnClick100Buy}, {"BtnBuy1000", &ShopScreen::OnClick1000Buy}};
    for (const auto& [name, onBuy] : buys) {
        Button* buy = MakeButton(name, window, anchor::Bottom, {0, 70}, {380, 90}, palette::Green, "", 0,
                                 Call(shop, onBuy));
        Label("Label", &buy->gameObject(), anchor::Left, {85, 0}, {130, 60}, "BUY", 40, palette::White, true);
        Icon("Coin", &buy->gameObject(), anchor::Center, {10, 0}, {52, 52}, "ui/coin");
        Text* cost = Label("Cost", &buy->gameObject(), anchor::Right, {-85, 0}, {130, 60}, "100", 40,
                           palette::White, true, TextAnchor::MiddleLeft);
        shop->BtnBuys.emplace_back(buy);
        InLandscape(buy, anchor::Bottom, {-320, 70});
        shop->BtnBuyCostTexts.emplace_back(cost);
    }
    // Between the last row of tiles and the page dots, clear of both.
    Text* shortOfCoins = Label("ShortOfCoins", window, anchor::Bottom, {0, 170}, {380, 36}, "Not enough coins", 28,
                               palette::Red, true);
    shortOfCoins->raycastTarget = false;
    shortOfCoins->gameObject().SetActive(false);
    InLandscape(shortOfCoins, anchor::Bottom, {-320, 150});
    shop->ShortOfCoins = &shortOfCoins->gameObject();
    // Right of the buy button, inside the window: 44 CSS pixels tall on a 360-pixel phone.
    Button* coinVideo = MakeButton("BtnCoinVideo", window, anchor::Bottom, {262, 70}, {124, 88}, palette::Orange, "",
                                   0, Call(shop, &ShopScreen::OnClickCoinVideo));
    Icon("Video", &coinVideo->gameObject(), anchor::Left, {30, 0}, {40, 40}, "ui/icon_video");
    Label("Label", &coinVideo->gameObject(), anchor::Right, {-36, 0}, {72, 50}, "+100", 26, palette::White, true);
    coinVideo->gameObject().SetActive(false);
    InLandscape(coinVideo, anchor::Bottom, {-58, 70});
    shop->CoinVideo = &coinVideo->gameObject();

    ShopPrices prices = ShopPrices::Load();
    shop->Page1Costs = prices.Page1Costs;
    shop->Page2Costs = prices.Page2Costs;
    shop->RandomIntervalCurve = AnimationCurve(
        {{0, 0, 0, 0}, {1, 1, 2, 2}});  // pauses grow slowly, then fast: the light slows towards the end

    IconButton("BtnClose", window, anchor::TopRight, {-50, -50}, 88, palette::Red, "ui/icon_close",
               Call(shop, &ShopScreen::OnClickClose));
    BuildCoinUi(o);

    Image* mask = AddImage(Stretch("TouchMask", o), palette::Clear);
    mask->gameObject().SetActive(false);
    shop->TouchMask = &mask->gameObject();

    o->SetActive(true);
    return o;
}

}  // namespace rf::content::ui
