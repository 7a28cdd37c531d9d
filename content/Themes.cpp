/*
 * Makes plain coloured materials from fixed RGB values: two per theme for the train, one per theme
 * for the background, and a set for the board. Each accessor builds its materials on the first
 * call and returns the same static object afterwards, so callers share the materials and a change
 * to one shows wherever it is used.
 */
#include "content/Themes.h"

namespace rf::content {

namespace {
// One row per theme; the row number is the theme number from which the list positions below are
// worked out.
struct ThemeColours {
    int head, car, background;
};
// Head (and even cars), odd cars, background.
constexpr ThemeColours kThemes[kThemeCount] = {
    {0xD64541, 0xF2C14E, 0x7EC8E3},  // red and yellow under a sky blue
    {0x2E86AB, 0xF6F5AE, 0xA1C181},  // blue and cream on meadow green
    {0x6A4C93, 0xFFCA3A, 0xF4A261},  // purple and gold on sand
    {0x1B998B, 0xF46036, 0x2E294E},  // teal and orange at night
    {0x333333, 0xE0E0E0, 0xC7CEEA},  // graphite and silver on lavender
};
}  // namespace

const std::vector<MaterialPtr>& TrainMaterials() {
    static const std::vector<MaterialPtr> materials = [] {
        std::vector<MaterialPtr> m;
        for (int t = 0; t < kThemeCount; ++t) {
            // Pushing the head colour and then the car colour puts theme t at 2t and 2t + 1: theme
            // 3 fills entries 6 and 7, Train3A and Train3B.
            m.push_back(Material::Create("Train" + std::to_string(t) + "A", Color::Rgb(kThemes[t].head)));
            m.push_back(Material::Create("Train" + std::to_string(t) + "B", Color::Rgb(kThemes[t].car)));
        }
        return m;
    }();
    return materials;
}

const std::vector<MaterialPtr>& BackgroundMaterials() {
    static const std::vector<MaterialPtr> materials = [] {
        std::vector<MaterialPtr> m;
        for (int t = 0; t < kThemeCount; ++t) {
            auto mat = Material::Create("Background" + std::to_string(t), Color::Rgb(kThemes[t].background));
            // Only the backgrounds get another shader; the train and board materials keep what
            // Material::Create gives them.
            mat->shader = "Unlit/Color";
            m.push_back(mat);
        }
        return m;
    }();
    return materials;
}

const BoardMaterials& Board() {
    // Filled by position, so the order must match the fields of BoardMaterials: the seventh entry
    // becomes prize. All fields have one type, so the compiler would not notice two swapped lines.
    static const BoardMaterials b{
        Material::Create("TileSide", Color::Rgb(0xB9A88F)),
        Material::Create("TileTop", Color::Rgb(0xEDE6D6)),
        Material::Create("Block", Color::Rgb(0x8D6E63)),
        Material::Create("Arrow", Color::Rgb(0xFF7F11)),
        Material::Create("BridgeDeck", Color::Rgb(0xA0522D)),
        Material::Create("BridgePost", Color::Rgb(0x5D4037)),
        Material::Create("Prize", Color::Rgb(0xF2C14E)),
        Material::Create("Door", Color::Rgb(0x6D4C41)),
        Material::Create("PinBall", Color::Rgb(0xB0BEC5)),
        Material::Create("Wheels", Color::Rgb(0x263238)),
        Material::Create("Windows", Color::Rgb(0xCFE8F3)),
        Material::Create("Connector", Color::Rgb(0x455A64)),
    };
    return b;
}

}  // namespace rf::content
