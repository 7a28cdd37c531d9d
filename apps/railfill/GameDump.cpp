/*
 * Gathers the state of a running game into one JSON object and writes it as text. DumpGame asks
 * the play flow, the records, the settings store, the UI, the sound and haptics counters and the
 * log, and leaves the train, the daily puzzle and the records to helpers. The play flow and the
 * records may not exist yet, so they are tested before use and replaced by fixed values or an
 * empty object. DumpGameText then lays the finished object out line by line.
 */
#include "apps/railfill/GameDump.h"

#include "engine/audio/audio.h"
#include "engine/log.h"
#include "engine/notice.h"
#include "engine/share.h"
#include "game/core/Game.h"
#include "game/daily/CalendarDay.h"
#include "game/player/PlayerRecords.h"
#include "game/ui/DailyScreen.h"
#include "engine/settings/prefs.h"
#include "engine/time.h"
#include "game/level/GamePlay.h"
#include "game/level/HintArrow.h"
#include "game/level/Snake.h"
#include "game/level/SnakePiece.h"
#include "game/ui/UIManager.h"
#include "sdk/haptics/Haptics.h"

namespace rf::play {

namespace {
Json CoordJson(const Coord& c) {
    return Json::array({c.Row, c.Col, c.Height});
}
}  // namespace

Json DumpTrain(const Snake& snake) {
    Json t = Json::object();
    t["head"] = CoordJson(snake.HeadCoord);
    Json path = Json::array();
    for (const Coord& c : snake.pathCoords()) path.push_back(CoordJson(c));
    t["path"] = std::move(path);
    Json cars = Json::array();
    for (const auto& ref : snake.SnakePieces()) {
        // Empty references are skipped, so a car's place in this array can differ from its place
        // in the snake's list.
        if (!ref) continue;
        cars.push_back(
            {{"coord", CoordJson(ref->Coord)}, {"index", ref->Index}, {"pathIndex", ref->pathIndex}});
    }
    t["cars"] = std::move(cars);
    t["length"] = snake.Length();
    t["target"] = snake.TargetLength();
    t["moving"] = snake.IsMoving;
    return t;
}

// Read only: the dump never raises the latest date seen.
static Json DumpDaily() {
    if (!Game::HasRecords()) return Json::object();  // before the game flow has started
    const PlayerRecords& records = Game::Records();
    // Read once, so that the date shown and the state looked up belong to the same day.
    const int today = records.Today();
    const PlayerStats stats = records.Stats();
    GamePlay* flow = GamePlay::Instance.Get();
    // Also guards DailyDay below: the flow is asked for its day only when it exists and a daily is
    // being played; otherwise "playing" is an empty text.
    const bool playing = flow && flow->Playing() == GamePlay::PlayKind::Daily;
    Json d = {{"today", daily::DateText(today)},
              {"state", DailyStateName(records.StateOf(today))},
              {"streak", stats.CurrentStreak},
              {"best", stats.LongestStreak},
              {"solved", stats.DailiesSolved},
              {"playing", playing ? daily::DateText(flow->DailyDay()) : ""},
              {"making", DailyScreen::MakingProgress()},
              {"shared", Share::Last()}};
    return d;
}

static Json DumpRecords() {
    if (!Game::HasRecords()) return Json::object();
    const PlayerRecords& records = Game::Records();
    const PlayerStats stats = records.Stats();
    Json levels = Json::object();
    // JSON object keys are text, so level 12 is stored under "12".
    for (const auto& [level, r] : records.Records())
        levels[std::to_string(level)] = {{"swipes", r.Swipes}, {"hints", r.Hints}, {"stars", r.Stars}};
    GamePlay* flow = GamePlay::Instance.Get();
    // The missing flow is tested first because the other cases dereference it. Any kind of play
    // that is neither a replay nor a daily counts as "next".
    const char* playing = !flow ? "none"
                          : flow->Playing() == GamePlay::PlayKind::Replay ? "replay"
                          : flow->Playing() == GamePlay::PlayKind::Daily  ? "daily"
                                                                          : "next";
    return {{"levelsWon", stats.LevelsWon}, {"stars", stats.Stars},     {"hintsUsed", stats.HintsUsed},
            {"playing", playing},           {"swipes", flow ? flow->SwipesMade() : 0}, {"levels", std::move(levels)}};
}

Json DumpGame(const World&) {
    Json d = Json::object();
    d["frame"] = Time::frameCount;
    GamePlay* flow = GamePlay::Instance.Get();
    // Without a play flow these three read "none", false and 0, so the keys are there in either
    // case.
    d["gameState"] = flow ? GameStateName(flow->GameState) : "none";
    d["stageReady"] = flow && flow->IsStageReady();
    d["currentLevel"] = flow ? flow->CurrentLevel() : 0;

    // Keys are unique in the store, so each goes straight to the end: the ordered object's own
    // insert looks for the key first, which made a dump of many keys take quadratic time.
    Json settings = Json::object();
    // Reaches the container inside the JSON value, so that entries can be appended without going
    // through its key lookup.
    auto& entries = settings.get_ref<Json::object_t&>();
    std::vector<SettingEntry> stored = Prefs::AllEntries();
    entries.reserve(stored.size());
    for (SettingEntry& e : stored) {
        Json value;
        // The alternatives are tried in turn and whatever is left is taken as a string. A further
        // type added to the setting's variant needs its own branch, or std::get would throw here.
        if (auto* i = std::get_if<int>(&e.value))
            value = *i;
        else if (auto* f = std::get_if<float>(&e.value))
            value = *f;
        else
            value = std::move(std::get<std::string>(e.value));
        // Nothing checks for a repeated key on this path: two equal keys would both end up in the
        // output. Key and text are moved out of `stored`, which is a local list and not read
        // again.
        entries.Container::emplace_back(std::move(e.key), std::move(value));
    }
    d["settings"] = std::move(settings);

    // The key is left out entirely when there is no train, so a reader has to test for it.
    // "notices" below is likewise present only when there are some.
    if (flow && flow->Snake) d["train"] = DumpTrain(*flow->Snake);

    UIStateSnapshot ui = SnapshotUIState();
    HintArrow* hint = HintArrow::Instance.Get();
    d["ui"] = {{"active", ui.active},
               {"popups", ui.popups},
               {"pulsing", ui.pulsing},
               {"hint", hint ? hint->Describe() : "none"}};
    d["ui"]["guide"] = ui.guide;
    d["ui"]["undo"] = ui.undo;
    d["ui"]["daily"] = DumpDaily();
    d["ui"]["records"] = DumpRecords();
    if (std::vector<std::string> notices = PlayerNotice::Lines(); !notices.empty()) d["ui"]["notices"] = notices;
    d["feedback"] = {{"sounds", Audio::Played()}, {"soundsTotal", Audio::PlayedTotal()}, {"haptics", Haptics::PatternNames()},
                     {"hapticsTotal", Haptics::Total()}};
    d["console"] = Log::Recent(100);
    return d;
}

// The outer object is written by hand because dump either indents every level or none; here each
// top-level value is compact on a line of its own, starting like {, then "frame":12, on the next
// line. The replace handler puts a substitute character for bytes that are not UTF-8, where the
// default one would throw and lose the dump.
std::string DumpGameText(const World& world) {
    Json d = DumpGame(world);
    std::string text = "{";
    bool first = true;
    for (auto it = d.begin(); it != d.end(); ++it) {
        // The comma goes before each entry but the first, so none is left hanging before the
        // closing brace.
        text += first ? "\n " : ",\n ";
        first = false;
        // Stored names, paths and console lines may hold bytes that are not UTF-8.
        text += Json(it.key()).dump(-1, ' ', false, Json::error_handler_t::replace) + ":" +
                it.value().dump(-1, ' ', false, Json::error_handler_t::replace);
    }
    return text + "\n}\n";
}

}  // namespace rf::play
