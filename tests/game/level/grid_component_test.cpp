/*
 * Loads small boards drawn as text through LevelRig and checks what the grid builds from them and
 * how the pieces react to being entered, sunk or reset. The strings list the top row first, so the
 * last string is row 0, and coordinates read (row, column). Tests that watch changes over time
 * step the rig's world by hand, because Load itself runs just one frame. The last test swaps the
 * piece template for one that logs each hidden model as it is made.
 */
#include <gtest/gtest.h>

#include "engine/tween/tween.h"
#include "game/level/LevelError.h"
#include "level_rig.h"

using namespace rf;
using rf::test::LevelRig;

namespace {
// A null reference counts as hidden. Only the object's own flag is read, so an inactive parent
// does not change the answer.
bool Shown(const Ref<SceneObject>& o) {
    return o && o->activeSelf();
}
}  // namespace

TEST(GridComponent, BuildsEachPieceKindWithItsStateModelAndName) {
    LevelRig rig;
    rig.Load({"#cDP", "L...", "^...", "...."});
    struct Case {
        int row, col;
        GridPieceState state;
        const char* name;
    };
    // The first string is row 3, so "#cDP" fills (3,0) to (3,3), and the L of the second string
    // lands at (2,0).
    for (const Case& c : {Case{3, 0, GridPieceState::Blocked, "GridPiece_(3,0)_Default"},
                          Case{3, 1, GridPieceState::Passable, "GridPiece_(3,1)_SnakePiece"},
                          Case{3, 2, GridPieceState::Passable, "GridPiece_(3,2)_Door"},
                          Case{3, 3, GridPieceState::Passable, "GridPiece_(3,3)_PinBall"},
                          Case{2, 0, GridPieceState::Passable, "GridPiece_(2,0)_LongCat"},
                          Case{0, 3, GridPieceState::Passable, "GridPiece_(0,3)_Blank"}}) {
        GridPiece* p = rig.Piece(c.row, c.col);
        // This one is an assertion because the lines below dereference the piece.
        ASSERT_NE(p, nullptr) << c.name;
        EXPECT_EQ(p->state, c.state) << c.name;
        EXPECT_EQ(p->gameObject().name, c.name);
    }
    EXPECT_TRUE(Shown(rig.Piece(3, 0)->body));
    EXPECT_FALSE(Shown(rig.Piece(0, 3)->body));
    EXPECT_TRUE(Shown(rig.Piece(3, 1)->snakePiece));
    EXPECT_TRUE(Shown(rig.Piece(3, 2)->door));
    EXPECT_TRUE(Shown(rig.Piece(3, 3)->pinBall));
    // The arrow shows exactly its own marker.
    Arrow* arrow = rig.Piece(1, 0)->arrow.Get();
    ASSERT_NE(arrow, nullptr);
    // The number doubles as an index into the markers, which the rig's template adds in the order
    // Top, Right, Bottom, Left.
    EXPECT_EQ(arrow->direction, 0);
    EXPECT_TRUE(Shown(arrow->arrows[0]));
    EXPECT_FALSE(Shown(arrow->arrows[1]) || Shown(arrow->arrows[2]) || Shown(arrow->arrows[3]));
    // Drawn at the centred numbers: x = 2, y = -1 of a 4 x 4 layout is row 1, col 3.
    EXPECT_EQ(rig.Piece(1, 3)->transform().localPosition, Vec3(1.5f, -0.5f, 0));
    // The LongCat piece is handed to the train; no entry in row 0 is needed for that.
    EXPECT_TRUE(rig.snake->isLongCat);
    EXPECT_EQ(rig.snake->LongCatPiece.Get(), rig.Piece(2, 0));
}

// Width times scale is 10 for both boards: 8 columns give 1.25 and 4 columns give 2.5. The train
// has to take the same scale as the grid, or its cars would not line up with the cells.
TEST(GridComponent, ResetScalesGridAndTrainAndReplacesThePieces) {
    LevelRig rig;
    rig.Load({"........", "........", "........", "........"});
    // A Ref turns false once its object is gone, so it can be tested after the second Load, where
    // a raw pointer would dangle.
    Ref<GridPiece> old(rig.Piece(0, 0));
    EXPECT_FLOAT_EQ(rig.grid->transform().localScale.x, 1.25f);
    EXPECT_FLOAT_EQ(rig.snake->transform().localScale.y, 1.25f);
    rig.Load({"....", "....", "....", "...."});
    EXPECT_FALSE(old);
    EXPECT_FLOAT_EQ(rig.grid->transform().localScale.z, 2.5f);
    // 4 x 4 cells make 16 children, so none of the 32 pieces of the first board may remain. This
    // relies on the frame that Load steps after the reset.
    EXPECT_EQ(rig.grid->gameObject().Children().size(), 16u);
    EXPECT_FALSE(rig.snake->isLongCat);
}

