/*
 * Keeps one table of looks and derives three material lists from it. Each list is made by walking
 * the table in order, so a look's index stays the same everywhere, doubled for the car list.
 * Tables and lists are local statics: the first call builds them, later calls return the same
 * objects, so a change to a returned material shows wherever that material is used.
 */
#include "content/look/themes.h"

#include <algorithm>

namespace rf::look {

const std::vector<TrainTheme>& Themes() {
    static const std::vector<TrainTheme> themes = {
        {"Meadow", Color::Rgb(0xE63B3B), Color::Rgb(0xFFD23F), Color::Rgb(0x1F4E9C), Color::Rgb(0x2E7D32),
         Color::Rgb(0x8FD3F4), "bg/meadow"},
        {"Ocean", Color::Rgb(0x1E6FD9), Color::Rgb(0x3FD6C6), Color::Rgb(0xF2994A), Color::Rgb(0x0B3C7A),
         Color::Rgb(0x5FC6E8), "bg/ocean"},
        {"Candy", Color::Rgb(0xE0479E), Color::Rgb(0xB98CF0), Color::Rgb(0x23877A), Color::Rgb(0xFFF0F7),
         Color::Rgb(0xFFC9E3), "bg/candy"},
        {"Desert", Color::Rgb(0x2E9C6A), Color::Rgb(0xF2B35E), Color::Rgb(0x8E3B2F), Color::Rgb(0xFFE3A3),
         Color::Rgb(0xFFB36B), "bg/desert"},
        {"Night", Color::Rgb(0x243B6B), Color::Rgb(0xF2C94C), Color::Rgb(0xD64545), Color::Rgb(0xB7C7FF),
         Color::Rgb(0x141C3A), "bg/night"},
    };
    return themes;
}

const TrainTheme& Theme(int i) {
    const auto& t = Themes();
    // Out-of-range indices go to the nearest end: -1 gives Meadow, 9 gives Night. The table must
    // keep at least one row, or the upper bound would become -1.
    return t[static_cast<size_t>(std::clamp(i, 0, static_cast<int>(t.size()) - 1))];
}

const std::vector<MaterialPtr>& TrainSkinMaterials() {
    static const std::vector<MaterialPtr> materials = [] {
        std::vector<MaterialPtr> out;
        for (const TrainTheme& t : Themes()) {
            // The primary has to go in first: Candy, row 2, then lands on slots 4 and 5.
            out.push_back(Material::Create("Train" + t.name + "A", t.primary));
            out.push_back(Material::Create("Train" + t.name + "B", t.secondary));
        }
        return out;
    }();
    return materials;
}

const std::vector<MaterialPtr>& EngineMaterials() {
    static const std::vector<MaterialPtr> materials = [] {
        std::vector<MaterialPtr> out;
        for (const TrainTheme& t : Themes()) out.push_back(Material::Create("Engine" + t.name, t.engine));
        return out;
    }();
    return materials;
}

const std::vector<MaterialPtr>& BackgroundMaterials() {
    static const std::vector<MaterialPtr> materials = [] {
        std::vector<MaterialPtr> out;
        for (const TrainTheme& t : Themes()) {
            auto m = Material::Create("Background" + t.name, Color{1, 1, 1, 1});
            m->shader = "Unlit/Texture";
            m->mainTexture = t.background;
            out.push_back(m);
        }
        return out;
    }();
    return materials;
}

}  // namespace rf::look
