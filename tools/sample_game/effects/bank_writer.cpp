/*
 * Turns bank designs into the text files of the effect folder, passing them through scrambleLines
 * on the way. A bank gives a .lax file with its movement, a .lmx file with its geometry and an
 * .xxx file with its timed properties. The files refer to parts by name, node or position, so they
 * have to walk the parts in the same order.
 */
#include "sample_game/effects/bank_writer.h"

#include "client/engine/ui/scrambled_text.h"
#include "os/text.h"

namespace vantorel::sample {
namespace {

// Node 0 is the root, and part i hangs from it on node i + 1.

std::string matrixLine(size_t node, const Matrix& matrix) {
    std::string line = format("%zu", node);
    for (const auto& row : matrix.m)
        line += format(" %.4f %.4f %.4f %.4f", row[0], row[1], row[2], row[3]);
    return line + '\n';
}

std::string animationFile(const BankDesign& bank) {
    std::string text = format("LAX 1\n\nNodes %zu\n\"Root\" 0 -1\n", bank.parts.size() + 1);
    for (size_t node = 1; const BankPart& part : bank.parts)
        text += format("\"%s\" %zu 0\n", part.name.c_str(), node++);

    text += format("\nSkeleton %d\n", BankDesign::frameCount);
    for (int frame = 0; frame < BankDesign::frameCount; ++frame) {
        text += format("time %d\n", frame) + matrixLine(0, Matrix::identity());
        // Samples the movement at frame / 31, so the last time is 30 / 31 = 0.968 and never 1. A
        // movement that ends where it began thus does not hold its first pose twice.
        for (size_t node = 1; const BankPart& part : bank.parts)
            text += matrixLine(node++, part.placementAt(float(frame) / BankDesign::frameCount));
    }
    return text;
}

/// The part's number is also its texture's.
std::string objectText(const BankPart& part, size_t number) {
    const char* name = part.name.c_str();
    // One group with its full weight on node number + 1, so the part moves rigidly. The leading 0
    // in the vertex lines picks that group.
    std::string text =
        format("\tOBJECT \"%s\"\n{\nGroups 1\n0 Weights 1\n\"%s\" %zu 1\n", name, name, number + 1);
    text += format("end\n\nVertices %zu\n", part.mesh.vertices().size());
    for (const auto& [p, normal, uv, colour] : part.mesh.vertices())
        text += format("0 %.3f %.3f %.3f %.3f %.3f %.3f %.4f %.4f\n", p.x, p.y, p.z, normal.x, normal.y,
                       normal.z, uv.u, 1 - uv.v);
    text += format("end\n\nFaces %zu\n", part.mesh.faces().size());
    for (const MeshFace& face : part.mesh.faces())
        text += format("%zu %u %u %u\n", number, face.corners[0], face.corners[1], face.corners[2]);
    return text + "}\n";
}

std::string meshFile(const BankDesign& bank) {
    std::string text = "LMX 1\n\ntime 0\n";
    for (size_t node = 0; node <= bank.parts.size(); ++node)
        text += matrixLine(node, Matrix::identity());
    text += format("end\n\nTextures %zu\n", bank.parts.size());
    // One entry per part, even where parts share a picture, so that a part's number finds its
    // texture. A part needs at least one material.
    for (const BankPart& part : bank.parts)
        text += format("\"%s\"\n", part.mesh.materials().back().texture.c_str());
    text += format("end\n\nObjects %zu\n\n", bank.parts.size());
    for (size_t number = 0; const BankPart& part : bank.parts)
        text += objectText(part, number++);
    return text;
}

// A bank needs at least one part, as the first one carries the duration. The count starts at 1 for
// that line: Dizzy has 5 parts with 7 keys, which makes 36. Names and values are not quoted, so a
// space would split them.
std::string propertyFile(const BankDesign& bank) {
    std::string text = format("0 %s AnimationTime %d\n", bank.parts.front().name.c_str(), bank.milliseconds);
    size_t count = 1;
    for (const BankPart& part : bank.parts) {
        for (const PropertyKey& key : part.keys)
            text += format("%d %s %s %s\n", key.frame, part.name.c_str(), key.property.c_str(),
                           key.value.c_str());
        count += part.keys.size();
    }
    return format("%zu\n", count) + text;
}

}  // namespace

void writeBanks(const Folder& folder, std::span<const BankDesign> banks) {
    const auto write = [&](const std::string& name, const std::string& text) {
        folder.write("Media/FXFile/" + name, scrambleLines(text));
    };
    std::string list = format("Banks %zu\n", banks.size());
    for (const BankDesign& bank : banks) {
        list += format("\"%s\"\n", bank.name.c_str());
        write(bank.name + ".lax", animationFile(bank));
        write(bank.name + ".lmx", meshFile(bank));
        write(bank.name + ".xxx", propertyFile(bank));
    }
    // Written last under a fixed name; a bank called FXFile would lose its property file to it.
    write("FXFile.xxx", list);
}

}  // namespace vantorel::sample
