// Every gallery scene, played as scripts/gallery.sh plays it, looks as its stored reference
// (tests/e2e/reference/, made by `scripts/gallery.sh --references`) within a small tolerance:
// the renderer may get faster, not different.
#include <cstdlib>
#include <sstream>

#include "render/png.h"
#include "tests/e2e/PlayHarness.h"

namespace rf::e2e {
namespace {

const fs::path kRoot = fs::path(RAILFILL_SOURCE_ASSETS).parent_path();

struct Scene {
    std::string name, script;
    std::map<std::string, int> settings;
    std::vector<std::string> flags;  // of `railfill play`, the settings column's words starting with "--"
};

std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t"), b = s.find_last_not_of(" \t");
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

std::vector<Scene> GalleryScenes() {
    std::vector<Scene> scenes;
    std::ifstream in(kRoot / "docs" / "gallery" / "scenes.txt");
    for (std::string line; std::getline(in, line);) {
        std::stringstream fields(line);
        std::string name, settings, script;
        std::getline(fields, name, '|');
        std::getline(fields, settings, '|');
        std::getline(fields, script);
        name = Trim(name);
        if (name.empty() || name[0] == '#') continue;
        Scene s{name, Trim(script), {}};
        std::stringstream kvs(settings);
        for (std::string kv; kvs >> kv;) {
            if (kv.rfind("--", 0) == 0)
                s.flags.push_back(kv);
            else
                s.settings[kv.substr(0, kv.find('='))] = std::stoi(kv.substr(kv.find('=') + 1));
        }
        scenes.push_back(s);
    }
    return scenes;
}

// How far two pictures of one size are apart: the share of pixels where some channel moved
// by more than a rounding step, and the largest move.
struct Difference {
    double shareChanged = 0;
    int largest = 0;
};
Difference Compare(const PngImage& a, const PngImage& b) {
    constexpr int kStep = 12;
    size_t changed = 0;
    Difference d;
    for (size_t i = 0; i < a.pixels.size(); i += 4) {
        int most = 0;
        for (int c = 0; c < 3; ++c) most = std::max(most, std::abs(a.pixels[i + c] - b.pixels[i + c]));
        if (most > kStep) ++changed;
        d.largest = std::max(d.largest, most);
    }
    d.shareChanged = static_cast<double>(changed) / static_cast<double>(a.pixels.size() / 4);
    return d;
}

class RenderReference : public PlayHarness, public ::testing::WithParamInterface<Scene> {};

TEST_P(RenderReference, ScreenshotMatchesTheStoredPicture) {
    const Scene& scene = GetParam();
    if (!scene.settings.empty()) StoreInts(scene.settings);
    const std::string shot = (dir / "shot.png").string();
    std::vector<std::string> args{"--seed", "7"};
    args.insert(args.end(), scene.flags.begin(), scene.flags.end());
    args.insert(args.end(), {"--do", scene.script + "; screenshot " + shot});
    PlayRun run = Play(args);
    ASSERT_EQ(run.status, 0) << run.err;

    PngImage got, want;
    std::string error;
    ASSERT_TRUE(ReadPng(shot, got, &error)) << error;
    ASSERT_TRUE(
        ReadPng((kRoot / "tests" / "e2e" / "reference" / (scene.name + ".png")).string(), want, &error))
        << error << " (scripts/gallery.sh --references makes the references)";
    ASSERT_EQ(got.width, want.width);
    ASSERT_EQ(got.height, want.height);
    Difference d = Compare(got, want);
    // Edges of shapes may land a pixel over, blends may round differently; a moved or lost shape
    // changes far more than this.
    EXPECT_LT(d.shareChanged, 0.003) << scene.name << ": " << d.shareChanged * 100
                                     << "% of the pixels differ, by up to " << d.largest;
}

INSTANTIATE_TEST_SUITE_P(Gallery, RenderReference, ::testing::ValuesIn(GalleryScenes()),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             for (char& c : n)
                                 if (c == '-') c = '_';
                             return n;
                         });

}  // namespace
}  // namespace rf::e2e
