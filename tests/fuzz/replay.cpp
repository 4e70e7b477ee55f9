// Runs a fuzz target without libFuzzer: on the kept inputs of a folder, then on seeded noise.

#include "os/files.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <random>
#include <utility>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv) {
    using namespace vantorel;
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CORPUS_FOLDER\n", argv[0]);
        return 2;
    }
    // Every input is read before the first run, since a target may change the current folder.
    const std::string folder = std::filesystem::absolute(argv[1]).lexically_normal().string();
    std::vector<std::pair<std::string, Bytes>> inputs;
    for (const os::FolderEntry& entry : os::listFolder(folder)) {
        if (entry.isFolder)
            continue;
        auto input = os::readFile(folder + "/" + entry.name);
        if (!input) {
            std::fprintf(stderr, "%s: cannot read %s/%s\n", argv[0], folder.c_str(), entry.name.c_str());
            return 1;
        }
        inputs.emplace_back(entry.name, std::move(*input));
    }
    std::ranges::sort(inputs);
    for (const auto& [name, input] : inputs) {
        std::printf("%s\n", name.c_str());
        std::fflush(stdout);
        LLVMFuzzerTestOneInput(input.data(), input.size());
    }
    std::printf("%zu kept inputs\n", inputs.size());

    std::mt19937 random(1);
    for (size_t size = 0; size < 200; ++size) {
        Bytes input(size);
        for (uint8_t& byte : input)
            byte = static_cast<uint8_t>(random());
        LLVMFuzzerTestOneInput(input.data(), input.size());
    }
}
