/*
 * Describes where a level comes from as a small comparable value and turns that value into a
 * playable layout. The factory functions set the kind and only the fields that kind uses, leaving
 * the rest at their defaults; LoadLevelSource then switches on the kind and reads those same
 * fields. A pack level uses the table and layouts passed in, while the other kinds ignore them.
 */
#include "game/level/LevelSource.h"

#include "game/level/LevelError.h"
#include "game/level/LevelPack.h"
#include "game/daily/CalendarDay.h"
#include "game/level/tools/DailyPuzzle.h"
#include "game/level/tools/Generator.h"

namespace rf {

LevelSource LevelSource::PackLevel(int levelNum) {
    LevelSource s;
    s.SourceKind = Kind::Pack;
    s.Level = levelNum;
    return s;
}

LevelSource LevelSource::Generated(uint64_t seed, int targetDifficulty) {
    LevelSource s;
    s.SourceKind = Kind::Generated;
    s.Seed = seed;
    s.Target = targetDifficulty;
    return s;
}

LevelSource LevelSource::FromFile(std::string path, int layoutIndex) {
    LevelSource s;
    s.SourceKind = Kind::File;
    s.Path = std::move(path);
    s.Index = layoutIndex;
    return s;
}

LevelSource LevelSource::Daily(int day) {
    LevelSource s;
    s.SourceKind = Kind::Daily;
    s.Day = day;
    return s;
}

std::string LevelSource::Describe() const {
    switch (SourceKind) {
        case Kind::Pack:
            return "pack level " + std::to_string(Level);
        case Kind::Generated:
            return "generated seed " + std::to_string(Seed) + " target " + std::to_string(Target);
        case Kind::File:
            return "file " + Path + " #" + std::to_string(Index);
        case Kind::Daily:
            return "daily " + daily::DateText(Day);
    }
    return "?";
}

// Compares the fields of every kind, which works because the factories leave unused ones at their
// defaults; a field set by hand but not used would still make two sources differ.
bool LevelSource::operator==(const LevelSource& o) const {
    return SourceKind == o.SourceKind && Level == o.Level && Seed == o.Seed && Target == o.Target &&
           Path == o.Path && Index == o.Index && Day == o.Day;
}

SourcedLevel LoadLevelSource(const LevelSource& source, const LevelTable_LevelDatas& table,
                             const LevelDatas& layouts) {
    SourcedLevel out;
    switch (source.SourceKind) {
        case LevelSource::Kind::Pack: {
            LevelSelection sel = SelectLevel(table, layouts, source.Level);
            // Copied, so the result does not depend on the caller's layouts staying alive. Only
            // this case sets Record and LayoutIndex.
            out.Layout = *sel.Layout;
            out.LayoutIndex = sel.LayoutIndex;
            out.Record = sel.Record;
            break;
        }
        case LevelSource::Kind::Generated: {
            LevelRecipe recipe;
            // Only the target is set, so the recipe's other settings keep their defaults and a
            // source needs just seed and target.
            recipe.TargetDifficulty = source.Target;
            std::optional<GeneratedLevel> made = GenerateLevel(recipe, source.Seed);
            if (!made) throw LevelError(-1, std::nullopt, source.Describe() + ": no layout met the recipe");
            out.Layout = std::move(made->Level);
            break;
        }
        case LevelSource::Kind::File: {
            LevelDatas file = LoadLevelDatas(source.Path);
            // Index counts from 0, so a file with 3 layouts accepts 0 to 2.
            if (source.Index < 0 || source.Index >= static_cast<int>(file.Datas.size()))
                throw LevelError(source.Index, std::nullopt,
                                 source.Path + " has " + std::to_string(file.Datas.size()) +
                                     " layouts, so no layout " + std::to_string(source.Index));
            out.Layout = file.Datas[static_cast<size_t>(source.Index)];
            break;
        }
        case LevelSource::Kind::Daily:
            out.Layout = DailyLayout(source.Day);
            break;
    }
    return out;
}

}  // namespace rf