TEST(GridComponent, BridgesMakeRampsAlongTheirAxis) {
    LevelRig rig;
    // Row 2 from the bottom holds a horizontal bridge at column 2, a vertical one at (0, 5)
    // sits on the bottom edge and has one ramp.
    rig.Load({"......", "......", "......", "..=...", "......", ".....|"});
    // The ramps are the bridge's left and right neighbours. They keep the type Blank: being a ramp
    // is a flag beside the type, with a link back to the bridge's cell.
    for (Coord c : {Coord(2, 1), Coord(2, 3)}) {
        GridPiece* p = rig.grid->PieceAt(c);
        EXPECT_TRUE(p->isBridgeRamp) << c.ToString();
        EXPECT_EQ(p->BridgeCoord(), Coord(2, 2));
        EXPECT_EQ(p->rampAxis, GridPieceDirection::Horizontal);
        EXPECT_EQ(p->type, GridPieceType::Blank);
    }
    // (1, 2) lies below the horizontal bridge, off its axis, so it stays plain. (1, 5) lies above
    // the vertical bridge and is its one ramp, while (0, 4) is merely beside it.
    EXPECT_FALSE(rig.Piece(1, 2)->isBridgeRamp);
    EXPECT_TRUE(rig.Piece(1, 5)->isBridgeRamp);
    EXPECT_FALSE(rig.Piece(0, 4)->isBridgeRamp);
    // The six are the children the rig's piece template always has: Body, Car, Door, PinBall, Fx0
    // and Fx1. Adding a child to that template changes this count.
    EXPECT_EQ(rig.Piece(2, 2)->gameObject().Children().size(), 6u + 1u);  // the bridge model joined

    // An arrow that is also a ramp keeps its own direction beside the bridge's axis.
    rig.Load({"....", "....", ".>=.", "...."});
    GridPiece* arrow = rig.Piece(1, 1);
    EXPECT_TRUE(arrow->isBridgeRamp);
    EXPECT_EQ(arrow->dir, GridPieceDirection::Right);
    EXPECT_EQ(arrow->rampAxis, GridPieceDirection::Horizontal);
    EXPECT_EQ(arrow->RuleCell().ArrowDirection(), Direction::Right);
}

TEST(GridComponent, OffsetsAndTiltsOnRampsAndBridges) {
    LevelRig rig;
    rig.Load({"......", "......", "......", "..=...", "......", "....b."});
    // Steps are (row, column) differences, so right is (0, 1) and up is (1, 0).
    const Coord right(0, 1), left(0, -1), up(1, 0);
    // This ramp is one cell left of the bridge at (2, 2), so a car moving right climbs. Going left
    // flips the sign of y and of the angle, while the z part stays at -0.45.
    GridPiece* ramp = rig.Piece(2, 1);
    EXPECT_EQ(ramp->GetOffset(right), Vec3(0, -0.3f, -0.45f));  // climbing toward the bridge
    EXPECT_FLOAT_EQ(ramp->GetTiltAngle(right), -45);
    EXPECT_EQ(ramp->GetOffset(left), Vec3(0, 0.3f, -0.45f));
    EXPECT_FLOAT_EQ(ramp->GetTiltAngle(left), 45);
    EXPECT_EQ(ramp->GetOffset(up), Vec3(0, 0.3f, -0.45f));  // across the ramp counts as not climbing
    GridPiece* bridge = rig.Piece(2, 2);
    // Only travel along the bridge's axis is raised, by -1 in z. A car crossing at a right angle
    // stays at 0, which is how two parts of a train can share the cell.
    EXPECT_EQ(bridge->GetOffset(right), Vec3(0, 0, -1));
    EXPECT_EQ(bridge->GetOffset(up), Vec3(0, 0, 0));
    EXPECT_FLOAT_EQ(bridge->GetTiltAngle(right), 0);
    // A bridge with no axis is drawn along its column but lifts no car.
    GridPiece* none = rig.Piece(0, 4);
    EXPECT_EQ(none->GetOffset(right), Vec3(0, 0, 0));
    EXPECT_EQ(none->GetOffset(up), Vec3(0, 0, 0));
    // The bridge model is the last child to join the piece, so back() finds it.
    EXPECT_NE(none->gameObject().Children().back()->transform().localRotation, Quat::Identity());
}

