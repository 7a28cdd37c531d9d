/*
 * Turns the words after `railfill` into one action and its exit status. RunCommandLine builds a
 * tree of CLI11 commands whose options write straight into option structs on its own stack, parses
 * the words, then follows the parsed subcommands down to the deepest one and runs the action
 * stored for it. The structs hold the user's values only once the parse is done, so an action must
 * not read them earlier. Where no command was named, the window action runs. A failed parse runs
 * no action: it is described for the command it stopped at, with names suggested by edit distance,
 * and gives 2.
 */
#include "apps/railfill/CommandLine.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <ostream>
#include <utility>

#include "apps/railfill/IconCommand.h"
#include "apps/railfill/LevelsCommand.h"
#include "apps/railfill/PlayCommand.h"
#include "apps/railfill/levels_pictures.h"
#include "apps/railfill/window/window_app.h"
#include "engine/time.h"
#include "game/daily/CalendarDay.h"

namespace rf {

namespace {

// Whole numbers in base 10 (a leading + too), the way the tools have always read them: CLI11's
// own conversion would also read 010 as octal and 0x10 as hexadecimal.
std::optional<long long> WholeNumber(const std::string& s) {
    if (s.empty()) return std::nullopt;
    size_t used = 0;
    try {
        // `used` counts the characters read, so "12x" stops at 2 of 3 and is refused. A number too
        // large for long long makes stoll throw, which ends as nullopt too.
        long long v = std::stoll(s, &used, 10);
        if (used != s.size()) return std::nullopt;
        return v;
    } catch (...) {
        return std::nullopt;
    }
}

// Wraps a function that returns the problem as text, or an empty string for a good value, which is
// how CLI11 tells a pass from a failure.
CLI::Validator Rule(std::function<std::string(const std::string&)> problem) {
    return CLI::Validator([problem = std::move(problem)](std::string& v) { return problem(v); }, "", "");
}

// An option (or, for a name without dashes, a word) holding a whole number from lo to hi.
CLI::Option* AddWhole(CLI::App& app, const std::string& name, long long lo, long long hi,
                      std::function<void(long long)> store, const std::string& help) {
    // The value can be dereferenced unchecked because CLI11 runs an option's validators before its
    // callback, and the check below refuses whatever WholeNumber cannot read. Without that check
    // this would read an empty optional.
    CLI::Option* o = app.add_option_function<std::string>(
        name, [store = std::move(store)](const std::string& v) { store(*WholeNumber(v)); }, help);
    o->check(Rule([lo, hi](const std::string& v) -> std::string {
        auto n = WholeNumber(v);
        if (n && *n >= lo && *n <= hi) return {};
        return "a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) + ", not '" + v + "'";
    }));
    o->type_name("N");
    return o;
}

template <class T>
CLI::Option* AddWhole(CLI::App& app, const std::string& name, T& target, long long lo, long long hi,
                      const std::string& help) {
    // `target` is held by reference and written during the parse, so it must outlive the App. The
    // range given must also fit T, since the cast does not check it.
    CLI::Option* o = AddWhole(
        app, name, lo, hi, [&target](long long v) { target = static_cast<T>(v); }, help);
    // Taken when the option is declared, so the help shows the value the struct starts with; a
    // default changed after this call would not appear.
    o->default_str(std::to_string(target));
    return o;
}

// The flags every run of the game takes: the window's and the headless runner's.
void AddSessionFlags(CLI::App& app, SessionOptions& o) {
    app.add_option("--data", o.data, "folder of the player's data (settings, event log); default: the system's")
        ->type_name("DIR");
    app.add_option("--levels", o.levels, "a level pack folder to play instead of the shipped one")->type_name("DIR");
    app.add_option("--remote", o.remote, "folder of remote configuration values; default: assets/remote")
        ->type_name("DIR");
    app.add_option("--ads", o.ads, "the ad sandbox's configuration (networks, outcomes, times)")->type_name("FILE");
    app.add_option("--country", o.country, "the two-letter country code the device reports")
        ->type_name("CC")
        ->check(Rule([](const std::string& v) -> std::string {
            return v.size() == 2 ? "" : "a two-letter country code, not '" + v + "'";
        }));
    app.add_option_function<std::string>(
           "--device",
           [&o](const std::string& v) {
               // Anything but ios and desktop falls through to Android here; it is the check below
               // that limits the words to three. A new platform needs both places changed.
               o.platform = v == "ios" ? Platform::IPhonePlayer : v == "desktop" ? Platform::Desktop : Platform::Android;
           },
           "the platform the game runs as")
        ->type_name("android|ios|desktop")
        ->default_str("android")
        ->check(Rule([](const std::string& v) -> std::string {
            return v == "android" || v == "ios" || v == "desktop" ? "" : "android, ios or desktop, not '" + v + "'";
        }));
    app.add_option_function<std::string>(
           "--now",
           [&o](const std::string& v) {
               DateTime t;
               // The result is not looked at because the check below has already parsed the same
               // text with the same format.
               DateTime::Parse(v, "yyyy-MM-ddTHH:mm:ss", t);
               o.nowMs = t.ToUnixMs();
           },
           "the local time the simulated wall clock starts at (how the daily's days are tried)")
        ->type_name("YYYY-MM-DDTHH:MM:SS")
        ->check(Rule([](const std::string& v) -> std::string {
            DateTime t;
            // The date is tested on its own as well as parsed, so a text in the right form must
            // also name a day that IsValidDate accepts.
            if (DateTime::Parse(v, "yyyy-MM-ddTHH:mm:ss", t) && daily::IsValidDate({t.Year, t.Month, t.Day}))
                return "";
            return "a local time written YYYY-MM-DDTHH:MM:SS, not '" + v + "'";
        }));
    // The upper bound is the largest 32-bit unsigned value, so the cast to uint32_t loses nothing.
    AddWhole(
        app, "--seed", 0, 0xFFFFFFFFll, [&o](long long v) { o.seed = static_cast<uint32_t>(v); },
        "fix every random draw and the wall clock: runs with one seed repeat byte for byte");
    app.add_flag("--ads-off", o.adsOff, "the remote values with ads off (\"show_ad\" 0), as the web build starts");
}

// Each command's action, run once parsing has found it.
using Action = std::function<int()>;

// The root command and, beside it, the action of each command that can be run. An action is found
// again by its command's address, which stays put because CLI11 keeps subcommands on the heap.
// Actions refer to the caller's variables, so the tree must not outlive them.
struct Tree {
    CLI::App root{"Railfill: fill the board with the train. With no command, the game in a window "
                  "(a short demo in the terminal where there is no display).",
                  "railfill"};
    std::vector<std::pair<CLI::App*, Action>> actions;

