/*
 * Decides where the game reads its data and where it writes the player's files. locateGameFolders
 * drives it: gatherFolderFacts queries the machine, gameFoldersFor turns those facts into two
 * paths without touching the system, and the results go to the asset globals and playerFolder
 * before the tracks folder is made. Paths asked for before that call still point into the
 * checkout's folder.
 */
#include "platform/data_folders.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/assets.h"

static const char* const checkoutAssets = "Assets/";
static const char* const installedData = "/../share/vondo/";
static const char* const tracksFolderName = "tracks/";

static std::string playerFolder = checkoutAssets;

const std::string& playerDataFolder() { return playerFolder; }

void usePlayerDataFolder(const std::string& folder) { playerFolder = folder; }

std::string playerTracksFolder() { return playerFolder + tracksFolderName; }

static std::string withSlash(std::string folder)
{
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder;
}

GameFolders gameFoldersFor(const FolderFacts& facts)
{
    GameFolders folders;
    // An unknown executable folder also counts as a checkout, since no installed path can be built
    // from it. With "/usr/bin" the assets are "/usr/bin/../share/vondo/".
    const bool checkout = facts.assetsInWorkingFolder || facts.executableFolder.empty();
    folders.assets = checkout ? checkoutAssets : facts.executableFolder + installedData;
    // A checkout with read-only assets still reads them, but goes on to look for another place for
    // the player's files.
    if (facts.assetsInWorkingFolder && facts.assetsWritable) {
        folders.player = checkoutAssets;
        return folders;
    }
    if (!facts.xdgDataHome.empty() && facts.xdgDataHome.front() == '/')
        folders.player = withSlash(facts.xdgDataHome) + "vondo/";
    else if (!facts.home.empty())
        folders.player = withSlash(facts.home) + ".local/share/vondo/";
    else
        folders.player = folders.assets;
    return folders;
}

static bool isFolder(const std::string& path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool folderWritable(const std::string& folder)
{
    return isFolder(folder) && access(folder.c_str(), W_OK | X_OK) == 0;
}

static std::string executableFolder()
{
    char path[4096];
    // readlink adds no terminating zero, so the string below is built from the returned length.
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return "";
    const std::string executable(path, static_cast<size_t>(length));
    const size_t slash = executable.rfind('/');
    return slash == std::string::npos ? "" : executable.substr(0, slash);
}

static std::string homeFolder()
{
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    if (const passwd* account = getpwuid(getuid()); account && account->pw_dir)
        return account->pw_dir;
    return "";
}

FolderFacts gatherFolderFacts()
{
    FolderFacts facts;
    facts.assetsInWorkingFolder = isFolder(checkoutAssets);
    facts.assetsWritable = facts.assetsInWorkingFolder && folderWritable(checkoutAssets);
    facts.executableFolder = executableFolder();
    const char* xdg = std::getenv("XDG_DATA_HOME");
    facts.xdgDataHome = xdg ? xdg : "";
    facts.home = homeFolder();
    return facts;
}

bool makeFolders(const std::string& folder, std::string& cause)
{
    std::string path;
    size_t start = 0;
    // Each round takes a longer prefix: "a/b/" tries "a", then "a/b". A leading slash gives an
    // empty prefix, which is skipped.
    while (start < folder.size()) {
        const size_t slash = folder.find('/', start);
        const size_t end = slash == std::string::npos ? folder.size() : slash;
        path = folder.substr(0, end);
        start = end + 1;
        if (path.empty() || isFolder(path))
            continue;
        // EEXIST is let through because the folder may have appeared since the check; a plain file
        // of that name is caught by the next mkdir or the final test.
        if (mkdir(path.c_str(), 0755) != 0 && errno != EEXIST) {
            cause = path + ": " + std::strerror(errno);
            return false;
        }
    }
    if (!isFolder(folder)) {
        cause = folder + ": not a folder";
        return false;
    }
    return true;
}

void locateGameFolders()
{
    const GameFolders folders = gameFoldersFor(gatherFolderFacts());
    useAssetRoot(folders.assets);
    usePlayerDataFolder(folders.player);
    std::string cause;
    if (!makeFolders(playerTracksFolder(), cause))
        std::cerr << "Warning: cannot make the folder for your tracks (" << cause
                  << "); saving there will fail" << std::endl;
}
