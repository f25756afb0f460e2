/*
 * Carries what reading a file found into the later write, so that a damaged or unopenable file is
 * not simply overwritten. readPlayerFile loads the bytes, lets the caller's parse judge them and
 * returns a state; the caller passes that state to writePlayerFile, which refuses, copies the old
 * file aside first, or writes straight away. The copy and the new content both go through
 * replacePlayerFile.
 */
#include "platform/player_file.h"

#include <iostream>

#include <sys/stat.h>

#include "platform/data_folders.h"
#include "platform/replace_file.h"

// The kinds whose owners read and report them themselves.
static const PlayerFileKind savedLevelKind{"level_new.json", "level", levelFileLimit, nullptr, nullptr, nullptr};
static const PlayerFileKind autosaveKind{"level_autosave.json", "autosave", levelFileLimit, nullptr, nullptr, nullptr};
static const PlayerFileKind previousAutosaveKind{"level_autosave.previous.json", "previous autosave", levelFileLimit,
                                                 nullptr, nullptr, nullptr};
static const PlayerFileKind trackKind{"tracks/*.json", "track", levelFileLimit, nullptr, nullptr, nullptr};
static const PlayerFileKind shippedPictureKind{"thumbnails/*.png", "picture", 4u << 20, nullptr, nullptr, nullptr};
// From a checkout the shipped tracks lie in the player's folder, their pictures beside them.
static const PlayerFileKind checkoutPictureKind{"*.png", "picture", 4u << 20, nullptr, nullptr, nullptr};

// The list holds pointers, which stay valid because every kind has static storage. A new kind
// appears here only once it is added by hand.
const std::vector<const PlayerFileKind*>& playerFileKinds()
{
    static const std::vector<const PlayerFileKind*> kinds{
        &recordsFileKind, &settingsFileKind, &catchesFileKind,     &ghostFileKind,      &savedLevelKind,
        &autosaveKind,    &previousAutosaveKind, &trackKind,       &pictureFileKind,    &shippedPictureKind,
        &checkoutPictureKind};
    return kinds;
}

std::string damagedPath(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.find_last_of('.');
    // A dot before the last slash belongs to a folder: in "my.tracks/a" the dot is at 2 and the
    // slash at 9, giving "my.tracks/a.damaged".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return path + ".damaged";
    return path.substr(0, dot) + ".damaged" + path.substr(dot);
}

// Whether anything at all stands at path, a dangling link included.
static bool anythingAt(const std::string& path)
{
    struct stat status {};
    return lstat(path.c_str(), &status) == 0;
}

PlayerFileState readPlayerFile(const PlayerFileKind& kind, const std::string& path, const PlayerFileParse& parse,
                               const PlayerFileWhatRead& whatRead)
{
    std::string content, cause;
    const ReadResult read = readWholeFile(path, kind.limit, content, cause);
    // CannotOpen covers both an absent file and a forbidden one, so lstat decides. A dangling link
    // fails to open but still stands there, so it becomes Unopenable, not Missing.
    if (read == ReadResult::CannotOpen && !anythingAt(path))
        return PlayerFileState::Missing;
    if (read == ReadResult::CannotOpen || read == ReadResult::NotRegular) {
        std::cerr << "Warning: the " << kind.noun << " file " << path << " cannot be read (" << cause
                  << "): " << kind.without << "; it is never replaced" << std::endl;
        return PlayerFileState::Unopenable;
    }
    // parse runs only on a complete read. A file too large or failing midway therefore ends as
    // Damaged too, with cause set by readWholeFile instead of parse. whatRead is called after
    // parse, so it can count what parse kept.
    if (read == ReadResult::Read && parse(content, cause))
        return PlayerFileState::Read;
    std::cerr << "Warning: the " << kind.noun << " file " << path << " is damaged (" << cause
              << "): " << whatRead() << "; it is kept as " << damagedPath(path) << " when " << kind.keptWhen
              << std::endl;
    return PlayerFileState::Damaged;
}

static std::string folderOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "./" : path.substr(0, slash + 1);
}

bool replacePlayerFile(const std::string& path, const std::string& bytes, std::string& cause)
{
    // The file is not touched if its folder cannot be made, and cause then tells of the folder.
    return makeFolders(folderOf(path), cause) && replaceFile(path, bytes, cause);
}

// A copy of the damaged file at path under its damaged name, made the way every
// player file is written. A copy can be larger than the kind reads: the levels' limit bounds it.
static bool keepAside(const std::string& path, std::string& cause)
{
    std::string content;
    if (readWholeFile(path, levelFileLimit, content, cause) != ReadResult::Read)
        return false;
    return replacePlayerFile(damagedPath(path), content, cause);
}

bool writePlayerFile(const PlayerFileKind& kind, const std::string& path, const std::string& bytes,
                     PlayerFileState& state)
{
    if (state == PlayerFileState::Unopenable) {
        std::cerr << "Not saving the " << kind.noun << ": " << path << " cannot be read and is left as it is"
                  << std::endl;
        return false;
    }
    std::string cause;
    // The state dates from an earlier read; if the file has gone since, there is nothing to keep
    // aside. A failed copy stops the write, since replacing the file would lose its only content.
    if (state == PlayerFileState::Damaged && anythingAt(path)) {
        if (!keepAside(path, cause)) {
            std::cerr << "Failed to keep the damaged " << kind.noun << " as " << damagedPath(path) << ": " << cause
                      << "; " << kind.notSaved << std::endl;
            return false;
        }
        std::cout << "The damaged " << kind.noun << " file is kept as " << damagedPath(path) << std::endl;
    }
    if (!replacePlayerFile(path, bytes, cause)) {
        std::cerr << "Failed to save the " << kind.noun << " " << path << ": " << cause << std::endl;
        return false;
    }
    // Set only after success: a failed attempt leaves Damaged in place, so the next one copies
    // aside again, while later writes don't put good content over the damaged copy.
    state = PlayerFileState::Read;
    return true;
}
