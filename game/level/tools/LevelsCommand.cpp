/*
 * Runs the command line for checking, packing, solving, drawing and generating levels, and turns
 * each outcome into an exit code: 0 when it went well, 1 for a problem with a level or a failed
 * run, 2 for wrong arguments or files that do not load. LevelsCommand splits the arguments once
 * into Args and hands them to one function per command. The commands that take a level number go
 * through Select, which loads the pack and picks the layout before anything is built or solved.
 * Generate leaves that path: it works from a recipe and a seed and reads no existing pack. Results
 * go to `out`, errors and the progress bar to `err`, so that output can be redirected on its own.
 */
#include "game/level/tools/LevelsCommand.h"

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
#include "game/level/tools/Generator.h"
#include "game/level/tools/ModelReport.h"
#include "game/level/tools/PackFigures.h"
#include "game/level/tools/Validator.h"

namespace rf {

namespace fs = std::filesystem;

namespace {

// Printed alone to `err` after a usage mistake, and followed by kHelp on `out` for --help. An
// option that takes a value must also stand in TakesValue, or the parser treats it as a flag.
const char* kUsage =
    "usage: railfill levels check [--levels DIR] [--no-curve]\n"
    "       railfill levels pack [--levels DIR]\n"
    "       railfill levels solve N [--levels DIR]\n"
    "       railfill levels show N [--png FILE] [--levels DIR]\n"
    "       railfill levels sheet FILE [--levels DIR]\n"
    "       railfill levels generate [--cols C] [--rows R] [--cars N] [--arrows N] [--bridges N]\n"
    "                                [--stacked] [--doors N] [--pins N] [--difficulty D] [--seed S]\n"
    "                                [--shape open|ring|corridors|islands|ragged|comb|field]\n"
    "       railfill levels generate --pack --out DIR [--count N] [--seed S] [--threads T]\n";

// Begins with an empty line because it is printed straight after kUsage.
const char* kHelp =
    "\n"
    "check     validate the pack, print each layout's difficulty model (shortest win, decisions,\n"
    "          traps, deep traps of depth 3 or more, deepest trap, reachable states, difficulty)\n"
    "          and the curve rules; --no-curve checks the layouts only. Exit 1 on a problem,\n"
    "          2 on a missing or malformed file. The compact layouts (levels/LevelDatas.bin) must\n"
    "          say what LevelDatas.json says.\n"
    "pack      write levels/LevelDatas.bin, the compact layouts the game loads, from the JSON\n"
    "solve N   a shortest win for level N\n"
    "show N    draw level N (as text, or as a picture with --png FILE)\n"
    "sheet F   a picture of every level and the difficulty curve\n"
    "generate  one layout from a recipe, or with --pack the whole pack to the curve (300 levels by\n"
    "          default), the same for the same --seed; a progress bar shows on a terminal\n";

// The arguments after parsing. Positional[0] is the command and Positional[1] the level number
// where one is needed. Options and Flags keep the leading dashes, so lookups must spell them out,
// as in Has("--pack").
struct Args {
    std::vector<std::string> Positional;
    std::map<std::string, std::string> Options;
    std::vector<std::string> Flags;
    bool Has(const std::string& f) const { return std::find(Flags.begin(), Flags.end(), f) != Flags.end(); }
};

// Options that take a value; everything else starting with -- is a flag.
bool TakesValue(const std::string& name) {
    // A value option left out of this list would break in two: "--seed 7" would become the flag
    // --seed and a positional 7, and the code asking for the seed would quietly get its fallback.
    static const char* const names[] = {"--levels", "--cols",       "--rows", "--cars",  "--arrows", "--bridges",
                                        "--doors",  "--pins",       "--seed", "--count", "--out",    "--difficulty",
                                        "--attempts", "--threads", "--shape", "--care", "--coverage",
                                        "--min-bits", "--min-hidden", "--effort", "--tries", "--climb"};
    return std::any_of(std::begin(names), std::end(names), [&](const char* n) { return name == n; });
}

// Walks the arguments once, in order, so options may stand before or after the command. Names are
// not checked here: an unknown one starting with -- is kept as a flag. Empty only when a value
// option comes last with nothing after it, and then the message has already been written.
std::optional<Args> ParseArgs(const std::vector<std::string>& in, std::ostream& err) {
    Args a;
    for (size_t i = 0; i < in.size(); ++i) {
        const std::string& s = in[i];
        if (s.rfind("--", 0) == 0) {
            if (TakesValue(s)) {
                if (i + 1 >= in.size()) {
                    err << "error: " << s << " needs a value\n" << kUsage;
                    return std::nullopt;
                }
                // Takes the next argument as the value and steps over it, so it is not read again
                // as a positional. When an option is given twice the later value replaces the
                // earlier one.
                a.Options[s] = in[++i];
            } else {
                a.Flags.push_back(s);
            }
        } else {
            a.Positional.push_back(s);
        }
    }
    return a;
}

// Reads a whole number, or gives nothing when the text is not entirely one. std::stoll stops at
// the first character it cannot use: "12x" yields 12 with `used` 2, and since the text has 3
// characters it is refused. Text without digits and values too large for long long make stoll
// throw, which also ends as an empty result.
std::optional<long long> ToNumber(const std::string& s) {
    if (s.empty()) return std::nullopt;
    size_t used = 0;
    try {
        long long v = std::stoll(s, &used);
        if (used != s.size()) return std::nullopt;
        return v;
    } catch (...) {
        return std::nullopt;
    }
}

std::string PackDir(const Args& a) {
    auto it = a.Options.find("--levels");
    return it == a.Options.end() ? DefaultLevelsDir() : it->second;
}

// Loads the pack and, when present, its solutions; reports malformed files itself.
bool LoadAll(const std::string& dir, LevelPack& pack, std::optional<LevelSolutions>& solutions, std::ostream& err) {
    try {
        pack = LoadLevelPack(dir);
        fs::path sol = fs::path(dir) / kSolutionsFile;
        // With an error_code, exists reports trouble by returning false instead of throwing, so
        // solutions that cannot be looked up count as not present. `solutions` then stays empty,
        // and callers must test it before use.
        std::error_code ec;
        if (fs::exists(sol, ec)) solutions = LoadSolutions(sol.string());
        return true;
    } catch (const JsonError& e) {
        err << "error: " << e.what() << "\n";
        return false;
    }
}

// Pads to width `w`, but text that already fills the column still gets one space, so neighbouring
// columns never run together: "6x8" at width 6 gets three spaces, "100x100" gets one and pushes
// the rest of its row to the right.
std::string Pad(const std::string& s, size_t w) { return s.size() >= w ? s + " " : s + std::string(w - s.size(), ' '); }

// The compact layouts beside the JSON must be the JSON's own encoding; a pack without them is
// fine (the game reads the JSON then).
std::optional<std::string> StaleBinary(const std::string& dir, const LevelDatas& layouts) {
    // Gives a message when the binary is out of step and nothing when it matches or does not
    // exist. The comparison encodes the loaded layouts again and looks at the bytes, so any change
    // to the encoder makes older binaries stale even when the layouts are the same.
    fs::path bin = fs::path(dir) / kLevelDatasBinaryFile;
    std::error_code ec;
    if (!fs::exists(bin, ec)) return std::nullopt;
    // Opened as binary because text mode on Windows would translate line endings and spoil the
    // byte comparison. A file that exists but cannot be opened leaves `in` failed and is reported
    // as stale too.
    std::ifstream in(bin, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in && bytes.str() == EncodeLevelDatas(layouts)) return std::nullopt;
    return std::string(kLevelDatasBinaryFile) + " does not say what LevelDatas.json says (railfill levels pack writes it)";
}

int PackCommand(const Args& a, std::ostream& out, std::ostream& err) {
    const std::string dir = PackDir(a);
    // A JsonError, from JSON that does not load, exits with 2 like the other commands. Any other
    // exception, such as a failed write, exits with 1.
    try {
        LevelDatas layouts = LoadLevelDatas((fs::path(dir) / kLevelDatasFile).string());
        const std::string bin = (fs::path(dir) / kLevelDatasBinaryFile).string();
        SaveLevelDatasBinary(bin, layouts);
        out << "wrote " << layouts.Datas.size() << " layouts to " << bin << "\n";
        return 0;
    } catch (const JsonError& e) {
        err << "error: " << e.what() << "\n";
        return 2;
    } catch (const std::exception& e) {
        err << "error: " << e.what() << "\n";
        return 1;
    }
}

// Gathers problems from three places, the layouts, the curve rules and the compact binary, and
// prints the whole table before judging, so one run shows everything. Details of each problem go
// to `err`, the table and the final count to `out`.
int Check(const Args& a, std::ostream& out, std::ostream& err) {
    LevelPack pack;
    std::optional<LevelSolutions> solutions;
    if (!LoadAll(PackDir(a), pack, solutions, err)) return 2;
    PackReport report = ValidatePack(pack, solutions ? &*solutions : nullptr);

    // Which levels play each layout.
    std::map<int, std::vector<int>> levelsOf;
    // The table refers to layouts by index, and several levels may share one. Level numbers count
    // from 1, so record 0 is level 1.
    for (size_t i = 0; i < pack.Table.LevelDatas.size(); ++i)
        levelsOf[pack.Table.LevelDatas[i].Index].push_back(static_cast<int>(i + 1));

    out << Pad("layout", 7) << Pad("level", 6) << Pad("size", 6) << Pad("pieces", 30) << ModelColumnsHeader()
        << "\n";
    for (const LayoutReport& l : report.Layouts) {
        std::string level;
        auto it = levelsOf.find(l.LayoutIndex);
        // Shows the first level that plays the layout, with a "+" when others do too: levels 4 and
        // 19 on one layout print as "4+". A layout that no table record uses gets "-" below.
        if (it != levelsOf.end()) level = std::to_string(it->second.front()) + (it->second.size() > 1 ? "+" : "");
        const LevelModel& m = l.Model;
        // The model says something about winning only if the board could be built. The solver's
        // status is added to the row just for boards that were built and have no win.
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
    // --no-curve leaves out both the pack figures and the curve rules; the layout checks and the
    // comparison with the binary still run.
    if (!a.Has("--no-curve")) {
        out << PackFigures(pack, report.Layouts).Describe();
        curve = CheckCurve(pack, report.Layouts);
    }
    std::optional<std::string> stale = StaleBinary(PackDir(a), pack.Layouts);
    // A stale binary counts as one problem: 2 layout problems, 1 curve problem and a stale binary
    // make 4.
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

// Level number argument -> selected layout, or an exit code.
struct Selected {
    // Kept in the same object as Selection, whose Layout is reached by dereferencing, so the
    // layouts it was picked from live as long as the selection is in use.
    LevelPack Pack;
    std::optional<LevelSolutions> Solutions;
    LevelSelection Selection;
};

// Fills `s` and returns 0, or writes the error and returns the exit code the command should pass
// on. The number is checked before the pack is loaded, so a typing mistake is reported without
// touching the files.
int Select(const Args& a, std::ostream& err, Selected& s) {
    if (a.Positional.size() < 2) {
        err << "error: give a level number\n" << kUsage;
        return 2;
    }
    auto n = ToNumber(a.Positional[1]);
    // The upper bound keeps the cast to int below in range.
    if (!n || *n < 1 || *n > 1000000) {
        err << "error: level number must be a whole number from 1, not '" << a.Positional[1] << "'\n";
        return 2;
    }
    if (!LoadAll(PackDir(a), s.Pack, s.Solutions, err)) return 2;
    try {
        s.Selection = SelectLevel(s.Pack.Table, s.Pack.Layouts, static_cast<int>(*n));
    } catch (const LevelError& e) {
        err << "error: " << e.what() << "\n";
        return 1;
    }
    return 0;
}

void PrintStats(const SolveResult& r, std::ostream& out) {
    out << "search: " << r.Stats.States << " states, " << r.Stats.Expanded << " expanded, " << r.Stats.DeadEnds
        << " dead ends, branching " << std::fixed << std::setprecision(2) << r.Stats.Branching() << "\n";
    // std::fixed stays set on a stream, so the default float format is put back for whatever is
    // written to `out` next.
    out.unsetf(std::ios::floatfield);
}

// Exits with 0 only when the solver found a win, so scripts can test a level by the exit code.
int SolveCommand(const Args& a, std::ostream& out, std::ostream& err) {
    Selected s;
    if (int rc = Select(a, err, s)) return rc;
    try {
        Board board = Board::Build(*s.Selection.Layout, s.Selection.LayoutIndex);
        SolveResult r = Solve(board);
        out << "level " << a.Positional[1] << " (layout " << s.Selection.LayoutIndex << "): "
            << SolveStatusName(r.Status) << "\n";
        if (r.Status == SolveStatus::Solved)
            out << "moves (" << r.Moves.size() << "): " << MovesToText(r.Moves) << "\n";
        // The model explores the board by itself, up to its default of 300,000 states, and takes
        // nothing from `r`. The search figures printed after it belong to the solver's run.
        out << DescribeModel(AnalyzeLevel(board));
        PrintStats(r, out);
        return r.Status == SolveStatus::Solved ? 0 : 1;
    } catch (const LevelError& e) {
        err << "error: " << e.what() << "\n";
        return 1;
    }
}

int Show(const Args& a, std::ostream& out, std::ostream& err) {
    Selected s;
    if (int rc = Select(a, err, s)) return rc;
    const LevelData& level = *s.Selection.Layout;
    out << "level " << a.Positional[1] << ": table record " << s.Selection.RecordIndex << ", layout "
        << s.Selection.LayoutIndex << ", " << level.cols << "x" << level.rows << ", "
        << CountPieces(level).Summary() << "\n";
    // Drawn before the board is built, so that a layout which Board::Build refuses can still be
    // looked at above the error message.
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
    // Solutions are stored by layout index, not by level number, and the list may be missing or
    // shorter than the layouts; the line is then left out.
    if (s.Solutions && s.Selection.LayoutIndex < static_cast<int>(s.Solutions->size()))
        out << "solution: " << MovesToText((*s.Solutions)[static_cast<size_t>(s.Selection.LayoutIndex)]) << "\n";
    return 0;
}

// Draws a text bar that overwrites itself: each call returns to the start of the line with \r, and
// the line is ended once `done` reaches `total`. Until then the cursor stays on the bar's line,
// which is why Generate's error messages start with a newline.
class ProgressBar {
public:
    explicit ProgressBar(std::ostream& err) : m_err(err) {}
    void operator()(int done, int total) {
        const int width = 30;
        // Whole-number division rounds down, so the bar is full only at the end: 7 of 60 fills 7 *
        // 30 / 60 = 3 places. A total of 0 shows a full bar rather than dividing by zero. `done`
        // must stay within 0 and `total`, since both lengths are cast to an unsigned size.
        int filled = total > 0 ? done * width / total : width;
        m_err << "\r[" << std::string(static_cast<size_t>(filled), '#')
              << std::string(static_cast<size_t>(width - filled), '.') << "] " << done << "/" << total << std::flush;
        if (done >= total) m_err << "\n";
    }

private:
    std::ostream& m_err;
};

// Has two modes. With --pack it makes a whole pack from the built-in curve and returns early,
// reading just --out, --count, --seed and --threads; the recipe options have no effect there.
// Otherwise it fills one LevelRecipe from the options and prints the single layout found.
int Generate(const Args& a, std::ostream& out, std::ostream& err, bool terminal) {
    // Reads one numeric option. An absent option gives `fallback`, which is not held against the
    // range; a value that is no number or lies outside lo..hi is reported here, so callers need
    // only stop on an empty result.
    auto number = [&](const char* name, long long fallback, long long lo, long long hi) -> std::optional<long long> {
        auto it = a.Options.find(name);
        if (it == a.Options.end()) return fallback;
        auto v = ToNumber(it->second);
        if (!v || *v < lo || *v > hi) {
            err << "error: " << name << " must be a whole number from " << lo << " to " << hi << ", not '"
                << it->second << "'\n";
            return std::nullopt;
        }
        return v;
    };
    // The range is the non-negative half of long long, so the later cast to uint64_t keeps the
    // value. Without --seed it is 1, which makes repeated runs give the same result.
    auto seed = number("--seed", 1, 0, 0x7fffffffffffffffLL);
    if (!seed) return 2;
    if (a.Has("--pack")) {
        auto it = a.Options.find("--out");
        if (it == a.Options.end()) {
            err << "error: --pack needs --out DIR\n" << kUsage;
            return 2;
        }
        auto count = number("--count", 300, 1, 10000);
        auto threads = number("--threads", 1, 1, 64);
        if (!count || !threads) return 2;
        ProgressBar bar(err);
        GenerateProgress progress;
        // Passed by reference, so `bar` must outlive the generation. Away from a terminal
        // `progress` stays empty and no bar is drawn into logs or pipes.
        if (terminal) progress = std::ref(bar);
        try {
            // Saving comes after the whole pack exists, so a recipe that cannot be met throws
            // before anything is written to the output directory.
            GeneratedPack g = GeneratePack(PackCurve(static_cast<int>(*count)), static_cast<uint64_t>(*seed), progress,
                                          static_cast<int>(*threads));
            SaveLevelPack(it->second, g.Pack, g.Solutions);
            out << "wrote " << g.Pack.Layouts.Datas.size() << " layouts, their table and solutions to " << it->second
                << "\n";
            return 0;
        } catch (const std::exception& e) {
            err << "\nerror: " << e.what() << "\n";
            return 1;
        }
    }
    LevelRecipe recipe;
    auto cols = number("--cols", recipe.Cols, 2, 64), rows = number("--rows", recipe.Rows, 1, 64);
    auto cars = number("--cars", 0, 0, 100), arrows = number("--arrows", 0, 0, 100),
         bridges = number("--bridges", 0, 0, 100), doors = number("--doors", 0, 0, 100),
         pins = number("--pins", 0, 0, 100), diff = number("--difficulty", recipe.TargetDifficulty, 0, 1000),
         attempts = number("--attempts", recipe.Attempts, 1, 100000);
    // Tested after all of them were read, so one run reports each wrong value in this group and
    // not just the first.
    if (!cols || !rows || !cars || !arrows || !bridges || !doors || !pins || !diff || !attempts) return 2;
    recipe.Cols = static_cast<int>(*cols);
    recipe.Rows = static_cast<int>(*rows);
    recipe.Cars = static_cast<int>(*cars);
    recipe.Arrows = static_cast<int>(*arrows);
    recipe.Bridges = static_cast<int>(*bridges);
    recipe.Doors = static_cast<int>(*doors);
    recipe.PinBalls = static_cast<int>(*pins);
    recipe.Stacked = a.Has("--stacked");
    recipe.TargetDifficulty = static_cast<int>(*diff);
    recipe.Attempts = static_cast<int>(*attempts);
    auto care = number("--care", 0, 0, 100), coverage = number("--coverage", 60, 0, 100);
    if (!care || !coverage) return 2;
    recipe.DriveCare = static_cast<int>(*care);
    recipe.Carve = a.Has("--carve");
    auto minBits = number("--min-bits", 0, 0, 5000), minHidden = number("--min-hidden", 0, 0, 100),
         effort = number("--effort", 0, 0, 100000), tries = number("--tries", recipe.TriesPerAttempt, 1, 100000);
    if (!minBits || !minHidden || !effort || !tries) return 2;
    recipe.MinBits100 = static_cast<int>(*minBits);
    recipe.MinHiddenTraps = static_cast<int>(*minHidden);
    recipe.TargetEffort100 = static_cast<int>(*effort);
    recipe.TriesPerAttempt = static_cast<int>(*tries);
    if (auto climb = number("--climb", 0, 0, 100000)) recipe.ClimbSteps = static_cast<int>(*climb);
    if (auto threads = number("--threads", 1, 1, 64)) recipe.Threads = static_cast<int>(*threads);
    // Given in percent, held as a share: the default 60 becomes 0.6, the recipe's own default.
    recipe.MinCoverage = static_cast<double>(*coverage) / 100;
    if (auto shape = a.Options.find("--shape"); shape != a.Options.end()) {
        auto o = ParseOutline(shape->second);
        if (!o) {
            err << "error: --shape must be one of open, ring, corridors, islands, ragged, comb, field, not '"
                << shape->second << "'\n";
            return 2;
        }
        recipe.Shape = *o;
    }
    // A stacked start closes row 0, so the board needs at least a second row. This concerns two
    // options together, which the range of each one cannot express.
    if (recipe.Cols * recipe.Rows > 4096 || (recipe.Stacked && recipe.Rows < 2)) {
        err << "error: the board must have at most 4096 cells (and 2 rows for a stacked start)\n";
        return 2;
    }
    ProgressBar bar(err);
    GenerateProgress progress;
    if (terminal) progress = std::ref(bar);
    auto level = GenerateLevel(recipe, static_cast<uint64_t>(*seed), progress);
    if (!level) {
        err << "\nerror: no layout met " << DescribeRecipe(recipe) << " (try another seed or fewer features)\n";
        return 1;
    }
    out << DescribeRecipe(recipe) << ", seed " << *seed << ": difficulty " << level->Difficulty << " ("
        << level->Candidates << " candidates met the recipe)\n";
    out << DrawLevel(level->Level);
    out << DescribeModel(level->Model);
    out << "moves (" << level->Solution.Moves.size() << "): " << MovesToText(level->Solution.Moves) << "\n";
    PrintStats(level->Solution, out);
    // Wrapped as a list of one layout because the text writer takes LevelDatas; the printed JSON
    // therefore has the form of a layouts file.
    LevelDatas one;
    one.Datas.push_back(level->Level);
    out << LevelDatasToText(one);
    return 0;
}

}  // namespace

int LevelsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, bool terminal) {
    auto parsed = ParseArgs(args, err);
    if (!parsed) return 2;
    // Looked at before the command, so that --help works with no command at all and also beside
    // any of them.
    if (parsed->Has("--help") || parsed->Has("-h")) {
        out << kUsage << kHelp;
        return 0;
    }
    if (parsed->Positional.empty()) {
        err << kUsage;
        return 2;
    }
    const std::string& cmd = parsed->Positional[0];
    if (cmd == "check") return Check(*parsed, out, err);
    if (cmd == "pack") return PackCommand(*parsed, out, err);
    if (cmd == "solve") return SolveCommand(*parsed, out, err);
    if (cmd == "show") return Show(*parsed, out, err);
    if (cmd == "generate") return Generate(*parsed, out, err, terminal);
    err << "error: unknown levels command '" << cmd << "'\n" << kUsage;
    return 2;
}

}  // namespace rf
