/*
 * Hands every command-line argument, program name first, to RunRmail and exits with its result.
 */
#include "compose/submission/RmailProgram.h"

#include <vector>

int main(int argc, char** argv)
{
    std::vector<String> arguments(argv, argv + argc);
    return RunRmail(arguments);
}
