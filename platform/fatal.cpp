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
