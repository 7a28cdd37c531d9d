// Start-up: the time from starting the railfill program to its first frame on the screen
// (goal: under 300 ms). Each iteration runs `railfill --first-frame`, which opens the window,
// starts the game, presents one frame, prints when and quits; the time is taken from the spawn
// to that line. Without a desktop session the window goes to SDL's off-screen video driver, so
// the same path runs. Sound goes to SDL's dummy output unless SDL_AUDIODRIVER says otherwise.
//
//   build/startup_bench                      (railfill is looked for beside this program)
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::string RailfillPath() {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return (self.parent_path() / "railfill").string();
}

bool Set(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

struct Run {
    bool ok = false;
    double toFirstFrame = 0;  // seconds from spawn to the printed line
    double reported = 0;      // the program's own figure, in ms (from its static start-up)
};

Run StartOnce(const std::string& binary, const std::string& data) {
    Run run;
    int out[2];
    if (pipe(out) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> args = {binary, "--first-frame", "--data", data};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int rc = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (rc != 0) {
        close(out[0]);
        return run;
    }
    std::string text;
    char buf[256];
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) {
        text.append(buf, static_cast<size_t>(n));
        if (text.find('\n') != std::string::npos && text.find("first frame shown") != std::string::npos) {
            run.toFirstFrame =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            break;
        }
    }
    while (read(out[0], buf, sizeof buf) > 0) {
    }
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    size_t at = text.find("first frame shown ");
    if (at != std::string::npos && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        run.ok = true;
        run.reported = std::atof(text.c_str() + at + 18);
    }
    return run;
}

void BM_StartToFirstFrame(benchmark::State& state) {
    if (!Set("DISPLAY") && !Set("WAYLAND_DISPLAY") && !Set("SDL_VIDEODRIVER"))
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (!Set("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::string binary = RailfillPath();
    const fs::path data = fs::temp_directory_path() / ("railfill-startup-bench-" + std::to_string(getpid()));
    fs::create_directories(data);
    double reported = 0;
    int runs = 0;
    for (auto _ : state) {
        Run run = StartOnce(binary, data.string());
        if (!run.ok) {
            state.SkipWithError(("cannot run " + binary + " --first-frame").c_str());
            break;
        }
        state.SetIterationTime(run.toFirstFrame);
        reported += run.reported;
        ++runs;
    }
    if (runs > 0) state.counters["reported_ms"] = reported / runs;
    state.SetLabel(Set("SDL_VIDEODRIVER") ? std::string("video driver ") + std::getenv("SDL_VIDEODRIVER")
                                          : "desktop display");
    std::error_code ec;
    fs::remove_all(data, ec);
}
BENCHMARK(BM_StartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
