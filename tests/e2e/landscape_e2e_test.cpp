// Phones on their side (844 x 390 and the 16:9 667 x 375 CSS px, the screen's points known as the
// web page gives them): the start view, play and every popup are laid out whole inside the
// screen, each button at least 44 points, each text at least 12, no two buttons of one screen
// overlapping.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "apps/railfill/GameSession.h"
#include "engine/ui/ui.h"
#include "game/ui/HomeButtons.h"
#include "game/ui/PopupByName.h"
#include "game/ui/UIManager.h"

using namespace rf;
namespace fs = std::filesystem;

namespace {

// Runs the game in-process on two landscape screen shapes and measures what is really laid out.
// Restart builds a session for one shape, the test brings up a view, and ExpectFingerSized has
// Collect gather the shown buttons and texts before checking their size, place and overlap.
// Measurements are turned from canvas units into screen points on the way, since the limits are
// given in points. The helpers reach the live UI through UIManager::Instance, so they need a
// session that has started.
struct Shape {
    const char* name;
    int width, height;  // pixels, as the web page sizes the game's screen
    float pointsPerPixel;
};
// The pixel widths are the point widths scaled to a height of 1280: 2769 * 390 / 1280 is about
// 843.7, and 2277 * 375 / 1280 about 667.1.
const Shape kShapes[] = {{"844 x 390", 2769, 1280, 390.f / 1280}, {"667 x 375", 2277, 1280, 375.f / 1280}};

struct Shown {
    std::string name;
    Rect points;  // in the screen's points
    float size = 0;  // a text's font size in points
};

class LandscapeE2E : public ::testing::Test {
protected:
    // A fresh game on a fresh profile.
    void Restart(const Shape& shape) {
        // The old session is destroyed before its data folder is removed and the new one starts.
        // The process id in the folder name keeps test processes running side by side apart.
        session.reset();
        data = fs::temp_directory_path() / ("railfill-landscape-" + std::to_string(::getpid()));
        fs::remove_all(data);
        SessionOptions o;
        o.data = data.string();
        o.seed = 5;
        o.screenWidth = shape.width;
        o.screenHeight = shape.height;
        o.pointsPerPixel = shape.pointsPerPixel;
        std::ostringstream err;
        session = GameSession::Start(o, err);
        // A failed assertion leaves just this function, not the calling test.
        ASSERT_TRUE(session) << err.str();
        session->Seconds(1);
    }
    void TearDown() override {
        session.reset();
        fs::remove_all(data);
    }

    // Null when there is no manager or it has no popup node; the callers below use the result
    // unchecked.
    Canvas* ScreenCanvas() {
        UIManager* ui = UIManager::Instance.Get();
        return ui && ui->Popup ? Canvas::RootCanvasOf(*ui->Popup) : nullptr;
    }
    Rect InPoints(const RectTransform& rect) {
        // Canvas units times the scale factor give pixels, and those times pointsPerPixel give
        // points. With a factor of 2, a button 80 units high is 160 pixels, or 48.75 points at 390
        // / 1280.
        const float k = ScreenCanvas()->scaleFactor() * Device::Profile().pointsPerPixel;
        const Rect r = rect.GetWorldRect();
        return {r.x * k, r.y * k, r.width * k, r.height * k};
    }

    // What is shown under `root`: its buttons (a full-screen shade left out) and its texts.
    void Collect(SceneObject& root, std::vector<Shown>& buttons, std::vector<Shown>& texts) {
        const float screenW = static_cast<float>(Screen::width()) * Device::Profile().pointsPerPixel;
        std::vector<SceneObject*> stack{&root};
        while (!stack.empty()) {
            SceneObject* o = stack.back();
            stack.pop_back();
            // An inactive object ends its branch here, as its children are never pushed.
            if (!o->activeInHierarchy()) continue;
            RectTransform* rect = GetRect(*o);
            if (rect && o->GetComponent<Button>() && DescribeUITarget(*o).visible) {
                Rect r = InPoints(*rect);
                // Anything at least 90% as wide as the screen counts as a shade, about 759 points
                // on the wider shape. A real button that wide would escape the checks too.
                if (r.width < 0.9f * screenW) buttons.push_back({o->name, r});
            }
            if (auto* t = o->GetComponent<Text>(); t && rect && t->IsVisible() && !t->text.empty()) {
                // The drawn height over the object's own height shows any scaling applied to it: a
                // 40-unit box drawn 30 high gives 0.75, so a font size of 24 counts as 18 before
                // conversion to points. A box without height counts as unscaled.
                const float shrink = rect->rect().height > 0 ? rect->GetWorldRect().height / rect->rect().height : 1;
                const float k = ScreenCanvas()->scaleFactor() * Device::Profile().pointsPerPixel;
                texts.push_back({o->name + " \"" + t->text + "\"", InPoints(*rect), t->fontSize * shrink * k});
            }
            for (const auto& child : o->Children()) stack.push_back(child.get());
        }
    }

