#pragma once
// The car-skin shop: two pages of nine tiles over a showroom with the car in
// use. Owned skins are picked; locked ones are bought blind, and a light that
// runs over the page's locked tiles and slows down picks the one unlocked.
// Each page has its own price ladder, climbing with each purchase on it.
#include <string>
#include <vector>

#include "engine/animation/animation_curve.h"
#include "engine/engine.h"
#include "engine/scene3d/camera.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/player/IntAttrValue.h"
#include "game/ui/UIScreen.h"

namespace rf {

class CarSkinItemUI;

class ShopScreen : public UIScreen {
public:
    static constexpr int TilesPerPage = 9;
    static constexpr int PageCount = 2;
    static constexpr float PageSlideSeconds = 0.2f;
    static constexpr float SingleCandidateSeconds = 0.2f;

    Ref<Camera> Camera_;
    Ref<SceneObject> CarRoot;
    float CamX1 = 0;
    float CamX2 = 0;
    float CamX3 = 0;
    float CamTime = 0.2f;
    Ref<SceneObject> TouchMask;
    Ref<SceneObject> PageTemplate;
    // Builds a page like PageTemplate; the second page is made from it.
    ObjectTemplate PageCopyTemplate;
    Ref<RectTransform> PageRoot;
    std::vector<Ref<SceneObject>> Pages;
    Ref<SceneObject> BtnLastPage;
    Ref<SceneObject> BtnNextPage;
    Color PointOnColor{1, 1, 1, 1};
    Color PointOffColor{1, 1, 1, 0.4f};
    std::vector<Ref<Image>> PagePoints;
    std::vector<Ref<Button>> BtnBuys;
    std::vector<Ref<Text>> BtnBuyCostTexts;
    Ref<SceneObject> ShortOfCoins;  // the short text a buy without enough coins shows
    static constexpr float ShortOfCoinsSeconds = 1.5f;
    // Beside the buy button, where a coin video can play (ads on, a CoinReward video ready): the
    // coins the buy still lacks for one video (one look for one video, as the train-look offer),
    // its `Label` "+N". Shown with the short text, for CoinVideoSeconds.
    Ref<SceneObject> CoinVideo;
    static constexpr float CoinVideoSeconds = 4.f;
    void OnClickCoinVideo();
    // Short of coins a buy button looks as one that cannot be pressed but answers a press:
    // a shake and the short text, and nothing is bought.
    bool CanAffordBuy() const;
    float PageMargin = 700;
    std::vector<int> Page1Costs;
    std::vector<int> Page2Costs;
    IntAttrValue Page1BuyCount{"Page1BuyCount", 0};
    IntAttrValue Page2BuyCount{"Page2BuyCount", 0};
    int RandomTurnCount = 12;
    float RandomIntervalStart = 0.1f;
    float RandomIntervalEnd = 0.5f;
    AnimationCurve RandomIntervalCurve = AnimationCurve::Linear(0, 0, 1, 1);

    void Start() override;

    void OnClickItem(CarSkinItemUI* tile);
    void SetSelect(CarSkinItemUI* tile);
    void SetCurrent(CarSkinItemUI* tile);
    void OnClickLastPage();
    void OnClickNextPage();
    void OnPageMoveEnd();
    void SetPage(int page);
    void RefreshBuyBtn();
    void OnClick100Buy() { Buy(0); }
    void OnClick1000Buy() { Buy(1); }
    // Closes the shop with the page sound; the screen under it is as it was.
    void OnClickClose();

    // The pause before the turn with this count.
    float TurnInterval(int count) const;

    int CurrentPage() const { return m_currPage; }
    int CurrentBuyCost() const { return m_currBuyCost; }
    const std::vector<Ref<CarSkinItemUI>>& Tiles(int page) const { return page == 0 ? m_list1 : m_list2; }

private:
    void FillPage(int page, SceneObject* pageObject, std::vector<Ref<CarSkinItemUI>>& list, int firstIndex);
    void PlaceCurrentCar();
    void SlidePages(float dx, int pageStep);
    void Buy(int page);
    void SayShortOfCoins(int page);
    Routine HideShortOfCoinsLater(float seconds);
    RoutineHandle m_shortOfCoins;
    int m_videoCoins = 0;  // what the coin video on offer pays
    void Grant(CarSkinItemUI* tile, bool selectBeforeEffect);
    void HighlightOnly(const std::vector<Ref<CarSkinItemUI>>& tiles, CarSkinItemUI* tile);
    Routine Draw(int page, int pricePaid);
    IntAttrValue& BuyCount(int page) { return page == 0 ? Page1BuyCount : Page2BuyCount; }
    const std::vector<int>& Costs(int page) const { return page == 0 ? Page1Costs : Page2Costs; }

    std::vector<Ref<CarSkinItemUI>> m_list1;
    std::vector<Ref<CarSkinItemUI>> m_list2;
    std::vector<Ref<CarSkinItemUI>> m_listRandom;
    int m_currPage = 0;
    int m_currBuyCost = 100;
    Sequence m_changeCarSeq;
};

}  // namespace rf
