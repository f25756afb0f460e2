/*
 * Ends the process after a start-up error and flattens multi-line text for such messages.
 */
#include "platform/fatal.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <unistd.h>

void consoleWait()
{
    if (!isatty(STDIN_FILENO))
        return;
    std::cout << "Press Enter to close..." << std::flush;
    std::string line;
    std::getline(std::cin, line);
}

void fatalExit(std::ostream& stream, const std::string& message)
{
    stream << message << std::endl;
    consoleWait();
    std::exit(1);
}

std::string oneLine(const std::string& text)
{
    std::string line;
    bool pendingSpace = false;
    for (char c : text) {
        if (c == '\n' || c == '\r' || c == ' ' || c == '\t') {
            // A space is only remembered here and written before the next visible character, so
            // leading and trailing blanks vanish: " a\n\tb " becomes "a b".
            pendingSpace = !line.empty();
            continue;
        }
        if (pendingSpace)
            line += ' ';
        pendingSpace = false;
        line += c;
    }
    return line;
}
