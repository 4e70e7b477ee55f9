#pragma once

#include "sample_game/kit/folder.h"
#include "sample_game/kit/mesh_builder.h"

namespace vantorel::sample {

struct PropertyKey {
    int frame;
    std::string property;
    std::string value;
};

/// A rigid piece of an effect, on a node of its own.
struct BankPart {
    std::string name;
    MeshBuilder mesh;                               ///< With one textured material.
    std::function<Matrix(float time)> placementAt;  ///< The time runs from 0 to 1 over the animation.
    std::vector<PropertyKey> keys;
};

struct BankDesign {
    static constexpr int frameCount = 31;

    std::string name;
    int milliseconds;
    std::vector<BankPart> parts;
};

/// Writes each bank's three files, and the list that gives them their numbers.
void writeBanks(const Folder& folder, std::span<const BankDesign> banks);

}  // namespace vantorel::sample
