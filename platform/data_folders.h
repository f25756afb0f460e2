#pragma once
// Where the game's files live. The game's own data (platform/assets.h) is
// "Assets/" in the working directory (a checkout), or, when there is none,
// "../share/vondo/" from the folder of the executable (an installed game).
// The player's own files (tracks, records, ghosts, settings, the autosave)
// go to one writable folder: the checkout's "Assets/" while it is writable,
// which keeps where a checkout has always kept them; otherwise
// "$XDG_DATA_HOME/vondo/", by default "~/.local/share/vondo/". An installed
// game's data is never written to, even by a user who could.
#include <string>

// What the folder rule looks at, gathered from the machine (gatherFolderFacts)
// or given by a test.
struct FolderFacts {
    bool assetsInWorkingFolder = true; // "Assets/" is a folder of the working directory
    bool assetsWritable = true;        // and the player may create files in it
    std::string executableFolder;      // the folder of the running executable, without a final "/"
    std::string xdgDataHome;           // $XDG_DATA_HOME; "" when unset
    std::string home;                  // $HOME, or the account's home folder; "" when unknown
};

struct GameFolders {
    std::string assets; // the asset root, ending in "/"
    std::string player; // the player's data folder, ending in "/"
};

// The rule itself. An XDG_DATA_HOME that is not an absolute path is ignored,
// as the XDG rules ask. Without a home folder either, the player's files stay
// beside the assets (and saving says why when it fails).
GameFolders gameFoldersFor(const FolderFacts& facts);

// Reads the facts from the machine: the working directory's Assets/ (its
// writability asked of the system), the executable from /proc/self/exe, the
// environment and the account database.
FolderFacts gatherFolderFacts();

// Finds the folders (gameFoldersFor(gatherFolderFacts())), points the asset
// folders at the game's data and makes the player's data folder and its
// tracks folder where they are missing. A folder that cannot be made gives
// one warning line on standard error; saving there then fails with its cause.
void locateGameFolders();

// The player's writable data folder, ending in "/": "Assets/" until
// locateGameFolders says otherwise. Every file the player's play makes is
// named from here.
const std::string& playerDataFolder();
void usePlayerDataFolder(const std::string& folder);

// Where the player's own tracks live: playerDataFolder() + "tracks/".
std::string playerTracksFolder();

// Makes folder and every missing parent (mode 0755, less the umask). True
// when it exists as a folder afterwards; otherwise cause says why.
bool makeFolders(const std::string& folder, std::string& cause);

// Whether the player may create files in folder.
bool folderWritable(const std::string& folder);