    void ExpectFingerSized(SceneObject& root, const std::string& what) {
        SCOPED_TRACE(what);
        std::vector<Shown> buttons, texts;
        Collect(root, buttons, texts);
        // Without this, a view that showed nothing would pass, since the loops below would have
        // nothing to check.
        EXPECT_FALSE(texts.empty());
        const Vec2 screen{static_cast<float>(Screen::width()) * Device::Profile().pointsPerPixel,
                          static_cast<float>(Screen::height()) * Device::Profile().pointsPerPixel};
        for (const Shown& b : buttons) {
            // The shorter side decides; the small allowance absorbs float rounding.
            EXPECT_GE(std::min(b.points.width, b.points.height), 44 - 0.05f) << b.name;
            EXPECT_TRUE(b.points.x >= -0.5f && b.points.y >= -0.5f && b.points.xMax() <= screen.x + 0.5f &&
                        b.points.yMax() <= screen.y + 0.5f)
                << b.name << " off the screen";
        }
        for (const Shown& t : texts) EXPECT_GE(t.size, 12 - 0.05f) << t.name;
        for (size_t i = 0; i < buttons.size(); ++i)
            for (size_t k = i + 1; k < buttons.size(); ++k) {
                const Rect &a = buttons[i].points, &b = buttons[k].points;
                // Two boxes are apart if one ends before the other begins on either axis. Half a
                // point of overlap is let through: a right edge at 100.3 against a left edge at
                // 100 still passes.
                const bool apart = a.xMax() <= b.x + 0.5f || b.xMax() <= a.x + 0.5f || a.yMax() <= b.y + 0.5f ||
                                   b.yMax() <= a.y + 0.5f;
                EXPECT_TRUE(apart) << buttons[i].name << " and " << buttons[k].name << " overlap";
            }
    }


    fs::path data;
    std::unique_ptr<GameSession> session;
};

TEST_F(LandscapeE2E, TheStartViewAndPlayAreLaidOutInColumnsAtAFingersSize) {
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        Restart(shape);
        // Confirms that the canvas took its short layout; otherwise the sizes below would be
        // judged on the wrong arrangement.
        ASSERT_TRUE(ScreenCanvas()->isShort());
        UIManager* ui = UIManager::Instance.Get();
        ExpectFingerSized(ui->GameScreen_->gameObject(), "start view");
        ASSERT_TRUE(session->Tap("BtnStart"));
        session->Seconds(1);
        // The start view and play share one GameScreen object, so it is measured again after the
        // start button has changed what it shows.
        ExpectFingerSized(ui->GameScreen_->gameObject(), "play");
    }
}

TEST_F(LandscapeE2E, EveryPopupIsSeenWholeAtAFingersSize) {
    std::vector<std::string> names = PopupNames();
    names.push_back(kDailyScreenTemplate);
    names.push_back(kLevelsScreenTemplate);
    names.push_back(kDailyWinTemplate);  // as after a solved daily, its lines still empty
    for (const Shape& shape : kShapes) {
        for (const std::string& name : names) {
            SCOPED_TRACE(std::string(shape.name) + ", " + name);
            // A new game for each name and shape keeps one popup from lying over the next or
            // passing on its state.
            Restart(shape);
            ASSERT_TRUE(session->Tap("BtnStart"));
            session->Seconds(0.6f);
            std::string why;
            if (name == kDailyScreenTemplate) {
                OpenDailyScreen();
            } else if (name == kLevelsScreenTemplate) {
                OpenLevelsScreen();
            } else if (name == kDailyWinTemplate) {
                // Shown directly through the manager, so no daily has to be solved first.
                ASSERT_TRUE(UIManager::Instance->ShowPopup(name));
            } else {
                ASSERT_TRUE(OpenPopupByName(name, &why)) << why;
            }
            // Leaves time for opening movement, so that the resting layout is measured.
            session->Seconds(0.8f);
            // The popup's root carries its name ("FailScreen:revive" is the fail screen).
            auto root = FindUITarget(session->world(), name.substr(0, name.find(':')));
            ASSERT_TRUE(root && root->object);
            // Popups without an object named Window skip this check but still get the button and
            // text checks below.
            if (SceneObject* window = root->object->FindDescendant("Window")) {
                // Both the window and the canvas size are in canvas units, so no conversion to
                // points is needed.
                const Rect w = GetRect(*window)->GetWorldRect();
                const Vec2 canvas = ScreenCanvas()->size();
                EXPECT_TRUE(w.x >= 0 && w.y >= 0 && w.xMax() <= canvas.x && w.yMax() <= canvas.y) << "the window is seen whole";
            }
            ExpectFingerSized(*root->object, name);
        }
    }
}

}  // namespace
