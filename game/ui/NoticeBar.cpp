#include "game/ui/NoticeBar.h"

#include "engine/notice.h"

namespace rf {

void NoticeBar::Update() {
    if (PlayerNotice::Version() == m_version) return;
    m_version = PlayerNotice::Version();
    std::string text;
    for (const std::string& line : PlayerNotice::Lines()) text += (text.empty() ? "" : "\n") + line;
    if (Lines) Lines->text = text;
    if (Panel) Panel->SetActive(!text.empty());
}

}  // namespace rf
