#include "game/ui/NoticeBar.h"

#include "engine/notice.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace rf {

void NoticeBar::Update() {
    // Below a notch: the strip goes down by the safe area's top inset.
    if (Canvas* canvas = Canvas::RootCanvasOf(gameObject()); canvas && Panel)
        if (RectTransform* panel = GetRect(*Panel)) {
            const float y = canvas->SafeOffsetMax().y;
            if (panel->anchoredPosition().y != y) panel->SetAnchoredPositionY(y);
        }
    if (PlayerNotice::Version() == m_version) return;
    m_version = PlayerNotice::Version();
    std::string text;
    for (const std::string& line : PlayerNotice::Lines()) text += (text.empty() ? "" : "\n") + line;
    if (Lines) Lines->text = text;
    if (Panel) Panel->SetActive(!text.empty());
}

}  // namespace rf
