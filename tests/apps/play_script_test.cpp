/*
 * Checks how play scripts are read: a text goes in, and a Script comes back with its commands in
 * order or with an error. ParseInlineScript, which separates commands at semicolons and line ends,
 * is used in every test, and ParseScriptText runs beside it on the blank-character cases. The
 * tables pair a text with its expected outcome, and error messages are compared by their
 * beginning.
 */
#include <gtest/gtest.h>

#include "apps/railfill/PlayScript.h"

using namespace rf::play;

TEST(PlayScript, EveryBlankCharacterSeparatesWordsAndABlankCommandIsSkipped) {
    struct Case {
        const char* text;
        size_t commands;
    } cases[] = {
        {"\v", 0}, {"\f", 0}, {" \t\v\f\r ", 0}, {"frames\v3", 1}, {"\fswipe\fup\f", 1}, {"settle\n\v\nsettle", 2},
    };
    for (const Case& c : cases) {
        for (bool file : {false, true}) {
            Script s = file ? ParseScriptText(c.text) : ParseInlineScript(c.text);
            // The message after `<<` is built only when the expectation fails, that is, when there
            // is an error to describe.
            EXPECT_FALSE(s.error) << s.error->Describe();
            EXPECT_EQ(s.commands.size(), c.commands) << testing::PrintToString(c.text);
        }
    }
    // The count above would not show that the number was read, so the value is checked as well.
    Script s = ParseInlineScript("frames\v3");
    EXPECT_EQ(s.commands.at(0).frames, 3);
}

TEST(PlayScript, NumbersAreDecimalAndMessagesReadWell) {
    struct Case {
        const char* text;
        const char* error;  // nullptr: accepted
    } cases[] = {
        {"frames 16", nullptr},
        {"wait 0.5", nullptr},
        {"wait 12.", nullptr},
        {"frames 0x10", "frames needs a whole number of 0 or more, not '0x10'"},
        {"wait 0x10", "wait needs a number of seconds of 0 or more, not '0x10'"},
        {"wait 1e3", "wait needs a number of seconds"},
        {"wait inf", "wait needs a number of seconds"},
        {"wait +1", "wait needs a number of seconds"},
        {"wait 1.2.3", "wait needs a number of seconds"},
        {"wait .", "wait needs a number of seconds"},
        {"tap", "tap needs an object name"},
        {"tap A B", "tap takes one object name, got 2 words"},
        {"open", "open needs a popup name"},
        {"swipe", "swipe needs a direction (up, down, left or right)"},
    };
    for (const Case& c : cases) {
        Script s = ParseInlineScript(c.text);
        if (!c.error) {
            EXPECT_FALSE(s.error) << c.text << ": " << s.error->Describe();
            continue;
        }
        ASSERT_TRUE(s.error) << c.text;
        // `rfind` from position 0 matches only at the very start, so a table entry may stop before
        // the end of the full message.
        EXPECT_EQ(s.error->reason.rfind(c.error, 0), 0u) << s.error->reason;
    }
}

TEST(PlayScript, OtherFingersAreScriptedByNumber) {
    Script ok = ParseInlineScript("finger 2 down 360 600; finger 2 move 360 640.5; swipe up with finger 3; finger 2 up; swipe left");
    ASSERT_FALSE(ok.error) << ok.error->Describe();
    ASSERT_EQ(ok.commands.size(), 5u);
    EXPECT_EQ(ok.commands[0].kind, CommandKind::Finger);
    EXPECT_EQ(ok.commands[0].finger, 2);
    EXPECT_EQ(ok.commands[0].action, FingerAction::Down);
    // 640.5 has an exact binary form, so plain equality works here.
    EXPECT_EQ(ok.commands[1].y, 640.5);
    EXPECT_EQ(ok.commands[2].kind, CommandKind::Swipe);
    EXPECT_EQ(ok.commands[2].finger, 3);
    EXPECT_EQ(ok.commands[3].action, FingerAction::Up);
    // A swipe that names no finger uses finger 1, even right after commands for other fingers.
    EXPECT_EQ(ok.commands[4].finger, 1);

    // Finger numbers run from 1 to 8, so 0 and 9 test the values just outside.
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"finger", "finger needs finger N down X Y"},
        {"finger 0 up", "finger needs a finger number from 1 to 8, not '0'"},
        {"finger 9 up", "finger needs a finger number from 1 to 8, not '9'"},
        {"finger 2 down 10", "finger N down needs a point X Y"},
        {"finger 2 move -1 5", "finger N move needs X and Y as plain numbers"},
        {"finger 2 up 3 4", "finger N up takes nothing after it"},
        {"finger 2 hover 1 1", "unknown finger action 'hover'"},
        {"swipe up with finger 12", "swipe ... with finger N needs N from 1 to 8, not '12'"},
        {"swipe up with 2", "swipe takes a direction, optionally followed by 'with finger N'"},
    };
    for (const Case& c : cases) {
        Script s = ParseInlineScript(c.text);
        ASSERT_TRUE(s.error) << c.text;
        EXPECT_EQ(s.error->reason.rfind(c.error, 0), 0u) << s.error->reason;
    }
}
