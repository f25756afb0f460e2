/*
 * Turns level file paths into track names and back, and checks names typed by the player.
 * checkTrackName judges the name as tidyTrackName trims it, so the trimmed form is the one to pass
 * on to trackFile.
 */
#include "track/track_names.h"

std::string trackNameOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.rfind('.');
    // Only the last extension goes: "a/My.Loop.json" gives "My.Loop". A name whose only dot comes
    // first stays whole.
    if (dot != std::string::npos && dot > 0)
        name.erase(dot);
    return name;
}

bool trackNameCharacter(unsigned c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '-' ||
           c == '_';
}

std::string tidyTrackName(const std::string& name)
{
    const size_t first = name.find_first_not_of(' ');
    if (first == std::string::npos)
        return "";
    return name.substr(first, name.find_last_not_of(' ') - first + 1);
}

NameProblem checkTrackName(const std::string& name)
{
    const std::string tidy = tidyTrackName(name);
    if (tidy.empty())
        return NameProblem::Empty;
    // Characters are checked before length, so a name failing both reports Refused. Accepted
    // characters are one byte each, which makes size() below a true character count.
    for (unsigned char c : tidy)
        if (!trackNameCharacter(c))
            return NameProblem::Refused;
    if (tidy.size() > trackNameLimit)
        return NameProblem::TooLong;
    return NameProblem::None;
}

std::string nameProblemText(NameProblem problem)
{
    switch (problem) {
    case NameProblem::None: return "";
    case NameProblem::Empty: return "type a name";
    case NameProblem::TooLong: return "at most " + std::to_string(trackNameLimit) + " characters";
    case NameProblem::Refused: return "only letters, digits, space, - and _";
    }
    return "";
}

// The folder must already end in a slash, as none is added here.
std::string trackFile(const std::string& folder, const std::string& name) { return folder + name + ".json"; }
