/*
 * Sets up folders and processes so that the game can run away from the repository's Assets/. A
 * temporary folder is filled with links, which cost no copying, and its methods swap a link for a
 * real file or folder before anything is written there. A run is a forked child whose output goes
 * to two temporary files; wait polls for its end, then collects and deletes them. runExecutable
 * joins start and wait, and repeats a run that ended for want of a display.
 */
#include "tests/support/game_dir.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

std::string sourceDir() { return VONDO_SOURCE_DIR; }

// What playing in the repository's folder leaves in Assets/ (the records, the
// ghosts, the catches): a temporary game starts without it, and never writes
// through a link into it.
static bool playerData(const std::string& name)
{
    return name == "best_times.json" || name == "ghosts" || name == "catches.json";
}

TempGameDir::TempGameDir()
{
    std::string pattern = (fs::temp_directory_path() / "vondo-game-XXXXXX").string();
    // mkdtemp writes the name it chose into pattern, so root can be taken from it only afterwards.
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("could not make a temporary game folder");
    root = pattern;
    fs::create_directory(fs::path(root) / "Assets");
    for (const auto& entry : fs::directory_iterator(fs::path(sourceDir()) / "Assets"))
        if (!playerData(entry.path().filename().string()))
            fs::create_symlink(entry.path(), fs::path(root) / "Assets" / entry.path().filename());
}

TempGameDir::~TempGameDir()
{
    // The overload with an error code does not throw on a failed removal, which a destructor must
    // not do. Links are removed as links: their targets in the repository stay.
    std::error_code ignored;
    fs::remove_all(root, ignored);
}

void TempGameDir::remove(const std::string& relativePath) const
{
    // Only the last part of the path is taken as a link itself; for an entry inside a linked
    // folder, call unlinkFolder first, or the removal reaches the repository.
    fs::remove_all(fs::path(root) / relativePath);
}

void TempGameDir::write(const std::string& relativePath, const std::string& content) const
{
    const fs::path target = fs::path(root) / relativePath;
    fs::remove(target); // a link to the repository's file must not be written through
    fs::create_directories(target.parent_path());
    std::ofstream(target, std::ios::binary) << content;
}

// A file that cannot be opened reads as an empty string.
std::string TempGameDir::read(const std::string& relativePath) const
{
    std::ifstream file(fs::path(root) / relativePath, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

void TempGameDir::unlinkFolder(const std::string& folder) const
{
    const fs::path link = fs::path(root) / "Assets" / folder;
    const fs::path original = fs::path(sourceDir()) / "Assets" / folder;
    // Removes the link alone, which frees the name for a real folder; the entries are then linked
    // one by one from the original.
    fs::remove(link);
    fs::create_directory(link);
    for (const auto& entry : fs::directory_iterator(original))
        fs::create_symlink(entry.path(), link / entry.path().filename());
}

// The old working directory is stored before the body changes it, so the destructor can go back.
// Nested objects must end in reverse order.
InsideFolder::InsideFolder(const std::string& folder) : previous(fs::current_path().string())
{
    fs::current_path(folder);
}

InsideFolder::~InsideFolder() { fs::current_path(previous); }

static std::string slurp(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

RunningGame::RunningGame(const std::vector<std::string>& arguments, const std::string& workingDirectory,
                         const Environment& environment, const std::string& program)
{
    // mkstemp fills in the X's in place, so the paths are copied after the calls. Files, unlike
    // pipes, let the child write any amount while nobody reads, and let outputSoFar look in the
    // middle of a run.
    char outPattern[] = "/tmp/vondo-out-XXXXXX";
    char errPattern[] = "/tmp/vondo-err-XXXXXX";
    outFd = mkstemp(outPattern);
    errFd = mkstemp(errPattern);
    outPath = outPattern;
    errPath = errPattern;

    pid = fork();
    // The child's side: from here to execv, changes to streams, folder and environment touch the
    // child alone.
    if (pid == 0) {
        const int devNull = open("/dev/null", O_RDONLY);
        dup2(devNull, STDIN_FILENO);
        dup2(outFd, STDOUT_FILENO);
        dup2(errFd, STDERR_FILENO);
        if (chdir(workingDirectory.c_str()) != 0)
            _exit(127);
        // Set before the caller's entries are applied, so that one of them can replace or remove
        // it.
        setenv("ALSOFT_DRIVERS", "null", 1);
        for (const auto& [name, value] : environment) {
            if (value.empty())
                unsetenv(name.c_str());
            else
                setenv(name.c_str(), value.c_str(), 1);
        }
        std::vector<char*> argv;
        std::string path = program;
        argv.push_back(path.data());
        // execv takes pointers to writable characters, so the arguments are copied; the copies
        // must outlive the call, and the list must end with a null pointer.
        std::vector<std::string> copies = arguments;
        for (auto& argument : copies)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        execv(path.c_str(), argv.data());
        // Reached only when execv failed. _exit leaves out the exit handlers and stream flushing
        // inherited from the parent, which would otherwise run twice.
        _exit(127);
    }
}

RunResult RunningGame::wait(double timeoutSeconds)
{
    RunResult result;
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    while (true) {
        // With WNOHANG the call returns 0 while the child still runs, so the loop can also watch
        // the deadline.
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            break;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            // Collects the killed child, so that no zombie is left; result.status keeps its
            // initial -1.
            waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    close(outFd);
    close(errFd);
    result.out = slurp(outPath);
    result.err = slurp(errPath);
    // The output files are gone after this, so wait works once for each run, and outputSoFar has
    // to be asked before it.
    unlink(outPath.c_str());
    unlink(errPath.c_str());
    return result;
}

std::string RunningGame::outputSoFar() const { return slurp(outPath); }

RunResult runExecutable(const std::vector<std::string>& arguments, const std::string& workingDirectory,
                        double timeoutSeconds, const Environment& environment)
{
    // A busy X server (several tests start games at once) can refuse a
    // connection for a moment; the game then ends at once with its first
    // message. Start it again a few times before taking that as the answer.
    RunResult result;
    for (int attempt = 0; attempt < 10; ++attempt) {
        result = RunningGame(arguments, workingDirectory, environment).wait(timeoutSeconds);
        // A run killed on timeout has status -1 and is not repeated. After ten refusals the last
        // result is returned as it is.
        if (!(result.status == 1 && result.out == "Failed to init glfw\n"))
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    return result;
}
