#pragma once
// `railfill levels VERB`: the level pack tools (game/level/tools) on the command line. The flags
// are read by the one parser (CommandLine.h, where each is described for --help); each verb here
// takes them parsed. Exit codes: 0 fine, 1 a problem in the pack or an unwinnable level, 2
// missing or malformed files or bad arguments.
#include <cstdint>
#include <ostream>
#include <string>

#include "game/level/tools/Generator.h"

namespace rf {

// Every verb's flags and words; a verb reads the ones it declares.
struct LevelsArgs {
    std::string levels;   // --levels DIR; empty: the shipped pack
    int level = 0;        // N of solve and show, from 1
    std::string png;      // show --png FILE
    std::string file;     // sheet FILE
    bool noCurve = false;  // check --no-curve
    // generate
    LevelRecipe recipe;
    int64_t seed = 1;
    bool pack = false;
    std::string out;  // --out DIR (generate --pack, daily)
    int count = 300;
    int threads = 1;      // --threads: workers rating candidates (the result is the same)
    std::string shape;    // --shape NAME of one layout's outline
    int coverage = -1;    // --coverage: percent of the board the track must cover (-1: the recipe's)
    // daily
    std::string date;

    std::string PackDir() const;
};

int LevelsCheck(const LevelsArgs& a, std::ostream& out, std::ostream& err);
int LevelsPack(const LevelsArgs& a, std::ostream& out, std::ostream& err);
int LevelsSolve(const LevelsArgs& a, std::ostream& out, std::ostream& err);
int LevelsShow(const LevelsArgs& a, std::ostream& out, std::ostream& err);  // as text, or --png
int LevelsGenerate(const LevelsArgs& a, std::ostream& out, std::ostream& err, bool terminal);
int LevelsDaily(const LevelsArgs& a, std::ostream& out, std::ostream& err);
// In levels_pictures.h: LevelsShowPng and LevelsSheet.

}  // namespace rf
