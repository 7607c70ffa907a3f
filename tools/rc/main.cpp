/*
 * Passes the command-line arguments, without the program name, and std::cerr to run_vtlrc, whose
 * result becomes the exit status.
 */
#include <iostream>

#include "compiler.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return vtl::rc::run_vtlrc(args, std::cerr);
}
