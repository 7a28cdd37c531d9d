/*
 * Runs the level pack verbs: checking a pack, writing its compact layouts, solving or showing one
 * level, and generating new layouts. The reading verbs go through LoadAll, which turns malformed
 * files into a message and exit code 2; solve and show add Select, which picks the layout a level
 * number plays, then build a Board from it. Results go to out, while errors, problems and the
 * progress bar go to err, so the output can be piped on its own. The analysis itself comes from
 * the validator, solver and generator called here.
 */
#include "apps/railfill/LevelsCommand.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <map>
#include <optional>
#include <sstream>

#include "game/level/LevelError.h"
#include "game/level/LevelPack.h"
#include "game/level/LevelPackCodec.h"
#include "game/level/tools/Ascii.h"
#include "game/level/tools/CurveRules.h"
#include "apps/railfill/levels_pictures.h"
#include "game/level/tools/DailyCommand.h"
#include "game/level/tools/Generator.h"
#include "game/level/tools/ModelReport.h"
#include "game/level/tools/PackFigures.h"
#include "game/level/tools/Validator.h"

namespace rf {

namespace fs = std::filesystem;

namespace {

// Loads the pack and, when present, its solutions; reports malformed files itself.
bool LoadAll(const std::string& dir, LevelPack& pack, std::optional<LevelSolutions>& solutions, std::ostream& err) {
    try {
        pack = LoadLevelPack(dir);
        fs::path sol = fs::path(dir) / kSolutionsFile;
        std::error_code ec;
        // With an error code passed, exists does not throw, so a path that cannot be examined
        // counts as having no solutions. The optional then stays empty, and callers must test it
        // before use.
        if (fs::exists(sol, ec)) solutions = LoadSolutions(sol.string());
        return true;
    } catch (const JsonError& e) {
        err << "error: " << e.what() << "\n";
        return false;
    }
}

// Text that already fills the column still gets one space, so neighbouring columns never run
// together: "10x10" at width 6 becomes six characters, while "100x10" becomes seven and shifts the
// rest of its row.
std::string Pad(const std::string& s, size_t w) { return s.size() >= w ? s + " " : s + std::string(w - s.size(), ' '); }

// The compact layouts beside the JSON must be the JSON's own encoding; a pack without them is
// fine (the game reads the JSON then).
std::optional<std::string> StaleBinary(const std::string& dir, const LevelDatas& layouts) {
    fs::path bin = fs::path(dir) / kLevelDatasBinaryFile;
    std::error_code ec;
    if (!fs::exists(bin, ec)) return std::nullopt;
    std::ifstream in(bin, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // Testing the stream as well as the bytes means a file that exists but cannot be opened is
    // reported too, and not passed over like a missing one. The comparison is byte for byte
    // against a fresh encoding, so any edit to the JSON layouts that changes their encoding calls
    // for packing again.
    if (in && bytes.str() == EncodeLevelDatas(layouts)) return std::nullopt;
    return std::string(kLevelDatasBinaryFile) + " does not say what LevelDatas.json says (railfill levels pack writes it)";
}

}  // namespace

int LevelsPack(const LevelsArgs& a, std::ostream& out, std::ostream& err) {
    const std::string dir = a.PackDir();
    try {
        LevelDatas layouts = LoadLevelDatas((fs::path(dir) / kLevelDatasFile).string());
        const std::string bin = (fs::path(dir) / kLevelDatasBinaryFile).string();
        SaveLevelDatasBinary(bin, layouts);
        out << "wrote " << layouts.Datas.size() << " layouts to " << bin << "\n";
        return 0;
    } catch (const JsonError& e) {
        // Malformed input is told apart from other failures here: it gives 2, whereas any other
        // exception, such as one raised while saving, falls to the next handler and gives 1.
        err << "error: " << e.what() << "\n";
        return 2;
    } catch (const std::exception& e) {
        err << "error: " << e.what() << "\n";
        return 1;
    }
}

int LevelsCheck(const LevelsArgs& a, std::ostream& out, std::ostream& err) {
    LevelPack pack;
    std::optional<LevelSolutions> solutions;
    if (!LoadAll(a.PackDir(), pack, solutions, err)) return 2;
    PackReport report = ValidatePack(pack, solutions ? &*solutions : nullptr);

    // Which levels play each layout.
    std::map<int, std::vector<int>> levelsOf;
    // Table records count from 0 but levels from 1, so record 0 is level 1. Several records may
    // name the same layout, and their levels are gathered in ascending order.
    for (size_t i = 0; i < pack.Table.LevelDatas.size(); ++i)
        levelsOf[pack.Table.LevelDatas[i].Index].push_back(static_cast<int>(i + 1));

    out << Pad("layout", 7) << Pad("level", 6) << Pad("size", 6) << Pad("pieces", 30) << ModelColumnsHeader()
        << "\n";
    for (const LayoutReport& l : report.Layouts) {
        std::string level;
        auto it = levelsOf.find(l.LayoutIndex);
        // The first level that plays the layout stands for all of them, with a plus when there are
        // more: levels 3 and 7 show as "3+". A layout that no record uses shows "-".
        if (it != levelsOf.end()) level = std::to_string(it->second.front()) + (it->second.size() > 1 ? "+" : "");
        const LevelModel& m = l.Model;
        // The model counts only when the board could be built. A built layout that is not winnable
        // gets the solver's status at the end of its row; one that was not built gets no status.
        bool won = l.Built && m.Winnable;
        out << Pad(std::to_string(l.LayoutIndex), 7) << Pad(level.empty() ? "-" : level, 6)
            << Pad(std::to_string(l.Cols) + "x" + std::to_string(l.Rows), 6) << Pad(l.Pieces.Summary(), 30)
            << ModelColumns(m, won) << (won || !l.Built ? "" : std::string(" ") + SolveStatusName(l.Solution.Status))
            << "\n";
    }
    out << pack.Layouts.Datas.size() << " layouts, " << pack.Table.LevelDatas.size() << " table records";
    if (solutions) out << ", " << solutions->size() << " shipped solutions";
    out << "\n";
    std::vector<CurveProblem> curve;
    // The flag leaves out the pack's figures as well as the curve check. The curve list then stays
    // empty and adds nothing to the count below.
    if (!a.noCurve) {
        out << PackFigures(pack, report.Layouts).Describe();
        curve = CheckCurve(pack, report.Layouts);
    }
    std::optional<std::string> stale = StaleBinary(a.PackDir(), pack.Layouts);
    // Validator problems, curve problems and a stale binary are added up before anything is
    // reported, so a single one of any kind makes the exit code 1. A stale binary counts as one
    // problem.
    size_t problems = report.Problems.size() + curve.size() + (stale ? 1 : 0);
    if (problems == 0) {
        out << "no problems\n";
        return 0;
    }
    for (const LevelProblem& p : report.Problems) err << "problem: " << p.ToString() << "\n";
    for (const CurveProblem& p : curve) err << "problem: " << p.ToString() << "\n";
    if (stale) err << "problem: " << *stale << "\n";
    out << problems << " problem" << (problems == 1 ? "" : "s") << "\n";
    return 1;
}

namespace {

// Level number argument -> selected layout, or an exit code.
struct Selected {
    LevelPack Pack;
    std::optional<LevelSolutions> Solutions;
    LevelSelection Selection;
};

// Fills the caller's object in place and returns an exit code, where 0 means it is ready to use: 2
// when the files cannot be loaded, 1 when the level number cannot be resolved. Callers return at
// once on a nonzero code, before they touch Selection.
int Select(const LevelsArgs& a, std::ostream& err, Selected& s) {
    if (!LoadAll(a.PackDir(), s.Pack, s.Solutions, err)) return 2;
    try {
        s.Selection = SelectLevel(s.Pack.Table, s.Pack.Layouts, a.level);
    } catch (const LevelError& e) {
        err << "error: " << e.what() << "\n";
        return 1;
    }
    return 0;
}

void PrintStats(const SolveResult& r, std::ostream& out) {
    out << "search: " << r.Stats.States << " states, " << r.Stats.Expanded << " expanded, " << r.Stats.DeadEnds
        << " dead ends, branching " << std::fixed << std::setprecision(2) << r.Stats.Branching() << "\n";
    out.unsetf(std::ios::floatfield);
}

}  // namespace

int LevelsSolve(const LevelsArgs& a, std::ostream& out, std::ostream& err) {
    Selected s;
    if (int rc = Select(a, err, s)) return rc;
    try {
        // Building the board and solving share one try block, so a layout that breaks a board rule
        // ends as an error message with exit code 1, the same code as a level without a solution.
        Board board = Board::Build(*s.Selection.Layout, s.Selection.LayoutIndex);
        SolveResult r = Solve(board);
        out << "level " << a.level << " (layout " << s.Selection.LayoutIndex << "): "
            << SolveStatusName(r.Status) << "\n";
        if (r.Status == SolveStatus::Solved)
            out << "moves (" << r.Moves.size() << "): " << MovesToText(r.Moves) << "\n";
        out << DescribeModel(AnalyzeLevel(board));
        PrintStats(r, out);
        return r.Status == SolveStatus::Solved ? 0 : 1;
    } catch (const LevelError& e) {
        err << "error: " << e.what() << "\n";
        return 1;
    }
}

int LevelsShow(const LevelsArgs& a, std::ostream& out, std::ostream& err) {
    if (!a.png.empty()) return LevelsShowPng(a, out, err);
    Selected s;
    if (int rc = Select(a, err, s)) return rc;
    const LevelData& level = *s.Selection.Layout;
    out << "level " << a.level << ": table record " << s.Selection.RecordIndex << ", layout "
        << s.Selection.LayoutIndex << ", " << level.cols << "x" << level.rows << ", "
        << CountPieces(level).Summary() << "\n";
    // The drawing needs only the raw layout, so it is printed before the board is built. A layout
    // that Board::Build rejects is still shown, followed by the error.
    out << DrawLevel(level);
    try {
        Board board = Board::Build(level, s.Selection.LayoutIndex);
        TrainState start = SetupTrain(board).State;
        out << "train: " << start.Length << " parts, " << start.TargetLength << " to fill the board";
        if (start.Stacked) out << ", stacked on " << start.StartCoord.ToString();
        out << "\n";
    } catch (const LevelError& e) {
        err << "error: " << e.what() << "\n";
        return 1;
    }
    // Solutions are looked up by layout index, not by level number, and the list may be absent or
    // shorter than the layouts; in both cases the line is left out and the command still succeeds.
    if (s.Solutions && s.Selection.LayoutIndex < static_cast<int>(s.Solutions->size()))
        out << "solution: " << MovesToText((*s.Solutions)[static_cast<size_t>(s.Selection.LayoutIndex)]) << "\n";
    return 0;
}

namespace {

class ProgressBar {
public:
    explicit ProgressBar(std::ostream& err) : m_err(err) {}
    // Redraws one line by returning to its start, and ends the line only when done reaches total.
    // Integer division rounds down: 45 of 300 gives 45 * 30 / 300 = 4 marks out of 30. A total of
    // 0 draws a full bar and avoids dividing by zero.
    void operator()(int done, int total) {
        const int width = 30;
        int filled = total > 0 ? done * width / total : width;
        m_err << "\r[" << std::string(static_cast<size_t>(filled), '#')
              << std::string(static_cast<size_t>(width - filled), '.') << "] " << done << "/" << total << std::flush;
        if (done >= total) m_err << "\n";
    }

private:
    std::ostream& m_err;
};

}  // namespace

int LevelsGenerate(const LevelsArgs& a, std::ostream& out, std::ostream& err, bool terminal) {
    ProgressBar bar(err);
    GenerateProgress progress;
    // The callback refers to the bar instead of copying it, so bar has to outlive progress; both
    // live until this function returns. Without a terminal the callback stays empty and no bar is
    // drawn.
    if (terminal) progress = std::ref(bar);
    const auto seed = static_cast<uint64_t>(a.seed);
    // Pack mode takes its recipes from PackCurve, so the single-layout flags for recipe, shape and
    // coverage have no effect in this branch.
    if (a.pack) {
        try {
            GeneratedPack g = GeneratePack(PackCurve(a.count), seed, progress, a.threads);
            SaveLevelPack(a.out, g.Pack, g.Solutions);
            out << "wrote " << g.Pack.Layouts.Datas.size() << " layouts, their table and solutions to " << a.out
                << "\n";
            return 0;
        } catch (const std::exception& e) {
            // The leading newline moves off a progress bar that may have stopped partway through
            // its line.
            err << "\nerror: " << e.what() << "\n";
            return 1;
        }
    }
    LevelRecipe recipe = a.recipe;
    recipe.Threads = a.threads;
    // Percent becomes a fraction, so 75 sets 0.75. The default of -1 leaves the recipe's own
    // coverage alone, while 0 is a real value and replaces it.
    if (a.coverage >= 0) recipe.MinCoverage = a.coverage / 100.0;
    if (!a.shape.empty()) {
        std::optional<Outline> o = ParseOutline(a.shape);
        if (!o) {
            err << "error: --shape must be one of open, ring, corridors, islands, ragged, comb, field, not '"
                << a.shape << "'\n";
            return 2;
        }
        recipe.Shape = *o;
    }
    // Checked before the search starts, so bad sizes give exit code 2 and not a fruitless run. A
    // 64 x 64 board has exactly 4096 cells and passes; 65 x 64 has 4160 and does not.
    if (recipe.Cols * recipe.Rows > 4096 || (recipe.Stacked && recipe.Rows < 2)) {
        err << "error: the board must have at most 4096 cells (and 2 rows for a stacked start)\n";
        return 2;
    }
    auto level = GenerateLevel(recipe, seed, progress);
    if (!level) {
        err << "\nerror: no layout met " << DescribeRecipe(recipe) << " (try another seed or fewer features)\n";
        return 1;
    }
    out << DescribeRecipe(recipe) << ", seed " << a.seed << ": difficulty " << level->Difficulty << " ("
        << level->Candidates << " candidates met the recipe)\n";
    out << DrawLevel(level->Level);
    out << DescribeModel(level->Model);
    out << "moves (" << level->Solution.Moves.size() << "): " << MovesToText(level->Solution.Moves) << "\n";
    PrintStats(level->Solution, out);
    LevelDatas one;
    one.Datas.push_back(level->Level);
    out << LevelDatasToText(one);
    return 0;
}

int LevelsDaily(const LevelsArgs& a, std::ostream& out, std::ostream& err) { return DailyCommand(a.date, a.out, out, err); }

std::string LevelsArgs::PackDir() const { return levels.empty() ? DefaultLevelsDir() : levels; }

}  // namespace rf
