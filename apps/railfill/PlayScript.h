#pragma once
// The runner's script: one command per line (or per ";" in --do), checked as a whole before
// anything runs so that a bad line stops the run at once with its line number.
//
//   swipe up|down|left|right    press, drag past the threshold over a few frames, release
//   swipe DIR with finger N     the same swipe made by finger N (1 to 8; plain swipes are finger 1)
//   finger N down|move X Y      finger N presses or drags to screen pixel (X, Y), lower left, y up;
//   finger N up                 ... or lifts; each takes one frame
//   tap NAME                    press and release at the centre of the active UI object NAME
//   open NAME                   opens a popup by its screen name (ShopScreen, FailScreen, ...)
//   wait SECONDS                game frames for that long (every clock is simulated)
//   frames N                    N frames
//   settle                      frames until the train stands still (at most 30 s of game time)
//   screenshot FILE             the current frame as a PNG
//   dump FILE                   a JSON snapshot of the game ("-" writes to standard output)
//
// In a script file, "#" starts a comment and blank lines are skipped.
#include <optional>
#include <string>
#include <vector>

#include "game/level/Direction.h"

namespace rf::play {

enum class CommandKind { Swipe, Finger, Tap, Open, Wait, Frames, Settle, Screenshot, Dump };
enum class FingerAction { Down, Move, Up };

inline constexpr int kScriptFingers = 8;

struct ScriptCommand {
    CommandKind kind = CommandKind::Frames;
    int line = 0;  // 1-based: the line of the file, or the position in --do
    Direction direction = Direction::Top;
    int finger = 1;  // swipe and finger: which finger (pointer finger - 1)
    FingerAction action = FingerAction::Down;
    double x = 0, y = 0;  // finger down and move: the point
    std::string argument;  // the object, popup or file name
    double seconds = 0;
    int frames = 0;
    std::string text;  // the command as written
};

struct ScriptError {
    int line = 0;
    std::string reason;
    std::string Describe() const { return "script line " + std::to_string(line) + ": " + reason; }
};

struct Script {
    std::vector<ScriptCommand> commands;
    std::optional<ScriptError> error;
};

// --do "cmd; cmd": each command is numbered by its place.
Script ParseInlineScript(const std::string& text);
// The text of a script file: commands by line ("a; b" on one line share its number).
Script ParseScriptText(const std::string& text);

}  // namespace rf::play
