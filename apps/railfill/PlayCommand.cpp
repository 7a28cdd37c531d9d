/*
 * Plays a script against the real game without a window. PlayCommand parses the whole script
 * first, then a Session starts the game and runs the commands in order until one fails. Commands
 * act through GameSession, which steps the frames, so game time passes only as commands ask for
 * it. A command reports failure by filling a problem text and returning false, and Run adds the
 * line number. Bad scripts, a failed start and failed commands all end with exit code 2.
 */
#include "apps/railfill/PlayCommand.h"

#include <cmath>
#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>

#include "apps/railfill/GameDump.h"
#include "apps/railfill/GameSession.h"
#include "apps/railfill/PlayScript.h"
#include "content/look/ad_view.h"
#include "engine/engine.h"
#include "engine/input_file.h"
#include "engine/utf8.h"
#include "engine/ui/ui_query.h"
#include "game/ads/Logger.h"
#include "game/level/GamePlay.h"
#include "game/ui/PopupByName.h"
#include "sdk/ads/AdSandbox.h"

namespace rf::play {

namespace {


// PlayCommand owns this object and Session keeps only a reference to it, so it must stay alive for
// the whole run.
struct Options {
    SessionOptions session;
    Script script;
    bool adsLog = false;
};

// One headless run of the game.
class Session {
public:
    Session(const Options& options, std::ostream& out, std::ostream& err)
        : m_options(options), m_out(out), m_err(err) {}

    bool Setup() {
        m_session = GameSession::Start(m_options.session, m_err);
        if (!m_session) return false;
        // Shown ads are drawn as in the window, so screenshots show them; they end by themselves.
        static look::AdOverlayView adView;
        // The sandbox is handed the view's address, which is why the view is static: the address
        // stays valid after Setup returns and for any later session in the process.
        AdSandbox::SetView(&adView);
        if (m_options.adsLog) {
            Log::SetEchoLevel(LogLevel::Info);
            Logger::Enable = true;
        }
        return true;
    }

    // Runs the script; false (with the message written) when a command fails.
    bool Run() {
        for (const ScriptCommand& c : m_options.script.commands) {
            std::string problem;
            if (!Execute(c, problem)) {
                m_err << "railfill play: " << ValidUtf8(ScriptError{c.line, problem}.Describe()) << "\n";
                return false;
            }
        }
        return true;
    }

private:
    void Frames(int n) { m_session->Frames(n); }
    World& world() { return m_session->world(); }

    // Matches by name alone, without asking whether the object is active or visible. That lets Tap
    // tell a hidden object from a name that does not exist.
    bool HasObjectNamed(const std::string& name) {
        for (auto& root : m_session->world().Roots())
            if (root->name == name || root->FindDescendant(name)) return true;
        return false;
    }

    bool Tap(const std::string& name, std::string& problem) {
        auto target = FindUITarget(world(), name);
        if (!target && HasObjectNamed(name)) {
            // An object that is there but switched off, like a popup button not shown yet.
            std::string note = "tap " + name + ": it is hidden; nothing happens";
            m_out << note << "\n";
            Log::Info(note);
            return true;
        }
        // A name found nowhere is treated as a mistake in the script and stops it. An object that
        // exists but cannot take the tap gives only a note, and the script goes on, as a player's
        // tap there would simply do nothing.
        if (!target) {
            problem = "tap " + name + ": no active UI object has that name";
            return false;
        }
        // Only the first reason that applies is reported, so a hidden object is called hidden even
        // if it is not interactable either.
        std::string why;
        if (!target->visible)
            why = "it is hidden";
        else if (!target->interactable)
            why = "it is not interactable";
        else if (!target->hitTarget)
            why = "another object covers its centre";
        if (!why.empty()) {
            std::string note = "tap " + name + ": " + why + "; nothing happens";
            m_out << note << "\n";
            Log::Info(note);
            return true;
        }
        m_session->Tap(name);  // the press and release, checked above
        return true;
    }

