#include "render/scene_renderer.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/particles/particle_system.h"
#include "engine/scene3d/scene3d.h"

using namespace rf;

namespace {

// A camera ten units in front of the board, looking at it (+z).
struct SceneFixture : ::testing::Test {
    World world;
    Camera* camera = nullptr;
    SceneRenderer renderer;
    DrawList list;

    void SetUp() override {
        SceneObject* cam = world.CreateObject("Main Camera");
        cam->tag = "MainCamera";
        cam->transform().localPosition = {0, 0, -10};
        camera = cam->AddComponent<Camera>();
        camera->fieldOfView = 60;
        camera->backgroundColor = Color(0, 0, 0.5f);
    }
    MeshRenderer* Add(const std::string& name, const std::string& kind, Vec3 position, Color color,
                      SceneObject* parent = nullptr) {
        SceneObject* o = world.CreateObject(name, parent);
        o->transform().localPosition = position;
        return o->AddComponent<MeshRenderer>(kind, Vec3::One(), Material::Create(name, color));
    }
    void Render(float w = 100, float h = 100) {
        list.Reset();
        renderer.Render(world, w, h, list);
    }
    // The scene's triangles in paint order, one command per texture run.
    std::vector<TrianglesCommand> Runs() const {
        for (auto& c : list.Commands())
            if (auto* s = std::get_if<SceneCommand>(&c)) return s->InPaintOrder();
        return {};
    }
    // The vertices of every painted triangle, in paint order.
    std::vector<DrawVertex> Painted() const {
        std::vector<DrawVertex> out;
        for (auto& t : Runs()) out.insert(out.end(), t.vertices.begin(), t.vertices.end());
        return out;
    }
    static bool Reddish(Color c) { return c.r > 0.2f && c.g < 0.01f && c.b < 0.01f; }
    static bool Bluish(Color c) { return c.b > 0.2f && c.r < 0.01f && c.g < 0.01f; }
};

}  // namespace

TEST_F(SceneFixture, ClearsWithTheCameraBackground) {
    Render();
    ASSERT_FALSE(list.Commands().empty());
    auto* clear = std::get_if<ClearCommand>(&list.Commands().front());
    ASSERT_NE(clear, nullptr);
    EXPECT_EQ(clear->color, Color(0, 0, 0.5f));
}

TEST_F(SceneFixture, BoxFacingTheCameraShowsOnlyItsFrontFaces) {
    Add("box", MeshKind::Box, {0, 0, 0}, Color(1, 0, 0));
    Render();
    // Straight on, the sides are edge-on and the back faces away: just the front square.
    auto v = Painted();
    ASSERT_EQ(v.size(), 6u);
    for (auto& p : v) EXPECT_NEAR(p.depth, 9.5f, 1e-4f);  // the face at z = -0.5
    // A unit square at distance 9.5 with a 60 degree view spans 100 / (2 tan 30° × 9.5) pixels.
    float half = 50.f / (std::tan(30 * Mathf::Deg2Rad) * 9.5f) * 0.5f;
    float minX = 1e9f, maxX = -1e9f;
    for (auto& p : v) {
        minX = std::min(minX, p.position.x);
        maxX = std::max(maxX, p.position.x);
    }
    EXPECT_NEAR(minX, 50 - half, 1e-3f);
    EXPECT_NEAR(maxX, 50 + half, 1e-3f);

    // Seen from above the board's top edge, its upper face shows too, lit differently.
    camera->transform().localPosition = {0, 5, -10};
    camera->transform().localRotation = Quat::LookRotation(Vec3{0, -5, 10});
    Render();
    v = Painted();
    ASSERT_EQ(v.size(), 12u);
    EXPECT_NE(v[0].color, v[11].color);
}

