/*
 * Passes the command line to runGame and returns its exit status.
 */
#include "app/main_loop.h"

int main(int argc, char** argv)
{
    return runGame(argc, argv);
}
