/*
 * Turns Ads::BannerHeight plus the scaled margins into the height and position of a UI rectangle.
 * A reset waits one frame before the layout runs, and collapsing cancels that wait. The reserved
 * height is worked out separately from the screen itself, so it does not depend on a banner having
 * loaded.
 */
#include "game/ads/UIBanner.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/device.h"
#include "engine/ui/rect_transform.h"
#include "game/ads/Ads.h"
#include "sdk/ads/AdMobSdk.h"

namespace rf {
namespace {
constexpr float kFixedBannerHeight = 35;

// A scale of almost zero would flatten every height it multiplies, so it counts as 1.
float UsableScale(float s) {
    return std::fabs(s) < 0.0001f ? 1.f : s;
}
}  // namespace

float UIBanner::GetDeviceScale() {
    try {
        return AdMobSdk::GetDeviceScale();
    } catch (const std::exception& e) {
        Log::Error(std::string("UIBanner: device scale unavailable: ") + e.what());
        return 1;
    }
}

RectTransform* UIBanner::Area() const {
    if (rectTransform) return rectTransform.Get();
    return GetRect(gameObject());
}

float UIBanner::ReservedHeight() {
    // The scale GetDeviceScale gives, read without its error on the desktop: this is asked
    // every frame.
    const float s = Device::platform() == Platform::Desktop ? 1.f : UsableScale(Device::Profile().deviceScale);
    const AdMobAdSize size =
        AdMobAdSize::CurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(AdMobAdSize::FullWidth);
    // As AdMob's loaded banner sets Ads::BannerHeight from its height in pixels.
    const float adaptive = std::round(static_cast<float>(size.Height) * AdMobSdk::PixelDensity()) - 15 * s;
    // At scale 2, 150 pixels give 150 - 30 = 120, which beats the fixed 70; the margins come on
    // top.
    const float banner = std::max(adaptive, kFixedBannerHeight * s);
    return banner + s * (Ads::BannerTopMargin + Ads::BannerBottomMargin);
}

void UIBanner::ResetSize() {
    if (!gameObject().activeInHierarchy()) return;
    StopRoutine(m_relayout);
    m_relayout = StartRoutine(Relayout());
}

void UIBanner::ResetSize(float) {
    // Stored even while the area is inactive, so a later layout still picks it up.
    Ads::BannerHeight = kFixedBannerHeight * UsableScale(GetDeviceScale());
    ResetSize();
}

Routine UIBanner::Relayout() {
    co_await NextFrame{};
    UpdateSize();
}

void UIBanner::UpdateSize() {
    RectTransform* area = Area();
    if (!area) return;
    float s = UsableScale(GetDeviceScale());
    float h = Ads::BannerHeight + s * (Ads::BannerTopMargin + Ads::BannerBottomMargin);
    area->SetSizeDelta({area->sizeDelta().x, h});
    // For a height of 100 the offset is 50, which keeps the bottom edge in place when the pivot is
    // centred.
    area->SetAnchoredPosition({0, h * 0.5f});
}

void UIBanner::Collapse() {
    StopRoutine(m_relayout);
    RectTransform* area = Area();
    if (!area) return;
    area->SetSizeDelta({area->sizeDelta().x, 0});
    area->SetAnchoredPosition({0, 0});
}

}  // namespace rf
