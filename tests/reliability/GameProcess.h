#pragma once
// Runs the built game (`railfill play`) as a child process the test can kill
// at any moment, with its output in files.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace rf::reliability {

inline std::string ReadText(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class GameProcess {
public:
    struct Options {
        std::filesystem::path data;    // --data
        std::string script;            // --do
        std::filesystem::path output;  // stdout and stderr go to output.out / output.err
        long long fileSizeLimit = -1;  // bytes any file may grow to (RLIMIT_FSIZE), -1: none
        std::vector<std::string> args;  // more of the play command's flags (--ads FILE, ...)
        // Instead of `play --data ... --do ...`: the whole command line after the program.
        std::vector<std::string> command;
    };

    explicit GameProcess(const Options& o) : m_output(o.output) {
        std::vector<std::string> args = {RAILFILL_BIN, "play", "--data", o.data.string(),
                                         "--seed",     "7",    "--do",   o.script};
        args.insert(args.end(), o.args.begin(), o.args.end());
        if (!o.command.empty()) {
            args = {RAILFILL_BIN};
            args.insert(args.end(), o.command.begin(), o.command.end());
        }
        m_started = std::chrono::steady_clock::now();
        m_pid = fork();
        if (m_pid == 0) {
            int out = open((o.output.string() + ".out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            int err = open((o.output.string() + ".err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(out, 1);
            dup2(err, 2);
            if (o.fileSizeLimit >= 0) {
                // A file that would grow past the limit gets EFBIG, as on a full disk, not a signal.
                signal(SIGXFSZ, SIG_IGN);
                rlimit limit{static_cast<rlim_t>(o.fileSizeLimit), static_cast<rlim_t>(o.fileSizeLimit)};
                setrlimit(RLIMIT_FSIZE, &limit);
            }
            std::vector<char*> argv;
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
    }
    ~GameProcess() {
        if (m_pid > 0 && !m_done) {
            kill(m_pid, SIGKILL);
            Wait();
        }
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    // SIGKILL; false when the game had already ended by itself.
    bool Kill() {
        bool running = waitpid(m_pid, &m_status, WNOHANG) == 0;
        if (running) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, &m_status, 0);
        }
        m_done = true;
        return running;
    }

    // The exit status, or -1 when the game was killed or crashed.
    int Wait() {
        if (!m_done) waitpid(m_pid, &m_status, 0);
        m_done = true;
        m_elapsed = std::chrono::steady_clock::now() - m_started;
        return WIFEXITED(m_status) ? WEXITSTATUS(m_status) : -1;
    }

    double Seconds() const { return std::chrono::duration<double>(m_elapsed).count(); }
    std::string Out() const { return ReadText(m_output.string() + ".out"); }
    std::string Err() const { return ReadText(m_output.string() + ".err"); }

private:
    std::filesystem::path m_output;
    pid_t m_pid = -1;
    int m_status = 0;
    bool m_done = false;
    std::chrono::steady_clock::time_point m_started;
    std::chrono::steady_clock::duration m_elapsed{};
};

}  // namespace rf::reliability