    // Only commands added here get an action. A command that merely groups others, as `levels`
    // does, is added with add_subcommand directly and must require a subcommand, or naming it
    // alone would end in the window action.
    CLI::App* Add(CLI::App& parent, const std::string& name, const std::string& help, Action action) {
        CLI::App* app = parent.add_subcommand(name, help);
        actions.emplace_back(app, std::move(action));
        return app;
    }
};

// `railfill levels VERB`: one block per verb.
void AddLevels(Tree& t, CLI::App& levels, LevelsArgs& a, std::ostream& out, std::ostream& err, bool terminal) {
    // Exactly one verb: `railfill levels` alone raises a RequiredError, which Describe turns into
    // the list of verbs.
    levels.require_subcommand(1);
    // Adds one verb with its action. packFolder is false for the verbs that make their own layouts
    // and so read no pack; those refuse --levels as an unknown flag.
    auto verb = [&](const std::string& name, const std::string& help, Action action, bool packFolder = true) {
        CLI::App* v = t.Add(levels, name, help, std::move(action));
        if (packFolder)
            v->add_option("--levels", a.levels, "the pack's folder; default: the shipped pack")->type_name("DIR");
        return v;
    };
    // "N" has no dashes, so CLI11 takes it by position: `levels solve 12` stores 12 in a.level.
    // The verbs share the one LevelsArgs, which works because a run reaches a single verb.
    auto levelNumber = [&](CLI::App* v) {
        AddWhole(
            *v, "N", 1, 1000000, [&](long long n) { a.level = static_cast<int>(n); },
            "the level number, from 1 (past the table's end it wraps)")
            ->required();
    };

    CLI::App* check = verb(
        "check",
        "validate the pack and print each layout's difficulty model (shortest win, decisions, traps, "
        "deep traps of depth 3 or more, deepest trap, reachable states, difficulty) and the curve "
        "rules; the compact layouts (levels/LevelDatas.bin) must say what LevelDatas.json says. "
        "Exit 1 on a problem, 2 on a missing or malformed file",
        [&] { return LevelsCheck(a, out, err); });
    check->add_flag("--no-curve", a.noCurve, "check the layouts only, not the curve rules");

    verb("pack", "write levels/LevelDatas.bin, the compact layouts the game loads, from the JSON",
         [&] { return LevelsPack(a, out, err); });

    levelNumber(verb("solve", "a shortest win for level N", [&] { return LevelsSolve(a, out, err); }));

    CLI::App* show = verb("show", "draw level N as text, or as a picture with --png",
                          [&] { return LevelsShow(a, out, err); });
    levelNumber(show);
    show->add_option("--png", a.png, "draw it into this PNG file, with a key of the cell colours")
        ->type_name("FILE");

    CLI::App* sheet = verb("sheet", "a picture of every level in play order and the difficulty curve",
                           [&] { return LevelsSheet(a, out, err); });
    sheet->add_option("FILE", a.file, "the PNG file to write")->required();

    // `terminal` is copied into the action because it is a parameter that is gone when AddLevels
    // returns, while the action runs later. `a`, `out` and `err` refer to objects of the caller
    // that are still alive then.
    CLI::App* gen = verb(
        "generate",
        "one layout from a recipe, or with --pack the whole pack to the curve; the same for the "
        "same --seed (a progress bar shows on a terminal)",
        [&, terminal] { return LevelsGenerate(a, out, err, terminal); }, false);
    // An alias into LevelsArgs, so the recipe flags below show the recipe's own starting values as
    // their defaults and write over them in place.
    LevelRecipe& r = a.recipe;
    AddWhole(*gen, "--cols", r.Cols, 2, 64, "columns of the board");
    AddWhole(*gen, "--rows", r.Rows, 1, 64, "rows of the board");
    AddWhole(*gen, "--cars", r.Cars, 0, 100, "cars to collect");
    AddWhole(*gen, "--arrows", r.Arrows, 0, 100, "arrows");
    AddWhole(*gen, "--bridges", r.Bridges, 0, 100, "bridges, each crossed twice");
    gen->add_flag("--stacked", r.Stacked, "start with the train stacked on a LongCat piece");
    AddWhole(*gen, "--doors", r.Doors, 0, 100, "doors (decorations)");
    AddWhole(*gen, "--pins", r.PinBalls, 0, 100, "pin balls (decorations)");
    AddWhole(*gen, "--difficulty", r.TargetDifficulty, 0, 1000, "the difficulty to come closest to");
    AddWhole(*gen, "--attempts", r.Attempts, 1, 100000, "candidates rated before the closest is taken");
    // The upper bound is the largest signed 64-bit value, the widest that AddWhole can carry, so
    // seeds are any non-negative long long.
    AddWhole(*gen, "--seed", a.seed, 0, 0x7fffffffffffffffll, "the seed of every draw");
    CLI::Option* out_ = gen->add_option("--out", a.out, "the folder --pack writes the pack to")->type_name("DIR");
    // --pack without --out is a parse error, so a pack always has a folder named for it; --out
    // without --pack is let through.
    gen->add_flag("--pack", a.pack, "the whole pack to the difficulty curve instead of one layout")->needs(out_);
    AddWhole(*gen, "--count", a.count, 1, 10000, "levels in the pack");
    AddWhole(*gen, "--threads", a.threads, 1, 64, "worker threads rating candidates (the result is the same)");
    gen->add_option("--shape", a.shape, "the outline: open, ring, corridors, islands, ragged, comb or field")
        ->type_name("NAME");
    gen->add_flag("--carve", r.Carve, "the drive puts blocks where it chooses to stop");
    AddWhole(*gen, "--care", r.DriveCare, 0, 100, "percent of the drive's swipes that keep the open cells in one piece");
    AddWhole(*gen, "--coverage", a.coverage, 0, 100, "percent of the board the track must cover");
    // Fractions are passed as whole hundredths, since AddWhole reads no decimals: 250 asks for 2.5
    // bits. --effort below works the same way.
    AddWhole(*gen, "--min-bits", r.MinBits100, 0, 5000, "guessing bits the layout must reach, in hundredths");
    AddWhole(*gen, "--min-hidden", r.MinHiddenTraps, 0, 100, "hidden traps the layout must have");
    AddWhole(*gen, "--effort", r.TargetEffort100, 0, 100000,
             "the greedy player's mean swipes to come closest to, in hundredths (0: the difficulty instead)");
    AddWhole(*gen, "--tries", r.TriesPerAttempt, 1, 100000, "random drives allowed per wanted candidate");
    AddWhole(*gen, "--climb", r.ClimbSteps, 0, 100000, "cells tried opening or closing to ask more thinking");
    AddWhole(*gen, "--chambers", r.Chambers, 0, 16,
             "carve the board as bands of rows filled one after the other (with --carve)");

    CLI::App* daily = verb("daily", "the daily puzzle of a date: its figures, or with --out a one-level pack",
                           [&] { return LevelsDaily(a, out, err); }, false);
    daily->add_option("DATE", a.date, "the date, YYYY-MM-DD")->required();
    daily->add_option("--out", a.out, "write it as a one-level pack into this folder (--levels DIR plays it)")
        ->type_name("DIR");
}

// Edit distance with insertions, deletions and substitutions at 1 each, keeping one row of the
// table instead of all of it. For "ab" and "b" the row goes from 0 1 to 1 1 to 2 1, and the last
// cell gives 1.
int Levenshtein(const std::string& a, const std::string& b) {
    std::vector<int> row(b.size() + 1);
    // Row zero: reaching the first j characters of b from nothing takes j insertions.
    for (size_t j = 0; j <= b.size(); ++j) row[j] = static_cast<int>(j);
    for (size_t i = 1; i <= a.size(); ++i) {
        // The cell up and to the left, saved before row[0] is overwritten with the cost of
        // deleting i characters.
        int diagonal = row[0];
        row[0] = static_cast<int>(i);
        for (size_t j = 1; j <= b.size(); ++j) {
            // The old value is kept before the line below replaces it, because the next column
            // needs it as its diagonal.
            int up = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = up;
        }
    }
    return row[b.size()];
}

// The deepest command the words named.
CLI::App* Reached(CLI::App* app) {
    for (;;) {
        auto chosen = app->get_subcommands();
        if (chosen.empty()) return app;
        app = chosen.front();
    }
}

std::string PathOf(const CLI::App* app) {
    std::string path = app->get_name();
    // Parents are put in front one by one up to the root, giving for example "railfill levels
    // check".
    for (const CLI::App* p = app->get_parent(); p; p = p->get_parent()) path = p->get_name() + " " + path;
    return path;
}

std::vector<std::string> FlagsOf(const CLI::App* app) {
    std::vector<std::string> names;
    for (const CLI::Option* o : app->get_options()) {
        // CLI11 stores names without their dashes; they are put back so that the names compare
        // with a word as it was typed. Positional options have neither kind of name and add
        // nothing.
        for (const std::string& n : o->get_lnames()) names.push_back("--" + n);
        for (const std::string& n : o->get_snames()) names.push_back("-" + n);
    }
    return names;
}

std::vector<std::string> WordsOf(CLI::App* app) {
    std::vector<std::string> names;
    // The filter that accepts everything is what makes CLI11 return the declared subcommands
    // instead of the parsed ones.
    for (const CLI::App* sub : app->get_subcommands([](CLI::App*) { return true; })) names.push_back(sub->get_name());
    return names;
}

std::string JoinWords(const std::vector<std::string>& words) {
    std::string s;
    for (const std::string& w : words) s += (s.empty() ? "" : ", ") + w;
    return s;
}

// What was wrong, said for the command it was wrong for, with a suggestion where a name was
// mistyped.
std::string Describe(const CLI::ParseError& e, CLI::App& root) {
    CLI::App* at = Reached(&root);
    {  // words no command took say more than what went missing because of them
        std::string text;
        for (const std::string& word : root.remaining(true)) {
            // A lone "-" counts as a word, not a flag.
            const bool flag = word.size() > 1 && word[0] == '-';
            std::string line = flag ? "unknown flag '" + word + "'" : "unexpected '" + word + "'";
            // Only the name is compared, not an attached value: "--sed=5" is looked up as "--sed",
            // one edit from "--seed", while the message still quotes the whole word.
            std::string base = flag ? word.substr(0, word.find('=')) : word;
            std::string near = NearestName(base, flag ? FlagsOf(at) : WordsOf(at));
            if (!near.empty()) line += " (did you mean " + near + "?)";
            text += (text.empty() ? "" : "; ") + line;
        }
        if (!text.empty()) return text;
    }
    // True for `railfill levels` without a verb. A missing FILE or N is a RequiredError as well,
    // but its command has no subcommands, so it falls through to CLI11's own text.
    if (dynamic_cast<const CLI::RequiredError*>(&e) && at->get_subcommands().empty() && !WordsOf(at).empty() &&
        at->get_require_subcommand_min() > 0)
        return "give one of: " + JoinWords(WordsOf(at));
    return e.what();
}

}  // namespace

std::string NearestName(const std::string& given, const std::vector<std::string>& known) {
    std::string best;
    int bestDistance = 0;
    for (const std::string& k : known) {
        int d = Levenshtein(given, k);
        // The first name is taken whatever its distance, and after it only a strictly smaller one,
        // so of two equally near names the earlier in `known` wins.
        if (best.empty() || d < bestDistance) {
            best = k;
            bestDistance = d;
        }
    }
    // Close enough to be a slip of the keys: a third of the name, at least two edits.
    const int limit = std::max<int>(2, static_cast<int>(given.size()) / 3);
    return !best.empty() && bestDistance <= limit ? best : std::string();
}

// The option structs below are bound by reference to the parser and the actions, so they have to
// stay in this scope until the chosen action returns.
int RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, bool terminal) {
    Tree t;
    CLI::App& root = t.root;
    // Set before any subcommand is added, because CLI11 copies the parent's help flag into a
    // subcommand as it is created.
    root.set_help_flag("-h,--help", "print this help and exit");
    root.require_subcommand(0, 1);

    // railfill [flags]: the window.
    GameOptions game;
    // The window and `play` bind the same flags to separate structs, so a session flag before the
    // word `play` fills this one and does not reach the headless run.
    AddSessionFlags(root, game.window.session);
    root.add_option("--screenshot", game.screenshot, "write the start view as a PNG and quit (no display needed)")
        ->type_name("FILE");
    CLI::Option* demo = root.add_option("--demo", game.demoFolder,
                                        "play a short demo in the terminal, its screenshots into DIR "
                                        "(default: a new temporary folder)")
                            ->type_name("[DIR]")
                            ->expected(0, 1);
    root.add_flag("--first-frame", game.window.firstFrameOnly,
                  "open the window, show one frame and quit (prints the time to that frame)");
    root.add_option_function<std::string>(
            "--size",
            [&game](const std::string& v) {
                // Writes both fields directly; the check below has already made sure that the text
                // holds two numbers.
                std::sscanf(v.c_str(), "%dx%d", &game.window.width, &game.window.height);
            },
            "the window's first size in points (default 450x800)")
        ->type_name("WxH")
        ->check(Rule([](const std::string& v) -> std::string {
            int w = 0, h = 0;
            char rest = 0;
            // The trailing %c is there to catch leftovers: "450x800" fills two fields and passes,
            // "450x800p" fills three and is refused.
            if (std::sscanf(v.c_str(), "%dx%d%c", &w, &h, &rest) == 2 && w >= 90 && h >= 160) return "";
            return "WIDTHxHEIGHT in points, at least 90x160, not '" + v + "'";
        }));
    Action window = [&] {
        // The folder after --demo is optional, so whether the flag was given is read from its
        // count, and only now, when the parse is over.
        game.demo = demo->count() > 0;
        return RunGame(game, out, err);
    };

    // railfill play: the headless runner.
    play::PlayOptions playOptions;
    CLI::App* playApp = t.Add(root, "play",
                              "the game without a window at 60 frames a second, driven by a script; exit 0 when "
                              "the script ran, 2 for a bad flag or script line",
                              [&] { return play::PlayCommand(playOptions, out, err); });
    AddSessionFlags(*playApp, playOptions.session);
    playApp->add_flag("--ads-log", playOptions.adsLog, "echo the ad subsystem's [ads] lines on the console");
    // Kept in a variable so that --script can exclude it: giving both is a parse error, not a
    // question of which one wins.
    CLI::Option* doOpt = playApp->add_option("--do", playOptions.inlineScript, "the script, commands split by ';'")
                             ->type_name("SCRIPT");
    playApp->add_option("--script", playOptions.scriptFile, "the script from a file, one command a line")
        ->type_name("FILE")
        ->excludes(doOpt);
    playApp->footer(
        "Script commands: swipe up|down|left|right [with finger N], finger N down|move X Y, finger N up, "
        "settle, tap NAME, open POPUP, wait SECONDS, frames N, screenshot FILE, dump FILE (\"-\": standard "
        "output); see apps/railfill/PlayScript.h.");

    // railfill levels VERB: the level pack tools.
    LevelsArgs levelsArgs;
    CLI::App* levels = root.add_subcommand("levels", "the level pack tools: check, solve, draw and make levels");
    AddLevels(t, *levels, levelsArgs, out, err, terminal);

    // railfill icon SIZE FILE.
    int iconSize = 0;
    std::string iconFile;
    // CLI11 fills positional words in the order they are declared, so SIZE has to be added before
    // FILE.
    CLI::App* icon = t.Add(root, "icon", "the game's icon as a SIZE x SIZE PNG",
                           [&] { return IconCommand(iconSize, iconFile, out, err); });
    AddWhole(
        *icon, "SIZE", 16, 1024, [&](long long n) { iconSize = static_cast<int>(n); }, "pixels on a side")
        ->required();
    icon->add_option("FILE", iconFile, "the PNG file to write")->required();

    std::vector<std::string> words(args.rbegin(), args.rend());  // CLI11 takes them last first
    try {
        root.parse(words);
    } catch (const CLI::CallForHelp&) {
        out << root.help();
        return 0;
    } catch (const CLI::ParseError& e) {
        CLI::App* at = Reached(&root);
        err << PathOf(at) << ": " << Describe(e, root) << "\n"
            << "(" << PathOf(at) << " --help lists what it takes)\n";
        return 2;
    }
    CLI::App* chosen = Reached(&root);
    // The root has no entry in the list, so a run without a command finds no match and goes on to
    // the window.
    for (auto& [app, action] : t.actions)
        if (app == chosen) return action();
    return window();
}

int LevelsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, bool terminal) {
    std::vector<std::string> all{"levels"};
    all.insert(all.end(), args.begin(), args.end());
    return RunCommandLine(all, out, err, terminal);
}

// `terminal` keeps its default of false here, so `levels generate` run this way is told there is
// no terminal.
int RunGame(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    return RunCommandLine(args, out, err);
}

}  // namespace rf
