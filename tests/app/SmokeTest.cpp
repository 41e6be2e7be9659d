// The built program started as a user starts it (offscreen, or on the X server of the session
// when there is one), asked to quit by a signal, and its logs read: it must come up, stay up,
// and end cleanly with status 0.

#include "support/TempFolder.h"
#include "support/app/Harness.h"

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The program running with its folders in a temporary folder.
class Program {
public:
    explicit Program(const TempFolder& home) {
        fs::create_directories(home.Path() / "runtime");
        fs::permissions(home.Path() / "runtime", fs::perms::owner_all);
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            std::string v(*e);
            if (v.rfind("XDG_", 0) == 0 || v.rfind("QT_QPA_PLATFORM=", 0) == 0) continue;
            env.push_back(v);
        }
        env.push_back("XDG_CONFIG_HOME=" + (home.Path() / "config").string());
        env.push_back("XDG_STATE_HOME=" + (home.Path() / "state").string());
        env.push_back("XDG_CACHE_HOME=" + (home.Path() / "cache").string());
        env.push_back("XDG_RUNTIME_DIR=" + (home.Path() / "runtime").string());
        const char* display = std::getenv("DISPLAY");
        env.push_back(std::string("QT_QPA_PLATFORM=") +
                      (display && *display ? "xcb" : "offscreen"));
        std::vector<char*> envp;
        for (auto& v : env)
            envp.push_back(v.data());
        envp.push_back(nullptr);
        std::string program = KOR_EXECUTABLE;
        char* argv[] = {program.data(), nullptr};
        fStarted = posix_spawn(&fPid, program.c_str(), nullptr, nullptr, argv, envp.data()) == 0;
    }
    ~Program() {
        if (fStarted && !fEnded) {
            ::kill(fPid, SIGKILL);
            ::waitpid(fPid, nullptr, 0);
        }
    }
    bool Started() const { return fStarted; }
    bool Running() {
        if (fEnded) return false;
        int status;
        pid_t r = ::waitpid(fPid, &status, WNOHANG);
        if (r == fPid) {
            fEnded = true;
            fStatus = status;
        }
        return !fEnded;
    }
    void Signal(int signal) { ::kill(fPid, signal); }
    // Waits for the end; false when it does not come in time.
    bool WaitEnd(std::chrono::seconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (Running() && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(20ms);
        return fEnded;
    }
    int Status() const { return fStatus; }

private:
    pid_t fPid = -1;
    bool fStarted = false;
    bool fEnded = false;
    int fStatus = 0;
};

bool Contains(const std::vector<std::string>& lines, const std::string& start) {
    for (const auto& l : lines)
        if (l.rfind(start, 0) == 0) return true;
    return false;
}

// "dd/mm/yyyy-hh:mm:ss" then a tab.
bool StartsWithDate(const std::string& line) {
    const std::string pattern = "00/00/0000-00:00:00\t";
    if (line.size() < pattern.size()) return false;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '0' ? !std::isdigit(uint8_t(line[i])) : line[i] != pattern[i])
            return false;
    }
    return true;
}

} // namespace

TEST(Program, StartsStaysUpAndQuitsCleanlyOnRequest) {
    for (int signal : {SIGTERM, SIGINT}) {
        TempFolder home;
        const fs::path log = home.Path() / "config" / "Kor" / "KOR.OUT";
        const fs::path journal = home.Path() / "state" / "Kor" / "Journal.txt";
        Program program(home);
        ASSERT_TRUE(program.Started()) << KOR_EXECUTABLE;

        // Up: the launch has run to its end. The bounds here and for the end are generous: a
        // sanitized build on a busy machine takes well over half a minute to start, and as long
        // to end (the leak check reads the whole memory at the exit).
        const auto limit = std::chrono::steady_clock::now() + 240s;
        while (program.Running() && !Contains(ReadLines(log), "Launch KOR: ") &&
               std::chrono::steady_clock::now() < limit)
            std::this_thread::sleep_for(20ms);
        ASSERT_TRUE(Contains(ReadLines(log), "Launch KOR: ")) << "signal " << signal;
        std::this_thread::sleep_for(300ms);
        ASSERT_TRUE(program.Running()) << "the program ended by itself";

        program.Signal(signal);
        ASSERT_TRUE(program.WaitEnd(240s)) << "signal " << signal;
        ASSERT_TRUE(WIFEXITED(program.Status())) << "signal " << signal;
        EXPECT_EQ(WEXITSTATUS(program.Status()), 0) << "signal " << signal;

        const auto lines = ReadLines(journal);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_TRUE(StartsWithDate(lines[0])) << lines[0];
        EXPECT_EQ(lines[0].substr(20, 12), "Launch KOR \"") << lines[0];
        EXPECT_EQ(lines[0].back(), '\t');
        EXPECT_TRUE(StartsWithDate(lines[1])) << lines[1];
        EXPECT_EQ(lines[1].substr(20), "Quit KOR ");
        const auto session = ReadLines(log);
        ASSERT_FALSE(session.empty());
        EXPECT_EQ(session[0].rfind("Session : ", 0), 0u) << session[0];
    }
}
