// The real kobri-pack program, copied beside a small player image: what it
// leaves on the disk when it is refused, interrupted, runs out of space or
// races another build of the same game.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "binder/binder_texts.h"
#include "tests/binder/binder_fixture.h"

namespace kobri::binder {
namespace {

namespace fs = std::filesystem;
using testing::BinderFolder;
using testing::FolderListing;
using testing::Holds;
using testing::Slurp;

// A process id that belonged to a process that has ended.
pid_t DeadProcessId() {
    // Forks a child that exits at once and reaps it, so the returned id names no running process
    // unless the system hands it out again.
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

std::string FirstLine(const std::string& text) {
    // Cuts the text at the first '\r'; a text without one is returned whole.
    return text.substr(0, text.find('\r'));
}

struct Started {
    pid_t pid = -1;
    // Stays -1 when output goes to out.txt, and Wait closes it only when it is not negative.
    int out = -1;  // the read end of its standard output, when piped
};

struct RunOptions {
    // The default puts no limit on the size of the files the child writes.
    rlim_t fileSizeLimit = RLIM_INFINITY;
    bool pipeOutput = false;  // else standard output goes to out.txt
};

class KobriPackProgram : public ::testing::Test {
  protected:
    // Each BinderFolder is its own temporary folder, so the game folder and TMPDIR can be listed
    // without the program's logs in them.
    BinderFolder app;   // kobri-pack and its KOBRI.lib
    BinderFolder game;  // the project
    BinderFolder temp;  // its TMPDIR
    BinderFolder logs;  // what it prints

    // Every BinderFolder writes a KOBRI.lib, so the copy is removed from all but app, where it
    // sits beside the copied program.
    void SetUp() override {
        for (const BinderFolder* folder : {&game, &temp, &logs})
            fs::remove(folder->path() + "/KOBRI.lib");
        // KOBRI_PACK gives the path of the built program, which is copied and made executable by
        // its owner.
        fs::copy_file(KOBRI_PACK, app.path() + "/kobri-pack");
        fs::permissions(app.path() + "/kobri-pack", fs::perms::owner_all);
    }

    Started Start(const std::string& project, const RunOptions& options = {}) {
        int pipeEnds[2] = {-1, -1};
        if (options.pipeOutput) {
            // Ends at index 0 for reading and index 1 for writing.
            EXPECT_EQ(::pipe(pipeEnds), 0);
            // As small as a pipe gets, so that a log nobody reads soon holds
            // the build up.
            ::fcntl(pipeEnds[1], F_SETPIPE_SZ, 4096);
        }
        const std::string program = app.path() + "/kobri-pack";
        const std::string tmpdir = "TMPDIR=" + temp.path();
        // Apart from the folders whose contents the tests check.
        const std::string out = outPath_ = logs.path() + "/out.txt";
        const std::string err = errPath_ = logs.path() + "/err.txt";
        const pid_t pid = ::fork();
        if (pid == 0) {
            if (options.pipeOutput) {
                ::dup2(pipeEnds[1], 1);
                ::close(pipeEnds[0]);
                ::close(pipeEnds[1]);
            } else {
                // The child's standard output is redirected to out.txt, created or truncated.
                const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
                ::dup2(fd, 1);
            }
            const int fd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(fd, 2);
            // Only the soft limit is set; the hard limit stays unlimited.
            const rlimit limit = {options.fileSizeLimit, RLIM_INFINITY};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            ::signal(SIGXFSZ, SIG_DFL);
            char* const argv[] = {const_cast<char*>(program.c_str()),
                                  const_cast<char*>(project.c_str()), nullptr};
            // The program's environment holds only TMPDIR, which points to the temp folder.
            char* const envp[] = {const_cast<char*>(tmpdir.c_str()), nullptr};
            ::execve(program.c_str(), argv, envp);
            ::_exit(127);
        }
        // The parent drops its write end, so reads reach end of file once the child has exited.
        if (options.pipeOutput) ::close(pipeEnds[1]);
        return {pid, pipeEnds[0]};
    }

    // The exit status, or 128 + the signal that ended it.
    static int Wait(const Started& run) {
        int status = 0;
        ::waitpid(run.pid, &status, 0);
        if (run.out >= 0) ::close(run.out);
        // For example, a child ended by SIGTERM (15) gives 143.
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    // Runs the program to completion and returns its status as Wait reports it.
    int Pack(const std::string& project, const RunOptions& options = {}) {
        return Wait(Start(project, options));
    }
    std::string Err() const { return Slurp(errPath_); }
    std::string Out() const { return Slurp(outPath_); }

  private:
    std::string outPath_, errPath_;
};

TEST_F(KobriPackProgram, NeverWritesTheGameOverItsOwnInputs) {
    game.Write("top.txt", "<END>\r\n");
    game.Write("bg.bmp", std::string(20000, 'b'));
    // The output is the first script, an input reached through "./", and then the project file
    // itself.
    for (const std::string& output : std::vector<std::string>{"top.txt", "./bg.bmp", "p.kpr"}) {
        const std::string project = game.Write("p.kpr", output + "\r\nbg.bmp\r\ntop.txt\r\n");
        // Each is refused with exit status 1, the first line of kSameFile on standard error, and
        // every input file unchanged.
        EXPECT_EQ(Pack(project), 1) << output;
        EXPECT_NE(Err().find(FirstLine(kSameFile)), std::string::npos) << Err();
        EXPECT_TRUE(Holds(game.path() + "/top.txt", "<END>\r\n"));
        EXPECT_TRUE(Holds(game.path() + "/bg.bmp", std::string(20000, 'b')));
        EXPECT_TRUE(Holds(project, output + "\r\nbg.bmp\r\ntop.txt\r\n"));
    }
}

TEST_F(KobriPackProgram, AFifoIsRefusedWithoutWaitingForAWriter) {
    const std::string fifo = game.path() + "/pipe.bmp";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    game.Write("top.txt", "<END>\r\n");
    game.Write("bg.bmp", std::string(20000, 'b'));
    // First a project that lists the FIFO, then the FIFO given as the project file itself.
    for (const std::string& project :
         {game.Write("p.kpr", "game\r\nbg.bmp\r\npipe.bmp\r\ntop.txt\r\n"), fifo}) {
        const Started run = Start(project);
        // Stop it if it blocks: the test then fails instead of hanging.
        int status = 0;
        // Polls every 50 ms for up to 600 tries, 30 s in all.
        for (int i = 0; i < 600 && ::waitpid(run.pid, &status, WNOHANG) == 0; ++i) ::usleep(50000);
        if (::waitpid(run.pid, &status, WNOHANG) == 0) {
            ::kill(run.pid, SIGKILL);
            ::waitpid(run.pid, &status, 0);
            ADD_FAILURE() << project << ": still running after 30 s";
            continue;
        }
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << project;
        EXPECT_NE(Err().find("通常のファイルではありません。 (" + fifo + ")"), std::string::npos)
            << Err();
        EXPECT_FALSE(fs::exists(game.path() + "/game"));
    }
    // Neither refusal leaves a work folder in TMPDIR.
    EXPECT_TRUE(fs::is_empty(temp.path()));
}

TEST_F(KobriPackProgram, AFullDiskLeavesTheOldGameAndNothingElse) {
    // The project's first line names the output, and each later line names an input.
    std::string project = "game\r\n";
    for (int i = 0; i < 10; ++i)
        project +=
            game.Write("f" + std::to_string(i) + ".bin", std::string(8000, 'a' + i)) + "\r\n";
    project += game.Write("top.txt", "<END>\r\n") + "\r\n";
    game.Write("p.kpr", project);
    game.Write("game", "the old game");
    const std::vector<std::string> before = FolderListing(game.path());
    // Each copy fits; the game does not.
    RunOptions full;
    // Each 8000-byte input is under the 40000-byte limit, but the game holds all 80000 bytes of
    // them plus the image, so only the game's write fails.
    full.fileSizeLimit = 40000;
    EXPECT_EQ(Pack(game.path() + "/p.kpr", full), 1);
    EXPECT_NE(Err().find(" (" + game.path() + "/game)"), std::string::npos) << Err();
    // The failed run never logs the done line.
    EXPECT_EQ(Out().find(kLogDone), std::string::npos);
    EXPECT_TRUE(Holds(game.path() + "/game", "the old game"));
    EXPECT_EQ(FolderListing(game.path()), before);
    // The work folder in TMPDIR is removed even though the build failed.
    EXPECT_TRUE(fs::is_empty(temp.path()));
}

TEST_F(KobriPackProgram, AnInterruptedBuildLeavesTheOldGameAndNothingElse) {
    // Many small files: a log long enough that the build cannot end while
    // nobody reads it.
    std::string project = "game\r\n";
    // 80 files of 200 bytes each give a log longer than the 4096-byte pipe can hold.
    for (int i = 0; i < 80; ++i)
        project += game.Write("file" + std::to_string(i) + ".bin", std::string(200, 'x')) + "\r\n";
    project += game.Write("top.txt", "<END>\r\n") + "\r\n";
    game.Write("p.kpr", project);
    game.Write("game", "the old game");
    const std::vector<std::string> before = FolderListing(game.path());
    for (const int signal : {SIGINT, SIGTERM}) {
        RunOptions piped;
        piped.pipeOutput = true;
        const Started run = Start(game.path() + "/p.kpr", piped);
        // Read until the game is being written, then let the log fill up.
        std::string seen;
        char buffer[4096];
        // Stops reading once the output name appears, so the child fills the pipe and blocks while
        // the game is being written.
        while (seen.find(kLogOutputName) == std::string::npos) {
            const ssize_t n = ::read(run.out, buffer, sizeof buffer);
            if (n <= 0) break;
            seen.append(buffer, static_cast<size_t>(n));
        }
        ASSERT_NE(seen.find(kLogOutputName), std::string::npos) << seen << Err();
        ::kill(run.pid, signal);
        // The program ends with the signal that was sent, not with an exit status.
        EXPECT_EQ(Wait(run), 128 + signal) << strsignal(signal);
        EXPECT_TRUE(Holds(game.path() + "/game", "the old game")) << strsignal(signal);
        EXPECT_EQ(FolderListing(game.path()), before) << strsignal(signal);
        // Neither signal leaves a temporary game beside the old one or a work folder in TMPDIR.
        EXPECT_EQ(FolderListing(temp.path()), std::vector<std::string>{}) << strsignal(signal);
    }
}

TEST_F(KobriPackProgram, TwoBuildsOfOneGameAtOnceLeaveOneWholeGame) {
    // Large files, so that the two builds overlap.
    app.Write("KOBRI.lib", std::string(8 << 20, 'P'));
    game.Write("top.txt", "<END>\r\n");
    game.Write("a/data.bin", std::string(3 << 20, 'a'));
    game.Write("b/data.bin", std::string(5 << 20, 'b'));
    game.Write("b/more.bin", std::string(700000, 'm'));
    const std::string shared = game.path() + "/out/game";
    fs::create_directories(game.path() + "/out");
    const std::string filesA = "a/data.bin\r\ntop.txt\r\n";
    const std::string filesB = "b/data.bin\r\nb/more.bin\r\ntop.txt\r\n";
    // Each file list is first built alone under its own name, to give the bytes that a whole game
    // of each list must have.
    ASSERT_EQ(Pack(game.Write("alone-a.kpr", "alone-a\r\n" + filesA)), 0) << Err();
    ASSERT_EQ(Pack(game.Write("alone-b.kpr", "alone-b\r\n" + filesB)), 0) << Err();
    const std::string gameA = game.Read("alone-a");
    const std::string gameB = game.Read("alone-b");
    const std::string projectA = game.Write("a.kpr", shared + "\r\n" + filesA);
    const std::string projectB = game.Write("b.kpr", shared + "\r\n" + filesB);
    // Eight tries, since the overlap depends on timing.
    for (int attempt = 0; attempt < 8; ++attempt) {
        const Started a = Start(projectA);
        const Started b = Start(projectB);
        EXPECT_EQ(Wait(a), 0);
        EXPECT_EQ(Wait(b), 0);
        const std::string written = game.Read("out/game");
        // The shared output must equal one reference byte for byte, never a mix of the two.
        EXPECT_TRUE(written == gameA || written == gameB)
            << "attempt " << attempt << ": " << written.size() << " bytes, neither game";
        // The losing build leaves no temporary file in the output folder.
        EXPECT_EQ(FolderListing(game.path() + "/out"), std::vector<std::string>{"game"});
    }
}

TEST_F(KobriPackProgram, RemovesWhatKilledBuildsLeftAndNothingElse) {
    const pid_t dead = DeadProcessId();
    // This test process is alive for the whole run, so its id marks a build that is still running.
    const std::string alive = std::to_string(::getpid());
    const std::string gone = std::to_string(dead);
    // Work folders in the temporary folder.
    temp.Write("kobri-pack-" + gone + "-Ab12Cd/bg.bmp", "a stale copy");
    temp.Write("kobri-pack-" + alive + "-Ab12Cd/bg.bmp", "a build that runs");
    temp.Write("kobri-pack-Ab12Cd/bg.bmp", "no owner named");
    temp.Write("kobri-pack-" + gone + "-Ab12Cd-x/bg.bmp", "not our name");
    temp.Write("someone-" + gone + "/bg.bmp", "not ours");
    // Temporary games beside the game.
    game.Write(".kobri-bind-" + gone + "-Zz09Yy", "a stale game");
    game.Write(".kobri-bind-" + alive + "-Zz09Yy", "a game being written");
    game.Write("kobri-bind-" + gone + "-Zz09Yy", "not our name");
    fs::create_directories(game.path() + "/.kobri-bind-" + gone + "-Qq11Rr");
    fs::create_symlink("top.txt", game.path() + "/.kobri-bind-" + gone + "-Ss22Tt");
    // Another user's leftovers are theirs to remove.
    const std::string foreign = game.Write(".kobri-bind-" + gone + "-Uu33Vv", "another user's");
    const std::string foreignFolder = temp.Write("kobri-pack-" + gone + "-Uu33Vv/bg.bmp", "theirs");
    // Giving these to another user id works only with enough privilege; when it fails, the two
    // items are treated like the other stale ones.
    const bool canChown = ::chown(foreign.c_str(), 65534, 65534) == 0 &&
                          ::chown(fs::path(foreignFolder).parent_path().c_str(), 65534, 65534) == 0;

    game.Write("top.txt", "<END>\r\n");
    game.Write("bg.bmp", std::string(20000, 'b'));
    ASSERT_EQ(Pack(game.Write("p.kpr", "game\r\nbg.bmp\r\ntop.txt\r\n")), 0) << Err();

    // Everything expected to survive in TMPDIR.
    std::vector<std::string> leftInTemp = {"kobri-pack-" + alive + "-Ab12Cd",
                                           "kobri-pack-" + gone + "-Ab12Cd-x", "kobri-pack-Ab12Cd",
                                           "someone-" + gone};
    std::vector<std::string> leftInGame = {".kobri-bind-" + alive + "-Zz09Yy",
                                           ".kobri-bind-" + gone + "-Qq11Rr",
                                           ".kobri-bind-" + gone + "-Ss22Tt",
                                           "bg.bmp",
                                           "game",
                                           "kobri-bind-" + gone + "-Zz09Yy",
                                           "p.kpr",
                                           "top.txt"};
    if (canChown) {
        // Leftovers owned by another user are expected to stay.
        leftInTemp.push_back("kobri-pack-" + gone + "-Uu33Vv");
        leftInGame.push_back(".kobri-bind-" + gone + "-Uu33Vv");
    }
    // FolderListing returns sorted names, so the expected lists are sorted too.
    std::sort(leftInTemp.begin(), leftInTemp.end());
    std::sort(leftInGame.begin(), leftInGame.end());
    EXPECT_EQ(FolderListing(temp.path()), leftInTemp);
    EXPECT_EQ(FolderListing(game.path()), leftInGame);
    // The running build's copy keeps its bytes.
    EXPECT_EQ(temp.Read("kobri-pack-" + alive + "-Ab12Cd/bg.bmp"), "a build that runs");
}

}  // namespace
}  // namespace kobri::binder