TEST_F(SceneFixture, PaintsFarBeforeNearWhateverTheCreationOrder) {
    Add("near", MeshKind::Box, {0.3f, 0, -3}, Color(0, 0, 1));
    Add("far", MeshKind::Box, {0, 0, 2}, Color(1, 0, 0));
    camera->transform().localPosition = {2, 3, -10};
    camera->transform().localRotation = Quat::LookRotation(Vec3{-2, -3, 10});
    Render();
    auto v = Painted();
    ASSERT_FALSE(v.empty());
    size_t lastRed = 0, firstBlue = v.size();
    for (size_t i = 0; i < v.size(); ++i) {
        if (Reddish(v[i].color)) lastRed = i;
        if (Bluish(v[i].color)) firstBlue = std::min(firstBlue, i);
    }
    EXPECT_LT(lastRed, firstBlue);
    // Every triangle is no nearer than the one painted after it.
    for (size_t i = 3; i < v.size(); i += 3) {
        float before = (v[i - 3].depth + v[i - 2].depth + v[i - 1].depth) / 3;
        float now = (v[i].depth + v[i + 1].depth + v[i + 2].depth) / 3;
        EXPECT_GE(before + 1e-5f, now);
    }

    // A lower sorting order paints first even when it is nearer.
    world.Find("near")->GetComponent<MeshRenderer>()->sortingOrder = -1;
    Render();
    v = Painted();
    EXPECT_TRUE(Bluish(v.front().color));
    EXPECT_TRUE(Reddish(v.back().color));
}

TEST_F(SceneFixture, SkipsWhatIsHiddenBehindOrOutOfView) {
    Add("behind", MeshKind::Box, {0, 0, -20}, Color(1, 0, 0));
    Add("far left", MeshKind::Box, {-50, 0, 0}, Color(1, 0, 0));
    Add("off", MeshKind::Box, {0, 0, 0}, Color(1, 0, 0))->gameObject().SetActive(false);
    Add("disabled", MeshKind::Box, {0, 0, 0}, Color(1, 0, 0))->SetEnabled(false);
    SceneObject* hiddenParent = world.CreateObject("hidden parent");
    hiddenParent->SetActive(false);
    Add("child of hidden", MeshKind::Box, {0, 0, 0}, Color(1, 0, 0), hiddenParent);
    Render();
    EXPECT_TRUE(Painted().empty());
    EXPECT_GT(renderer.LastStats().culled, 0);

    // A long bar below the camera that reaches behind it: its top face is cut at the near plane, not dropped.
    Add("rail", MeshKind::Box, {0, -1, -5}, Color(0, 0, 1))->size = {1, 1, 20};
    Render();
    auto v = Painted();
    ASSERT_FALSE(v.empty());
    for (auto& p : v) EXPECT_GE(p.depth, camera->nearClipPlane - 1e-4f);
}

TEST_F(SceneFixture, FollowsParentTransformsAndMirroring) {
    SceneObject* board = world.CreateObject("board");
    board->transform().localPosition = {2, 0, 0};
    board->transform().localScale = {0.5f, 0.5f, 0.5f};
    Add("cell", MeshKind::Box, {-4, 0, 0}, Color(1, 0, 0), board);  // world (0, 0, 0), half a unit wide
    Render();
    auto v = Painted();
    ASSERT_EQ(v.size(), 6u);
    Vec2 expected;
    ASSERT_TRUE(renderer.LastView().Project({0.25f, 0.25f, -0.25f}, expected));
    // The front square's upper right corner.
    float maxX = -1e9f, minY = 1e9f;
    for (auto& p : v) {
        maxX = std::max(maxX, p.position.x);
        minY = std::min(minY, p.position.y);
    }
    EXPECT_NEAR(maxX, expected.x, 1e-3f);
    EXPECT_NEAR(minY, expected.y, 1e-3f);

    // A mirrored parent must not turn the box inside out.
    board->transform().localPosition = {-2, 0, 0};
    board->transform().localScale = {-0.5f, 0.5f, 0.5f};
    Render();
    EXPECT_EQ(Painted().size(), 6u);
}