TEST(GridComponent, RefusedLayoutsStopTheReset) {
    struct Case {
        const char* what;
        LevelData level;
    };
    LevelData junction = LevelFromAscii({"..", ".."});
    junction.grid[1].type = GridPieceType::Junction;
    LevelData entry = LevelFromAscii({"..", ".."});
    entry.grid[2].type = GridPieceType::Entry;
    LevelData arrow = LevelFromAscii({"..", ".."});
    arrow.grid[0].type = GridPieceType::Arrow;
    // Horizontal is an axis and not one of the four ways an arrow can point.
    arrow.grid[0].dir = GridPieceDirection::Horizontal;
    LevelData missing = LevelFromAscii({"..", ".."});
    // Leaves three entries for a board of four cells.
    missing.grid.pop_back();
    for (const Case& c :
         {Case{"junction", junction}, Case{"entry", entry}, Case{"arrow", arrow}, Case{"missing", missing}}) {
        // Each case gets its own rig, so a reset that stopped halfway cannot affect the next one.
        // The grid is called directly instead of through Load, which proves that the grid itself
        // refuses the layout before the train is involved.
        LevelRig rig;
        EXPECT_THROW(rig.grid->Reset(c.level, 4), LevelError) << c.what;
    }
    // A type above the refused range builds a plain cell.
    LevelData high = LevelFromAscii({"..", ".."});
    high.grid[0].type = static_cast<GridPieceType>(20);
    LevelRig rig;
    EXPECT_NO_THROW(rig.Load(high));
}

TEST(GridComponent, EnteringCollectsOnceAndLightsArrowsOnce) {
    LevelRig rig;
    rig.Load({"c^", ".."});
    GridPiece* car = rig.Piece(1, 0);
    // The second entry must change nothing: the count stays at 1 although the piece is entered
    // twice.
    car->OnEnter();
    car->OnEnter();
    EXPECT_EQ(rig.snake->SnakePieceEated, 1);
    EXPECT_TRUE(car->IsEated());
    EXPECT_FALSE(Shown(car->snakePiece));
    EXPECT_TRUE(Shown(car->fx[1]));
    Arrow* arrow = rig.Piece(1, 1)->arrow.Get();
    rig.Piece(1, 1)->OnEnter();
    EXPECT_TRUE(arrow->FxPlayed());
    // The effect is switched off by hand so that a second lighting would show. Without this the
    // last check could not tell a replay from the first one.
    arrow->fx->SetActive(false);
    rig.Piece(1, 1)->OnEnter();
    EXPECT_FALSE(Shown(arrow->fx));
}

TEST(GridComponent, CoordinatesAndPositionsRoundTrip) {
    LevelRig rig;
    rig.Load({"......", "......", "......", "......", "......", "......"});
    // The range runs three cells past each edge of the 6 x 6 board. Negative coordinates matter
    // here, since rounding toward zero would merge cells around the border.
    for (int r = -3; r <= 8; ++r)
        for (int c = -3; c <= 8; ++c)
            EXPECT_EQ(rig.grid->Pos2Coord(rig.grid->Coord2Pos(Coord(r, c))), Coord(r, c));
    // Cells are one unit apart and centred on the origin, so the first of six sits at -(6 - 1) / 2
    // = -2.5.
    EXPECT_EQ(rig.grid->Coord2Pos(Coord(0, 0)), Vec3(-2.5f, -2.5f, 0));
}

TEST(GridComponent, BlocksSinkAndHiddenOnesAppear) {
    LevelRig rig;
    rig.Load({"#.", ".."});
    // (1, 0) is a block whose body already shows, so it travels 0.8 over half a second. (0, 0) is
    // blank, so its hidden body appears at full depth at once.
    rig.Piece(1, 0)->MoveBlockDown(0.8f, 0.5f);
    rig.Piece(0, 0)->MoveBlockDown(0.8f, 0.5f);
    EXPECT_TRUE(Shown(rig.Piece(0, 0)->body));
    EXPECT_FLOAT_EQ(rig.Piece(0, 0)->body->transform().localPosition.z, 0.8f);
    // No time has passed yet, so the visible block must still be near its starting height.
    EXPECT_LT(rig.Piece(1, 0)->body->transform().localPosition.z, 0.1f);
    rig.world.StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(rig.Piece(1, 0)->body->transform().localPosition.z, 0.8f);
}

