#pragma once
// Temporary game folders and runs of the real executable, for tests that must
// not touch the repository's Assets/.
#include <string>
#include <utility>
#include <vector>

// A fresh folder holding Assets/, whose entries are links to the repository's
// Assets/ entries (but for the records, the ghosts and the catches that
// playing there leaves); any file can be replaced with write(). Removed on destruction.
class TempGameDir {
public:
    TempGameDir();
    ~TempGameDir();
    const std::string& path() const { return root; }
    // Writes content to path()/relativePath (replacing a linked file or folder entry).
    void write(const std::string& relativePath, const std::string& content) const;
    std::string read(const std::string& relativePath) const;
    void remove(const std::string& relativePath) const;
    // Makes Assets/<folder> a real folder whose entries are links (so single files inside can be replaced).
    void unlinkFolder(const std::string& folder) const;

private:
    std::string root;
};

// Makes a folder the working directory for the object's lifetime, so that the
// game's relative asset paths (and the files it writes) land there.
class InsideFolder {
public:
    explicit InsideFolder(const std::string& folder);
    ~InsideFolder();
    InsideFolder(const InsideFolder&) = delete;
    InsideFolder& operator=(const InsideFolder&) = delete;

private:
    std::string previous;
};

struct RunResult {
    int status = -1;         // exit status, or -1 when killed or timed out
    std::string out;         // standard output
    std::string err;         // standard error
};

// Changes to a run's environment: a name and its value; an empty value removes the name.
using Environment = std::vector<std::pair<std::string, std::string>>;

// The game executable (or program, another of the build) started in the
// background, standard input closed. Its sound goes to OpenAL's silent
// "null" output (ALSOFT_DRIVERS=null), which needs no sound card, unless
// environment says otherwise.
class RunningGame {
public:
    RunningGame(const std::vector<std::string>& arguments, const std::string& workingDirectory,
                const Environment& environment = {}, const std::string& program = VONDO_EXECUTABLE);
    // Waits for the exit; kills the game after timeoutSeconds (status -1).
    RunResult wait(double timeoutSeconds);
    // What the game has written to standard output (a file) so far.
    std::string outputSoFar() const;
    int pid = -1;

private:
    std::string outPath, errPath;
    int outFd = -1, errFd = -1;
};

// Runs the game executable with arguments in workingDirectory, standard input
// closed, killed after timeoutSeconds.
RunResult runExecutable(const std::vector<std::string>& arguments, const std::string& workingDirectory,
                        double timeoutSeconds = 60.0, const Environment& environment = {});

// The repository root (holds Assets/).
std::string sourceDir();
