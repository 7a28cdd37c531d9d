/*
 * Builds the pages of skin tiles and turns taps into a change of skin or a blind purchase. Start
 * fills the pages before it calls SetPage, which needs the tiles to mark the skin in use and to
 * price the buy button. Buy takes the coins at once and starts Draw, which unlocks a tile, brings
 * its car into the showroom and refreshes the price. m_currPage ties these steps together, and the
 * touch mask is up while pages slide or a draw runs. Tween, tile and ad callbacks hold a Ref to
 * the screen and test it before using it.
 */
#include "game/ui/ShopScreen.h"

#include <algorithm>

#include "engine/math.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/ui_tweens.h"
#include "game/analytics/GAWrapper.h"
#include "game/core/Game.h"
#include "game/framework/EngineExtension.h"
#include "game/framework/RandomTools.h"
#include "game/framework/TransformExtension.h"
#include "game/player/SkinManager.h"
#include "game/player/User.h"
#include "game/ui/CarSkinItemUI.h"
#include "game/ui/ScreenServices.h"
#include "game/ui/ScreenTools.h"

namespace rf {
namespace {
constexpr int kSkinsShown = ShopScreen::TilesPerPage * ShopScreen::PageCount;

// Missing tiles and tiles without a skin count as unlocked, so a short catalogue does not keep the
// buy button up for tiles that can never be won.
bool AllUnlocked(const std::vector<Ref<CarSkinItemUI>>& tiles) {
    return std::all_of(tiles.begin(), tiles.end(),
                       [](const Ref<CarSkinItemUI>& t) { return !t || !t->Data || t->IsUnlocked(); });
}
}  // namespace

void ShopScreen::Start() {
    Page1BuyCount.Init();
    Page2BuyCount.Init();
    screens::SetShown(TouchMask, false);

    Pages.clear();
    if (PageTemplate) {
        Pages.emplace_back(PageTemplate.Get());
        SceneObject* copy = PageCopyTemplate.Instantiate(PageTemplate->parent());
        if (copy) {
            RectTransform* first = GetRect(PageTemplate.Get());
            RectTransform* second = GetRect(copy);
            // The copy stands PageMargin to the right: with the first page at x = 0 and the
            // default margin it lies at 700, so moving the root by -700 brings it into view.
            if (first && second)
                second->SetAnchoredPosition({first->anchoredPosition().x + PageMargin, first->anchoredPosition().y});
            Pages.emplace_back(copy);
        }
    }
    if (Pages.size() < PageCount) Log::Error("ShopScreen: the second page could not be built");

    const auto& catalogue = Game::SkinManager().SkinList;
    if (catalogue.size() < static_cast<size_t>(kSkinsShown))
        Log::Warning("ShopScreen: the skin catalogue holds " + std::to_string(catalogue.size()) + " skins; " +
                     std::to_string(kSkinsShown) + " fill both pages, the other tiles stay empty");

    // Reset before the fills, because FillPage sets it to the page that holds the skin in use.
    m_currPage = 0;
    FillPage(0, Pages.size() > 0 ? Pages[0].Get() : nullptr, m_list1, 0);
    FillPage(1, Pages.size() > 1 ? Pages[1].Get() : nullptr, m_list2, TilesPerPage);

    SetPage(m_currPage);
    // When the shop opens on the second page, the root jumps by the distance that OnClickNextPage
    // would slide it.
    if (m_currPage == 1 && PageRoot) PageRoot->SetAnchoredPositionX(PageRoot->anchoredPosition().x - PageMargin);

    PlaceCurrentCar();
}

// Slots are named from Item1 while the catalogue counts from 0, so on the second page Item1 takes
// index 9 + 1 - 1 = 9. A slot without a tile is logged and left out, so the list can be shorter
// than TilesPerPage.
void ShopScreen::FillPage(int page, SceneObject* pageObject, std::vector<Ref<CarSkinItemUI>>& list,
                          int firstIndex) {
    list.clear();
    if (!pageObject) return;
    auto& catalogue = Game::SkinManager().SkinList;
    const int currentSkin = Game::SkinManager().CurrentSkinId.Value();
    Ref<ShopScreen> self(this);
    for (int k = 1; k <= TilesPerPage; ++k) {
        Transform* slot = pageObject->transform().Find(Format("Item{0}", {std::to_string(k)}));
        CarSkinItemUI* tile = slot ? slot->gameObject().GetComponent<CarSkinItemUI>() : nullptr;
        if (!tile) {
            Log::Error("ShopScreen: page " + std::to_string(page + 1) + " has no tile Item" + std::to_string(k));
            continue;
        }
        const size_t index = static_cast<size_t>(firstIndex + k - 1);
        CarSkinInfo* info = index < catalogue.size() ? &catalogue[index] : nullptr;
        tile->Setup(info);
        tile->gameObject().SetActive(info != nullptr);
        tile->onClick = [self](CarSkinItemUI* t) {
            if (self) self->OnClickItem(t);
        };
        list.emplace_back(tile);
        if (info && info->SkinId == currentSkin) m_currPage = page;
    }
}

// Empties the showroom first, so cars do not pile up; if the skin in use has no catalogue entry,
// it stays empty.
void ShopScreen::PlaceCurrentCar() {
    if (!CarRoot) return;
    TransformExtension::DestroyChildren(CarRoot->transform());
    const CarSkinInfo* current = Game::SkinManager().GetCurrSkinInfo();
    if (!current) {
        Log::Warning("ShopScreen: no catalogue entry for the car in use");
        return;
    }
    current->GetTemplate().Instantiate(CarRoot.Get());
}

void ShopScreen::OnClickClose() {
    screens::PlaySound("page_slide");
    world().Destroy(&gameObject());
}

void ShopScreen::OnClickItem(CarSkinItemUI* tile) {
    if (!tile || !tile->IsUnlocked()) return;
    if (tile->SkinId() == Game::SkinManager().CurrentSkinId.Value()) return;
    SetCurrent(tile);
    screens::PlaySound("car_select");
}

// Stores the choice and marks it on the page in view only. The other page's marks are brought up
// to date by SetPage when it is shown.
void ShopScreen::SetSelect(CarSkinItemUI* tile) {
    if (!tile || !tile->Data) return;
    Game::SkinManager().CurrentSkinId.SetValue(tile->SkinId());
    for (auto& t : Tiles(m_currPage))
        if (t) t->SetSelect(t.Get() == tile);
}

// The choice is stored before the camera moves, so killing a running move loses nothing: the swap
// reads the current skin when it happens. The camera goes to CamX1, the car is replaced there, the
// camera jumps to CamX3 and then travels to CamX2. Without a camera the car is swapped at once.
void ShopScreen::SetCurrent(CarSkinItemUI* tile) {
    SetSelect(tile);
    if (m_changeCarSeq.IsActive()) m_changeCarSeq.Kill();
    m_changeCarSeq.Reset();
    if (!Camera_) {
        PlaceCurrentCar();
        return;
    }
    Ref<ShopScreen> self(this);
    Ref<Camera> camera = Camera_;
    m_changeCarSeq = Tweens::NewSequence();
    m_changeCarSeq.Append(DOMoveX(camera->transform(), CamX1, CamTime))
        .AppendCallback([self, camera] {
            if (!self) return;
            self->PlaceCurrentCar();
            if (!camera) return;
            Vec3 p = camera->transform().position();
            camera->transform().SetPosition({self->CamX3, p.y, p.z});
        })
        .Append(DOMoveX(camera->transform(), CamX2, CamTime))
        .SetTarget(this)
        .OnComplete([self] {
            if (self) self->m_changeCarSeq.Reset();
        });
}

// The slide's target is measured from the root's present position, so it relies on the root being
// at rest; the mask is raised first for that reason.
void ShopScreen::SlidePages(float dx, int pageStep) {
    screens::SetShown(TouchMask, true);
    // Both pages show while they slide; SetPage leaves only the one in view.
    for (auto& page : Pages) screens::SetShown(page, true);
    Ref<ShopScreen> self(this);
    if (PageRoot)
        DOAnchorPosX(*PageRoot, PageRoot->anchoredPosition().x + dx, PageSlideSeconds).OnComplete([self] {
            if (self) self->OnPageMoveEnd();
        });
    m_currPage = std::clamp(m_currPage + pageStep, 0, PageCount - 1);
    screens::PlaySound("page_slide");
    // Without a root there is no tween to finish the move, so it ends here, after m_currPage has
    // its new value.
    if (!PageRoot) OnPageMoveEnd();
}

void ShopScreen::OnClickLastPage() {
    SlidePages(PageMargin, -1);
}

void ShopScreen::OnClickNextPage() {
    SlidePages(-PageMargin, +1);
}

void ShopScreen::OnPageMoveEnd() {
    screens::SetShown(TouchMask, false);
    SetPage(m_currPage);
}

// The tile marks and the price follow m_currPage rather than the argument, so callers set
// m_currPage first and pass the same value.
void ShopScreen::SetPage(int page) {
    screens::SetShown(CoinVideo, false);  // its coins were what the other page's buy lacked
    screens::SetShown(BtnLastPage, page > 0);
    screens::SetShown(BtnNextPage, page == 0);
    for (size_t i = 0; i < BtnBuys.size(); ++i)
        if (BtnBuys[i]) BtnBuys[i]->gameObject().SetActive(static_cast<int>(i) == page);
    for (size_t i = 0; i < PagePoints.size(); ++i)
        if (PagePoints[i]) PagePoints[i]->color = static_cast<int>(i) == page ? PointOnColor : PointOffColor;
    // Only the page in view takes taps.
    for (size_t i = 0; i < Pages.size(); ++i) screens::SetShown(Pages[i], static_cast<int>(i) == page);
    const int currentSkin = Game::SkinManager().CurrentSkinId.Value();
    for (auto& t : Tiles(m_currPage))
        if (t) t->SetSelect(t->Data && t->SkinId() == currentSkin);
    // Comes last because it may hide the buy button shown by the loop above, when the page has
    // nothing left to unlock.
    RefreshBuyBtn();
}

// Also sets m_currBuyCost, the amount Buy checks and charges, so it must run again after a change
// of page, purchase count or balance.
void ShopScreen::RefreshBuyBtn() {
    const int page = m_currPage;
    const size_t p = static_cast<size_t>(page);
    Button* buy = p < BtnBuys.size() ? BtnBuys[p].Get() : nullptr;
    if (AllUnlocked(Tiles(page))) {
        if (buy) buy->gameObject().SetActive(false);
        return;
    }
    if (buy) buy->gameObject().SetActive(true);
    const std::vector<int>& ladder = Costs(page);
    if (ladder.empty()) {
        Log::Error("ShopScreen: no prices for page " + std::to_string(page + 1));
        if (buy) buy->interactable = false;
        return;
    }
    // The count of past purchases is the index: with nine prices, 3 purchases give the fourth
    // price, and 20 are clamped to index 8, the last.
    const int step = std::clamp(BuyCount(page).Value(), 0, static_cast<int>(ladder.size()) - 1);
    const int price = ladder[static_cast<size_t>(step)];
    if (buy) {
        buy->interactable = true;
        // The normal colour comes from a fresh ColorBlock, since the button's own may still hold
        // the disabled colour from an earlier refresh.
        buy->colors.normalColor = Game::User().Coins.Value() >= price ? ColorBlock{}.normalColor
                                                                      : buy->colors.disabledColor;
        EngineExtension::SetInteractableColor(*buy);
    }
    if (p < BtnBuyCostTexts.size() && BtnBuyCostTexts[p]) BtnBuyCostTexts[p]->text = std::to_string(price);
    m_currBuyCost = price;
}

bool ShopScreen::CanAffordBuy() const {
    return Game::User().Coins.Value() >= m_currBuyCost;
}

void ShopScreen::SayShortOfCoins(int page) {
    const size_t p = static_cast<size_t>(page);
    if (p < BtnBuys.size() && BtnBuys[p]) DOPunchPosition(BtnBuys[p]->transform(), Vec3{14, 0, 0}, 0.35f, 12, 1);
    if (ShortOfCoins) ShortOfCoins->SetActive(true);
    // A price of 300 against 220 coins puts 80 on offer.
    m_videoCoins = std::max(0, m_currBuyCost - Game::User().Coins.Value());
    const bool video = CoinVideo && m_videoCoins > 0 && screens::AdsOn() &&
                       screens::IsRewardedVideoReady(AdPlacement::CoinReward);
    if (video)
        if (SceneObject* label = CoinVideo->FindDescendant("Label"))
            if (auto* text = label->GetComponent<Text>()) text->text = "+" + std::to_string(m_videoCoins);
    if (CoinVideo) CoinVideo->SetActive(video);
    // An earlier press may still have its timer running, which would hide the new message too
    // soon.
    StopRoutine(m_shortOfCoins);
    m_shortOfCoins = StartRoutine(HideShortOfCoinsLater(video ? CoinVideoSeconds : ShortOfCoinsSeconds));
}

Routine ShopScreen::HideShortOfCoinsLater(float seconds) {
    co_await WaitSeconds{seconds};
    if (ShortOfCoins) ShortOfCoins->SetActive(false);
    if (CoinVideo) CoinVideo->SetActive(false);
}

void ShopScreen::OnClickCoinVideo() {
    StopRoutine(m_shortOfCoins);
    if (CoinVideo) CoinVideo->SetActive(false);
    if (ShortOfCoins) ShortOfCoins->SetActive(false);
    if (GAWrapper* ga = screens::Analytics()) ga->PE_GoldClick(screens::CurrentLevel(), true);
    // Copied now, so the video pays the amount its label showed even if m_videoCoins changes
    // before the callback.
    const int coins = m_videoCoins;
    Ref<ShopScreen> self(this);
    screens::ShowRewardedVideo(
        [self, coins](bool isReqSucc, bool isRewarded, Advertiser) {
            if (!isReqSucc || !isRewarded) return;
            // The coins are paid even if the shop has been closed meanwhile; only the button
            // refresh needs the screen.
            IntAttrValue& balance = Game::User().Coins;
            balance.SetValue(SaturatingAdd(balance.Value(), coins));
            if (self) self->RefreshBuyBtn();  // now affordable: the button looks it
        },
        AdPlacement::CoinReward);
}

// The page must be the one in view, because m_currBuyCost was worked out for it. A refused buy
// returns before any count or balance changes.
void ShopScreen::Buy(int page) {
    if (!CanAffordBuy()) {
        SayShortOfCoins(page);
        return;
    }
    screens::SetShown(TouchMask, true);
    IntAttrValue& count = BuyCount(page);
    count.SetValue(SaturatingAdd(count.Value(), 1));
    const int price = m_currBuyCost;
    IntAttrValue& coins = Game::User().Coins;
    coins.SetValue(coins.Value() - price);
    StartRoutine(Draw(page, price));
}

// With the default values and linear curve, count 6 of 12 gives 0.1 + 0.4 * 0.5 = 0.3 s, and count
// 12 gives 0.5 s.
float ShopScreen::TurnInterval(int count) const {
    float t = RandomIntervalCurve.Evaluate(static_cast<float>(count) / static_cast<float>(RandomTurnCount));
    return RandomIntervalStart + (RandomIntervalEnd - RandomIntervalStart) * t;
}

// A null tile turns every highlight off.
void ShopScreen::HighlightOnly(const std::vector<Ref<CarSkinItemUI>>& tiles, CarSkinItemUI* tile) {
    for (auto& t : tiles)
        if (t) t->SetRandoming(t.Get() == tile);
}

// The skin is unlocked before its icon is refreshed and before it becomes the one in use. The flag
// only decides whether the selection mark comes before or after the unlock animation.
void ShopScreen::Grant(CarSkinItemUI* tile, bool selectBeforeEffect) {
    Game::SkinManager().UnlockSkin(tile->SkinId());
    tile->RefreshIcon();
    if (selectBeforeEffect) SetSelect(tile);
    tile->PlayunlockAnim();
    if (!selectBeforeEffect) SetSelect(tile);
}

Routine ShopScreen::Draw(int page, int pricePaid) {
    // A copy of the list, so the routine keeps its own tiles across its waits.
    const std::vector<Ref<CarSkinItemUI>> tiles = Tiles(page);
    m_listRandom.clear();
    for (auto& t : tiles)
        if (t && t->Data && !t->IsUnlocked()) m_listRandom.push_back(t);

    Ref<CarSkinItemUI> granted;
    if (m_listRandom.empty()) {
        co_await NextFrame{};
    } else if (m_listRandom.size() == 1) {
        granted = m_listRandom.front();
        HighlightOnly(tiles, granted.Get());
        co_await WaitSeconds{SingleCandidateSeconds};
        if (granted) Grant(granted.Get(), true);  // its highlight stays on
    } else {
        int count = 1;
        Ref<CarSkinItemUI> last;
        co_await WaitSeconds{TurnInterval(count)};
        while (true) {
            Ref<CarSkinItemUI> pick;
            // Picks again until the light moves to another tile. This ends only because at least
            // two candidates are left here; a single one is handled above.
            do {
                pick = RandomTools::PickRandomOne(m_listRandom);
            } while (pick == last);
            last = pick;
            HighlightOnly(tiles, pick.Get());
            screens::PlaySound("skin_unlock_select");
            // The nth highlight runs with count n, so with 12 turns the 13th is the winner; it
            // stays lit for RandomIntervalEnd before the grant.
            if (count > RandomTurnCount) {
                co_await WaitSeconds{RandomIntervalEnd};
                HighlightOnly(tiles, nullptr);
                granted = pick;
                if (granted) Grant(granted.Get(), false);
                break;
            }
            count += 1;
            co_await WaitSeconds{TurnInterval(count)};
        }
    }

    if (granted) {
        // Grant has already stored the skin; this call adds the camera move and the new car.
        SetCurrent(granted.Get());
        screens::PlaySound("car_reward_get");
        if (GAWrapper* ga = screens::Analytics()) ga->RE_ShopBuySkin(granted->SkinId(), pricePaid);
        co_await NextFrame{};
    }
    // The next price is set, or the button hidden, before the mask goes down, so no press meets
    // the old price.
    RefreshBuyBtn();
    screens::SetShown(TouchMask, false);
}

}  // namespace rf