TEST(GridComponent, BuildsItsMoveGraphOverFramesAndKeepsItForARestart) {
    LevelRig rig;
    rig.Load({"......", ".#....", "...#..", "......", "#....."});
    // Explored in one go, this is the reference for the graph the grid builds piecemeal.
    MoveGraph whole = MoveGraph::Explore(rig.grid->GetBoard());
    // The cap of 100 frames turns a build that stalls into a failure instead of an endless loop.
    // Moves() is not called until the graph is ready, so stepping is all that drives the build.
    for (int frame = 0; frame < 100 && !rig.grid->MovesReady(); ++frame) rig.world.Step(1 / 60.f);
    ASSERT_TRUE(rig.grid->MovesReady()) << "the frames alone build it";
    EXPECT_EQ(rig.grid->Moves().Size(), whole.Size());
    const MoveGraph* kept = &rig.grid->Moves();
    int generation = rig.grid->Generation();
    rig.Load({"......", ".#....", "...#..", "......", "#....."});
    EXPECT_EQ(&rig.grid->Moves(), kept);  // the same layout again: nothing to rebuild
    // The generation still grows, so code that compares it can notice a restart even though the
    // graph is the same object.
    EXPECT_GT(rig.grid->Generation(), generation);
}

namespace {
// Records "piece name, model name" for each build. It lives outside the tests because the builder
// is a plain function with nowhere to keep state, so a test must clear it before each phase it
// measures.
std::vector<std::string> g_built;
void BuildLoggedModel(GridPiece& piece, GridPiece::Model model) {
    World& w = World::Current();
    SceneObject* o = &piece.gameObject();
    auto hidden = [&](const char* name) { return Ref<SceneObject>(rf::test::Child(w, o, name, false)); };
    switch (model) {
        case GridPiece::Model::Body: piece.body = hidden("Body"); break;
        case GridPiece::Model::SnakePiece: piece.snakePiece = hidden("Car"); break;
        case GridPiece::Model::Door: piece.door = hidden("Door"); break;
        case GridPiece::Model::PinBall: piece.pinBall = hidden("PinBall"); break;
        case GridPiece::Model::Fx: piece.fx = {hidden("Fx0"), hidden("Fx1")}; break;
    }
    // The last child names the model just made. Both effects are made in one call, in order, so
    // that call logs a single entry ending in Fx1.
    g_built.push_back(piece.gameObject().name + " " + o->Children().back()->name);
}
}  // namespace

// A template may leave the hidden models to be made when a piece first needs one: each is
// made once, only for the pieces that show it.
TEST(GridComponent, HiddenModelsAreMadeOnlyWhenFirstNeeded) {
    LevelRig rig;
    Templates::Register("test/LazyPiece", [](SceneObject* parent) {
        SceneObject* o = World::Current().CreateObject("GridPiece", parent);
        o->AddComponent<GridPiece>()->buildModel = BuildLoggedModel;
        return o;
    });
    // This has to precede Load, which creates the pieces from whichever template is named at that
    // time.
    rig.engine->gridPieceTemplate.name = "test/LazyPiece";
    g_built.clear();
    rig.Load({"#cDP", "...."});
    // The entries follow the row from left to right, and the blank cells of row 0 add nothing. The
    // names are already final, so a piece is named before its model is requested.
    EXPECT_EQ(g_built, (std::vector<std::string>{"GridPiece_(1,0)_Default Body", "GridPiece_(1,1)_SnakePiece Car",
                                                 "GridPiece_(1,2)_Door Door", "GridPiece_(1,3)_PinBall PinBall"}));
    EXPECT_TRUE(Shown(rig.Piece(1, 0)->body));
    GridPiece* car = rig.Piece(1, 1);
    g_built.clear();
    car->OnEnter();
    car->OnEnter();
    // Two entries, one build: the second finds the effects in place, and the car model made during
    // Load is not requested again.
    EXPECT_EQ(g_built, (std::vector<std::string>{"GridPiece_(1,1)_SnakePiece Fx1"}));
    EXPECT_TRUE(Shown(car->fx[1]));
    EXPECT_FALSE(Shown(car->snakePiece));
    g_built.clear();
    rig.Piece(0, 0)->MoveBlockDown(0.8f, 0.5f);
    rig.Piece(1, 0)->MoveBlockDown(0.8f, 0.5f);
    // Only the blank piece needs a new body. The block at (1, 0) reuses the one made when the
    // board was loaded.
    EXPECT_EQ(g_built, (std::vector<std::string>{"GridPiece_(0,0)_Blank Body"}));
    EXPECT_TRUE(Shown(rig.Piece(0, 0)->body));
    EXPECT_FLOAT_EQ(rig.Piece(0, 0)->body->transform().localPosition.z, 0.8f);
}
