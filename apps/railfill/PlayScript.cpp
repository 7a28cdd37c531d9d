/*
 * Turns script text into a list of checked commands. Both entry points cut the text into single
 * commands, trim them and pass the rest to ParseCommand, which appends one ScriptCommand or
 * returns an error. The first error ends parsing and is stored in the Script beside the commands
 * already read, so callers must look at the error first. Ranges, directions and popup names are
 * checked here, before anything runs; whether a tapped object exists can only be known during
 * play.
 */
#include "apps/railfill/PlayScript.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "game/ui/PopupByName.h"

namespace rf::play {

namespace {

// Every character the words are split on counts as blank, so that trimming and splitting agree.
constexpr const char* kBlank = " \t\r\n\v\f";

std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(kBlank);
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(kBlank);
    return s.substr(a, b - a + 1);
}

std::vector<std::string> Words(const std::string& s) {
    std::vector<std::string> out;
    size_t at = 0;
    // The last word has no blank after it, so end becomes npos: substr then takes the rest of the
    // string, and the next search from npos finds nothing and ends the loop.
    while ((at = s.find_first_not_of(kBlank, at)) != std::string::npos) {
        size_t end = s.find_first_of(kBlank, at);
        out.push_back(s.substr(at, end - at));
        at = end;
    }
    return out;
}

// Plain decimals only ("12", "0.5"): strtod alone would also take hexadecimal, exponents and "inf".
std::optional<double> ParseNumber(const std::string& s) {
    bool digit = false;
    int points = 0;
    for (char ch : s) {
        if (ch >= '0' && ch <= '9') digit = true;
        else if (ch == '.') ++points;
        else return std::nullopt;
    }
    // No sign is accepted, so a result is never negative. "5." and ".5" pass, while ".", "1.2.3",
    // "-1" and the empty string do not.
    if (!digit || points > 1) return std::nullopt;
    errno = 0;
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    // A value too large for a double sets errno and is refused, and the end pointer must have
    // reached the last character, so a number is never taken from only part of a word.
    if (errno != 0 || end != s.c_str() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// One command; an error names what is wrong with it.
std::optional<ScriptError> ParseCommand(const std::string& text, int line, std::vector<ScriptCommand>& out) {
    std::vector<std::string> w = Words(text);
    // Blank text is no error and adds no command.
    if (w.empty()) return std::nullopt;
    ScriptCommand c;
    c.line = line;
    c.text = text;
    // The message quotes the whole command, so an inline script, which has no line numbers to go
    // by, still shows where the fault lies.
    auto fail = [&](const std::string& reason) { return ScriptError{line, reason + " (in '" + text + "')"}; };
    const std::string& verb = w[0];
    // `article` is "a" or "an" for the error when the argument is missing.
    auto needOne = [&](const char* article, const std::string& what) -> std::optional<ScriptError> {
        // Checks for exactly one word after the verb and builds the message from the verb: "tap A
        // B" gives "tap takes one object name, got 2 words".
        if (w.size() < 2) return fail(verb + " needs " + article + " " + what);
        if (w.size() > 2)
            return fail(verb + " takes one " + what + ", got " + std::to_string(w.size() - 1) + " words");
        return std::nullopt;
    };
    auto parseFinger = [&](const std::string& word) -> std::optional<int> {
        auto v = ParseNumber(word);
        // The number must be whole but need not be written so: "2.0" is finger 2, while "1.5" and
        // "0" are refused.
        if (!v || std::floor(*v) != *v || *v < 1 || *v > kScriptFingers) return std::nullopt;
        return static_cast<int>(*v);
    };
    if (verb == "swipe") {
        // "swipe DIR with finger N" names the finger; otherwise it is finger 1.
        if (w.size() == 5 && w[2] == "with" && w[3] == "finger") {
            auto n = parseFinger(w[4]);
            if (!n) return fail("swipe ... with finger N needs N from 1 to 8, not '" + w[4] + "'");
            c.finger = *n;
            // Once the finger is read, the words are cut back to verb and direction, so the checks
            // below see the short form: "swipe left with finger 2" goes on as "swipe left" with
            // finger 2. Shrinking a vector does not move its elements, so verb still refers to
            // w[0].
            w.resize(2);
        } else if (w.size() > 2) {
            return fail("swipe takes a direction, optionally followed by 'with finger N'");
        }
        if (auto e = needOne("a", "direction (up, down, left or right)")) return e;
        static const std::pair<const char*, Direction> dirs[] = {{"up", Direction::Top},
                                                                 {"down", Direction::Bottom},
                                                                 {"left", Direction::Left},
                                                                 {"right", Direction::Right}};
        bool found = false;
        for (auto& [name, d] : dirs)
            if (w[1] == name) {
                c.direction = d;
                found = true;
            }
        if (!found) return fail("unknown swipe direction '" + w[1] + "' (up, down, left or right)");
        c.kind = CommandKind::Swipe;
    } else if (verb == "finger") {
        const char* usage = "finger N down X Y, finger N move X Y or finger N up";
        if (w.size() < 3) return fail(std::string("finger needs ") + usage);
        auto n = parseFinger(w[1]);
        if (!n) return fail("finger needs a finger number from 1 to 8, not '" + w[1] + "'");
        c.finger = *n;
        if (w[2] == "up") {
            // A release names no point, so x and y keep their default values here.
            if (w.size() != 3) return fail("finger N up takes nothing after it");
            c.action = FingerAction::Up;
        } else if (w[2] == "down" || w[2] == "move") {
            if (w.size() != 5) return fail("finger N " + w[2] + " needs a point X Y in screen pixels");
            auto x = ParseNumber(w[3]), y = ParseNumber(w[4]);
            // ParseNumber has already ruled out negative values, which leaves only the upper bound
            // to test. The bound is not the screen size, so a point beyond the screen's edge still
            // parses.
            if (!x || !y || *x > 100000 || *y > 100000)
                return fail("finger N " + w[2] + " needs X and Y as plain numbers of 0 or more, not '" + w[3] +
                            " " + w[4] + "'");
            c.action = w[2] == "down" ? FingerAction::Down : FingerAction::Move;
            c.x = *x;
            c.y = *y;
        } else {
            return fail("unknown finger action '" + w[2] + "' (" + usage + ")");
        }
        c.kind = CommandKind::Finger;
    } else if (verb == "tap") {
        if (auto e = needOne("an", "object name")) return e;
        c.kind = CommandKind::Tap;
        c.argument = w[1];
    } else if (verb == "open") {
        if (auto e = needOne("a", "popup name")) return e;
        const auto& names = PopupNames();
        // Checking the name now reports a misspelt popup before the game starts, and lists the
        // known names. Opening it can still fail later, when the command runs.
        if (std::find(names.begin(), names.end(), w[1]) == names.end()) {
            std::string known;
            for (const auto& n : names) known += (known.empty() ? "" : ", ") + n;
            return fail("unknown popup '" + w[1] + "' (" + known + ")");
        }
        c.kind = CommandKind::Open;
        c.argument = w[1];
    } else if (verb == "wait") {
        if (auto e = needOne("a", "number of seconds")) return e;
        auto v = ParseNumber(w[1]);
        if (!v || *v < 0) return fail("wait needs a number of seconds of 0 or more, not '" + w[1] + "'");
        // The limit is 86400 seconds, which at 60 frames a second is 5,184,000 frames and fits
        // easily in the int the frame count is converted to.
        if (*v > 24 * 3600) return fail("wait of more than a day");
        c.kind = CommandKind::Wait;
        c.seconds = *v;
    } else if (verb == "frames") {
        if (auto e = needOne("a", "number of frames")) return e;
        auto v = ParseNumber(w[1]);
        // The upper bound is tested before the cast below, as converting a double that does not
        // fit in an int is undefined. Ten million frames are about 46 hours of game time.
        if (!v || *v < 0 || std::floor(*v) != *v || *v > 10'000'000)
            return fail("frames needs a whole number of 0 or more, not '" + w[1] + "'");
        c.kind = CommandKind::Frames;
        c.frames = static_cast<int>(*v);
    } else if (verb == "settle") {
        if (w.size() > 1) return fail("settle takes nothing after it");
        c.kind = CommandKind::Settle;
    } else if (verb == "screenshot" || verb == "dump") {
        // A file name may hold spaces: everything after the verb.
        std::string rest = Trim(text.substr(text.find(verb) + verb.size()));
        if (rest.empty()) return fail(verb + " needs a file");
        c.kind = verb == "dump" ? CommandKind::Dump : CommandKind::Screenshot;
        // Taken from the command's text and not from the split words, so inner blanks survive:
        // "dump my file.txt" gives "my file.txt". The text arrives trimmed, so the first match of
        // the verb is at its start.
        c.argument = rest;
    } else {
        return fail("unknown command '" + verb + "' (swipe, finger, tap, open, wait, frames, settle, screenshot, dump)");
    }
    // Each error returns before this point, so the list never receives a half-filled command.
    out.push_back(std::move(c));
    return std::nullopt;
}

std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::string cur;
    for (char ch : s) {
        if (ch == sep) {
            out.push_back(cur);
            cur.clear();
        } else {
            cur += ch;
        }
    }
    // The piece after the last separator is added even when empty, so "a;;b" gives "a", "" and
    // "b", and an empty string gives one empty piece. Both callers skip the empty ones after
    // trimming.
    out.push_back(cur);
    return out;
}

}  // namespace

Script ParseInlineScript(const std::string& text) {
    Script s;
    int n = 0;
    for (const std::string& piece : Split(text, ';')) {
        for (const std::string& part : Split(piece, '\n')) {
            std::string cmd = Trim(part);
            if (cmd.empty()) continue;
            // Inline errors are numbered by command and not by line, and empty pieces do not
            // count: in "settle;;tap X" the tap is number 2.
            ++n;
            if (auto e = ParseCommand(cmd, n, s.commands)) {
                s.error = e;
                return s;
            }
        }
    }
    return s;
}

Script ParseScriptText(const std::string& text) {
    Script s;
    int line = 0;
    for (const std::string& raw : Split(text, '\n')) {
        // Counted before anything is skipped, so blank and comment lines keep the numbers in step
        // with what an editor shows.
        ++line;
        // A # ends the line wherever it stands, even inside a file name. It is cut off before the
        // split at semicolons, so a semicolon within a comment starts no command. Without a #,
        // find returns npos and the whole line is kept.
        std::string l = raw.substr(0, raw.find('#'));
        for (const std::string& part : Split(l, ';')) {
            // Trimming also removes the carriage return left by Windows line ends, which would
            // otherwise stick to the last word or file name.
            std::string cmd = Trim(part);
            if (cmd.empty()) continue;
            if (auto e = ParseCommand(cmd, line, s.commands)) {
                s.error = e;
                return s;
            }
        }
    }
    return s;
}

}  // namespace rf::play
