// Bought looks show: the car look picked in the shop dresses every car of the train, at once and
// in the cars that join later; the first look is the train's own colours.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "apps/railfill/GameSession.h"
#include "content/Content.h"
#include "game/core/Game.h"
#include "game/level/GamePlay.h"
#include "game/level/Snake.h"
#include "game/level/SnakePiece.h"
#include "game/player/SkinManager.h"

namespace rf {
namespace {

namespace fs = std::filesystem;

TEST(CarLookE2E, ThePickedLookDressesTheCarsAndTheFirstLookKeepsTheTrainsColours) {
    fs::path data = fs::temp_directory_path() / ("railfill-look-" + std::to_string(::getpid()));
    fs::remove_all(data);
    SessionOptions options;
    options.data = data.string();
    options.seed = 3;
    std::ostringstream err;
    auto session = GameSession::Start(options, err);
    session->Frames(2);
    session->Tap("BtnStart");
    session->Seconds(0.5f);
    Snake& train = *GamePlay::Instance->Snake;
    ASSERT_GT(train.CarCount(), 0);
    auto bodies = [&] {
        std::vector<const Material*> out;
        for (const auto& car : train.SnakePieces())
            if (car && car->bodyRenderer) out.push_back(car->bodyRenderer->sharedMaterial().get());
        return out;
    };
    const std::vector<const Material*> own = bodies();
    for (const Material* m : own) EXPECT_NE(m, content::CarLookMaterials()[5].get());

    Game::SkinManager().CurrentSkinId.SetValue(6);  // as the shop's pick does
    for (const Material* m : bodies()) EXPECT_EQ(m, content::CarLookMaterials()[5].get());

    Game::SkinManager().CurrentSkinId.SetValue(1);
    EXPECT_EQ(bodies(), own) << "the first look is the train's own colours";
    session.reset();
    fs::remove_all(data);
}

}  // namespace
}  // namespace rf