    bool Dump(const std::string& file, std::string& problem) {
        const std::string text = DumpGameText(world());
        if (file == "-") {
            m_out << text;
            return true;
        }
        std::ofstream f(file, std::ios::binary | std::ios::trunc);
        // The flush forces buffered text out while the result can still be tested; left to the
        // destructor, a full disk would go unnoticed. Binary mode keeps the line ends as they are
        // in the text.
        if (!f || !(f << text) || !f.flush()) {
            problem = "dump: cannot write '" + file + "'";
            return false;
        }
        return true;
    }

    bool Execute(const ScriptCommand& c, std::string& problem) {
        switch (c.kind) {
            case CommandKind::Swipe:
                // Scripts number fingers from 1 and the session numbers pointers from 0, so finger
                // 1 is pointer 0.
                m_session->Swipe(c.direction, c.finger - 1);
                return true;
            case CommandKind::Finger:
                m_session->Finger(c.finger - 1, c.action, {static_cast<float>(c.x), static_cast<float>(c.y)});
                return true;
            case CommandKind::Tap:
                return Tap(c.argument, problem);
            case CommandKind::Open: {
                // The main scene's first frame enters play, which clears every popup: open after it.
                for (int i = 0;
                     i < 10 && (!GamePlay::Instance || GamePlay::Instance->GameState == GameState::Hall); ++i)
                    Frames(1);
                std::string why;
                // The wait above gives up after 10 frames, so the popup is then tried in whatever
                // state the game has reached, and a refusal becomes this command's error.
                if (!OpenPopupByName(c.argument, &why)) {
                    problem = "open " + c.argument + ": " + why;
                    return false;
                }
                Frames(1);  // the popup starts
                return true;
            }
            case CommandKind::Wait:
                // Seconds become whole frames at 60 per second, rounded to the nearest: 0.5 gives
                // 30 frames, 0.01 gives 0.6 and so 1 frame, and 0.005 gives 0.3 and so none.
                Frames(static_cast<int>(std::lround(c.seconds * 60.0)));
                return true;
            case CommandKind::Frames:
                Frames(c.frames);
                return true;
            case CommandKind::Settle:
                // WaitForTrain returns nothing, so a train still moving when the limit is reached
                // does not fail the script.
                m_session->WaitForTrain(30);
                return true;
            case CommandKind::Screenshot: {
                std::string error;
                if (!m_session->Screenshot(c.argument, &error)) {
                    problem = "screenshot: " + error;
                    return false;
                }
                return true;
            }
            case CommandKind::Dump:
                return Dump(c.argument, problem);
        }
        return true;
    }

    const Options& m_options;
    std::ostream& m_out;
    std::ostream& m_err;
    std::unique_ptr<GameSession> m_session;
};

}  // namespace

int PlayCommand(const PlayOptions& play, std::ostream& out, std::ostream& err) {
    Options options;
    options.session = play.session;
    options.adsLog = play.adsLog;
    if (!play.scriptFile.empty()) {
        try {
            // A script file wins over inline text, and reading it is capped at kMaxTextFileBytes.
            // With neither given, the inline text is empty, and the game starts, runs no commands
            // and ends with 0.
            options.script = ParseScriptText(ReadInputFile(play.scriptFile, kMaxTextFileBytes));
        } catch (const InputFileError& e) {
            err << "railfill play: the script file " << ValidUtf8(e.what()) << "\n";
            return 2;
        }
    } else {
        options.script = ParseInlineScript(play.inlineScript);
    }
    // Parsing keeps the commands that came before the bad one, so the error has to be tested
    // before the script is used. Doing it here also means a typo in the last line is reported
    // before the game is loaded.
    if (options.script.error) {
        err << "railfill play: " << ValidUtf8(options.script.error->Describe()) << "\n";
        return 2;
    }
    Session session(options, out, err);
    if (!session.Setup()) return 2;
    return session.Run() ? 0 : 2;
}

}  // namespace rf::play