TEST_F(SceneFixture, UnknownKindsDrawAsBoxesAndMaterialsFillTheirSlots) {
    LogCapture log;
    Add("mystery", "Teapot", {0, 0, 0}, Color(1, 0, 0));
    Render();
    EXPECT_EQ(Painted().size(), 6u);
    EXPECT_TRUE(log.Contains("Teapot"));

    // A locomotive with two slots: the trim slot's colour shows, the missing third falls back to the body.
    world.Destroy(world.Find("mystery"));
    world.Step(1 / 60.f);
    MeshRenderer* loco = Add("loco", MeshKind::Locomotive, {0, 0, 0}, Color(1, 0, 0));
    loco->SetSharedMaterial(1, Material::Create("trim", Color(0, 0, 1)));
    camera->transform().localPosition = {3, 4, -10};
    camera->transform().localRotation = Quat::LookRotation(Vec3{-3, -4, 10});
    Render();
    int red = 0, blue = 0, other = 0;
    for (auto& p : Painted()) (Reddish(p.color) ? red : Bluish(p.color) ? blue : other)++;
    EXPECT_GT(red, 0);
    EXPECT_GT(blue, 0);
    EXPECT_EQ(other, 0);
}

TEST_F(SceneFixture, PicturesAreTexturedQuadsSeenFromEitherSide) {
    SceneObject* person = world.CreateObject("Person");
    person->transform().localPosition = {0, 0, 0};
    auto* pic = person->AddComponent<PictureRenderer>("person1", Vec2{2, 4}, Color(1, 1, 1, 0.5f));
    Render();
    std::vector<TrianglesCommand> runs = Runs();
    ASSERT_FALSE(runs.empty());
    const TrianglesCommand* tris = &runs.back();
    EXPECT_EQ(tris->texture, "person1");
    ASSERT_EQ(tris->vertices.size(), 6u);
    // The picture's top left corner carries the texture's top left.
    const DrawVertex* topLeft = nullptr;
    for (auto& v : tris->vertices)
        if (!topLeft || v.position.x + v.position.y < topLeft->position.x + topLeft->position.y) topLeft = &v;
    EXPECT_EQ(topLeft->uv, Vec2(0, 0));
    EXPECT_FLOAT_EQ(topLeft->color.a, 0.5f);

    pic->flipX = true;
    person->transform().localRotation = Quat::Euler(0, 180, 0);  // turned away from the camera
    Render();
    EXPECT_EQ(Painted().size(), 6u);
}

TEST_F(SceneFixture, LiveParticlesAreSmallCameraFacingShapes) {
    SceneObject* fx = world.CreateObject("fx");
    fx->transform().localPosition = {1, 0, 0};
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->main.playOnAwake = false;
    ps->main.startSpeed = 0;
    ps->main.startSize = 0.5f;
    ps->main.startColor = Color(1, 0, 0);
    ps->shape.shape = ParticleSystem::ShapeModule::Shape::Point;
    Render();
    EXPECT_TRUE(Painted().empty());  // nothing alive yet

    ps->Emit(3);
    Render();
    auto v = Painted();
    ASSERT_EQ(v.size(), 3u * 6 * 3);  // three dots of six triangles each
    Vec2 at;
    ASSERT_TRUE(renderer.LastView().Project({1, 0, 0}, at));
    float minX = 1e9f, maxX = -1e9f;
    for (auto& p : v) {
        EXPECT_TRUE(Reddish(p.color));
        minX = std::min(minX, p.position.x);
        maxX = std::max(maxX, p.position.x);
    }
    // Half a unit wide at the system's place, ten units away.
    EXPECT_NEAR((minX + maxX) / 2, at.x, 1e-3f);
    EXPECT_NEAR(maxX - minX, 0.5f * renderer.LastView().PixelsPerUnit(10), 1e-3f);

    // With a picture: textured squares, tinted by the renderer's material.
    auto* look = fx->AddComponent<ParticleSystemRenderer>();
    look->sprite = "spark";
    look->SetSharedMaterial(Material::Create("half", Color(1, 1, 1, 0.5f)));
    Render();
    std::vector<TrianglesCommand> runs = Runs();
    ASSERT_FALSE(runs.empty());
    const TrianglesCommand* tris = &runs.back();
    EXPECT_EQ(tris->texture, "spark");
    EXPECT_EQ(tris->vertices.size(), 3u * 2 * 3);
    EXPECT_FLOAT_EQ(tris->vertices[0].color.a, 0.5f);

    look->SetEnabled(false);
    Render();
    EXPECT_TRUE(Painted().empty());
}
