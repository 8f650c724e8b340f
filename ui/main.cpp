#include <csignal>

#include "program.h"

int main(int argc, char* argv[])
{
    // A write past the file-size limit must fail as on a full disk, with the
    // old file kept and the user told, not end the program unasked.
    std::signal(SIGXFSZ, SIG_IGN);
    return runProgram(argc, argv);
}
