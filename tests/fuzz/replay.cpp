// Runs a fuzz target without libFuzzer: on the kept inputs of a folder, then on seeded noise.

#include "os/files.h"

#include <cstdio>
#include <random>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv) {
    using namespace vantorel;
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CORPUS_FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    for (const os::FolderEntry& entry : os::listFolder(folder))
        if (const auto input = os::readFile(folder + "/" + entry.name))
            LLVMFuzzerTestOneInput(input->data(), input->size());

    std::mt19937 random(1);
    for (size_t size = 0; size < 200; ++size) {
        Bytes input(size);
        for (uint8_t& byte : input)
            byte = static_cast<uint8_t>(random());
        LLVMFuzzerTestOneInput(input.data(), input.size());
    }
}
