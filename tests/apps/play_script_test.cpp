/*
 * Feeds short scripts to the play-script parser and compares the result with tables of expected
 * outcomes. Text goes through ParseInlineScript or ParseScriptText, and the returned Script
 * carries the parsed commands and an optional error. The first test pins how blanks split words
 * and drop empty commands, the second which numbers and arguments are accepted and how refusals
 * are worded.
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
            // The streamed part runs only when the check fails, so the empty error is not
            // dereferenced on success.
            EXPECT_FALSE(s.error) << s.error->Describe();
            EXPECT_EQ(s.commands.size(), c.commands) << testing::PrintToString(c.text);
        }
    }
    // The counts above do not show that the word after \v became the argument.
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
        // rfind from position 0 is a prefix test, so a row may give just the start of a message.
        EXPECT_EQ(s.error->reason.rfind(c.error, 0), 0u) << s.error->reason;
    }
}
