/*
 * Formats a finished LevelModel as text, either as one table row or as a short account over
 * several lines. The header and the row come from separate functions, which must keep the same
 * columns in the same order and with the same widths, or the table stops lining up. Figures that
 * do not apply to a layout print as a dash, and a state count from a model not marked Complete
 * carries a plus sign.
 */
#include "game/level/tools/ModelReport.h"

namespace rf {

namespace {
// A value as wide as its column or wider still gets one space after it, so neighbours never run
// together, though the rest of that row shifts right.
std::string Pad(const std::string& s, size_t w) { return s.size() >= w ? s + " " : s + std::string(w - s.size(), ' '); }

std::string Bits(const LevelModel& m) {
    // kNoForwardWin works as a threshold: from it upwards the figure is no real amount and prints
    // as inf.
    return m.GuessingCentibits >= LevelModel::kNoForwardWin ? "inf" : Hundredths(m.GuessingCentibits);
}
}  // namespace

std::string Hundredths(int v) {
    // The sign is taken off first because the division would lose it for small values: -50 / 100
    // is 0, yet the text must read -0.50.
    std::string sign = v < 0 ? "-" : "";
    int a = v < 0 ? -v : v;
    std::string frac = std::to_string(a % 100);
    if (frac.size() < 2) frac = "0" + frac;
    return sign + std::to_string(a / 100) + "." + frac;
}

std::string ModelColumnsHeader() {
    return Pad("moves", 6) + Pad("decisions", 10) + Pad("traps", 6) + Pad("hidden", 7) + Pad("deep", 5) +
           Pad("depth", 6) + Pad("states", 8) + Pad("forward", 8) + Pad("bits", 6) + Pad("greedy", 7) +
           Pad("spatial", 8) + Pad("fail%", 6) + "difficulty";
}

std::string ModelColumns(const LevelModel& m, bool won) {
    // A value that is not shown still fills its full width, so the columns after it stay in place.
    auto cell = [&](bool shown, const std::string& v, size_t w) { return Pad(shown ? v : "-", w); };
    auto num = [&](long long v, size_t w) { return cell(won, std::to_string(v), w); };
    const bool played = won && m.Played;
    // The failure rate shown is the random swiper's: the others fail far less often.
    std::string s = num(m.Shortest, 6) + num(m.Decisions, 10) + num(m.Traps(), 6) + num(m.HiddenTraps(), 7) +
                    num(m.DeepTraps(3), 5) + num(m.MaxTrapDepth(), 6) +
                    Pad(m.Placed ? std::to_string(m.States) + (m.Complete ? "" : "+") : "-", 8) +
                    cell(m.Placed, std::to_string(m.ForwardStates), 8) + cell(won, Bits(m), 6) +
                    cell(played, Hundredths(m.Player(PlayerKind::Greedy).MeanSwipes100), 7) +
                    cell(played, Hundredths(m.Player(PlayerKind::Spatial).MeanSwipes100), 8) +
                    cell(played, std::to_string(m.Player(PlayerKind::Random).FailPercent()), 6);
    return s + (won ? std::to_string(m.Difficulty) : "-");
}

std::string DescribeModel(const LevelModel& m) {
    if (!m.Winnable) return "cannot be won\n";
    std::string s;
    s += "line (" + std::to_string(m.Shortest) + " swipes" + (m.NeedsBackingUp ? ", backing up" : ", forward only") +
         "): " + MovesToText(m.Solution) + "\n";
    s += "fewest swipes " + std::to_string(m.FewestSwipes) + ", decisions " + std::to_string(m.Decisions) +
         ", traps " + std::to_string(m.Traps()) + " (" + std::to_string(m.HiddenTraps()) + " hidden, " +
         std::to_string(m.LastingTraps()) + " lasting, " + std::to_string(m.DeepTraps(3)) +
         " of depth 3 or more, deepest " + std::to_string(m.MaxTrapDepth()) + ")\n";
    s += "states " + std::to_string(m.States) + (m.Complete ? "" : "+") + ", forward states " +
         std::to_string(m.ForwardStates) + ", guessing bits " + Bits(m) + ", difficulty " +
         std::to_string(m.Difficulty) + "\n";
    if (m.Played)
        for (PlayerKind k : kAllPlayers) {
            const PlayerFigures& f = m.Player(k);
            s += std::string("player ") + PlayerName(k) + ": mean " + Hundredths(f.MeanSwipes100) + " swipes to win, " +
                 std::to_string(f.Failures) + " of " + std::to_string(f.Runs) + " tries failed\n";
        }
    return s;
}

}  // namespace rf
