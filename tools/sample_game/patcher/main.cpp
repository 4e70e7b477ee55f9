// Writes what Larkmoor's program carries: larkmoor_resources FOLDER

#include "sample_game/patcher/program_resources.h"

#include <cstdio>
#include <stdexcept>

int main(int argc, char** argv) try {
    if (argc != 2) {
        std::fputs("usage: larkmoor_resources FOLDER\n", stderr);
        return 2;
    }
    vantorel::sample::writeLarkmoorResources(vantorel::sample::Folder(argv[1]));
    return 0;
} catch (const std::exception& error) {
    std::fprintf(stderr, "larkmoor_resources: %s\n", error.what());
    return 1;
}
