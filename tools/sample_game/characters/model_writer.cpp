/*
 * Turns rigs, sculptures and clips into the bytes of the model files. Each public function fills a
 * ByteWriter from front to back and takes the result, so the order of the writes is the file
 * format. The node, mesh and animation files of a model must come from the same rig, because bones
 * are known by their index in it. Meshes hold vertices in model space, and the bone matrices in
 * the three files together put them in place.
 */
#include "sample_game/characters/model_writer.h"

#include "client/engine/characters/model_files.h"

#include <algorithm>

namespace vantorel::sample {
namespace {

// Both item formats hold these bytes, left zero, but in different places: after the id, or after
// the node file's name.
constexpr size_t itemValuesSize = 8;

void writeNames(ByteWriter& file, const Names& names, size_t fieldSize) {
    file.write(int32_t(names.size()));
    for (const std::string& name : names)
        file.writeText(name, fieldSize);
}

/// Where the bone sits in its parent.
Matrix restMatrix(const Rig& rig, size_t bone) {
    // No bone is rotated at rest, so the difference of the pivots is enough: the steering wheel at
    // (0, 17, -7) on a chassis at (0, 6, 0) gives (0, 11, -7).
    const int32_t parent = rig[bone].parent;
    return translationMatrix(rig[bone].pivot - (parent == noBone ? Vec3{} : rig[parent].pivot));
}

/// Facets share no vertices, since each has a shade of its own. Weight record i is all bone i.
std::vector<SourceVertex> verticesOf(const Sculpture& part) {
    std::vector<SourceVertex> vertices;
    for (const auto& [corners, paint, bone] : part.facets()) {
        // The order of the corners decides which way the normal points, and with it the shade
        // taken from the palette.
        const Vec3 normal = normalized(cross(corners[1] - corners[0], corners[2] - corners[0]));
        for (Vec3 corner : corners)
            vertices.push_back({bone, corner, normal, paletteCoordinates(paint, normal)});
    }
    return vertices;
}

BoxBounds boundsOf(std::span<const SourceVertex> vertices) {
    BoxBounds box{};
    for (float Vec3::*axis : {&Vec3::x, &Vec3::y, &Vec3::z}) {
        // Measures one axis at a time. An empty range has no minimum, so a part needs at least one
        // facet.
        const auto [low, high] =
            std::ranges::minmax(vertices, {}, [&](const SourceVertex& v) { return v.position.*axis; });
        box.min.*axis = low.position.*axis;
        box.max.*axis = high.position.*axis;
    }
    box.centre = mix(box.min, box.max, 0.5f);
    return box;
}

void writeMesh(ByteWriter& file, const std::string& name, int32_t partIndex, const Sculpture& part,
               const Rig& rig) {
    constexpr int32_t materialValue = 0, meshValue = 0;
    constexpr size_t flagBytes = 4;
    const std::vector<SourceVertex> vertices = verticesOf(part);
    const auto boneCount = int32_t(rig.size());
    const auto vertexCount = uint32_t(vertices.size());

    file.writeText(name, shortNameSize).writeText(paletteFileName, shortNameSize);
    file.write(materialValue).write(meshValue).write(partIndex).write(D3DCOLOR{0xffffffff}).zeros(flagBytes);
    // The bone count is written twice, as there is one weight record for each bone. Facets are
    // triangles with vertices of their own: 20 facets give 60 vertices and 60 indices.
    file.write(boneCount).write(vertexCount).write(vertexCount / 3).write(boneCount);
    // Moves a vertex from model space to the bone's own space. The rest matrices add up to the
    // same pivot along the chain of parents, so an unposed model looks just as it was drawn.
    for (const RigBone& bone : rig)
        file.write(translationMatrix(-bone.pivot)).write(Matrix{});
    // Vertices name their bone by the number of its record, so the records must keep the rig's
    // order.
    for (int32_t bone = 0; bone < boneCount; ++bone)
        file.write(WeightRecord{1, {1}, {bone}});
    for (const SourceVertex& vertex : vertices)
        file.write(vertex);
    for (uint32_t corner = 0; corner < vertexCount; ++corner)
        file.write(corner);
    file.write(boundsOf(vertices));
}

}  // namespace

Bytes modelListFile(const Names& characters, const Names& items, const Names& animatedItems) {
    ByteWriter file;
    for (const auto& [tag, names] :
         {std::pair{"ChrList", characters}, {"ItemList", items}, {"KstList", animatedItems}}) {
        writeNames(file.writeText(tag, shortNameSize), names, shortNameSize);
        // An empty list still takes up one blank name: tag, count 0, then a field of zeros.
        if (names.empty())
            file.zeros(shortNameSize);
    }
    return file.take();
}

Bytes characterFile(const ModelDescription& model) {
    ByteWriter file;
    file.write(model.id).writeText(model.name, longNameSize);
    file.writeText(model.nodeFile, longNameSize).writeText(model.meshFile, longNameSize);
    writeNames(file, model.animationFiles, longNameSize);
    return file.take();
}

Bytes itemFile(const ModelDescription& model) {
    ByteWriter file;
    file.write(model.id).zeros(itemValuesSize);
    return file.writeText(model.name, longNameSize).writeText(model.meshFile, longNameSize).take();
}

Bytes animatedItemFile(const ModelDescription& model) {
    ByteWriter file;
    file.write(model.id).writeText(model.name, longNameSize).writeText(model.nodeFile, longNameSize);
    file.zeros(itemValuesSize).writeText(model.meshFile, longNameSize);
    writeNames(file, model.animationFiles, longNameSize);
    return file.take();
}

Bytes nodeFile(const Rig& rig) {
    constexpr int32_t skeletonValue = 0;
    const auto boneCount = int32_t(rig.size());
    ByteWriter file;
    file.writeText(rig.front().name, longNameSize).write(skeletonValue).write(boneCount);
    // The hierarchy comes first for all bones, then the rest matrices in a second run; the two
    // cannot be merged into one loop.
    for (int32_t bone = 0; bone < boneCount; ++bone)
        file.write(bone).writeText(rig[bone].name, boneNameFieldSize).write(rig[bone].parent);
    for (int32_t bone = 0; bone < boneCount; ++bone)
        file.write(bone).write(restMatrix(rig, bone));
    return file.zeros(rig.size() * sizeof(Bone::vectors)).take();
}

Bytes meshFile(const std::string& name, std::span<const Sculpture> parts, const Rig& rig) {
    constexpr int32_t setValue = 0;
    ByteWriter file;
    file.write(int32_t(parts.size())).write(setValue).writeText(name, shortNameSize);
    for (int32_t i = 0; i < std::ssize(parts); ++i)
        writeMesh(file, format("%s %d", name.c_str(), i), i, parts[i], rig);
    return file.take();
}

Bytes animationFile(const Clip& clip, const Rig& rig) {
    // A held animation with repeats starts at its end, which uses up the one repeat.
    const int32_t repeats = clip.playback == Playback::Once ? 1 : 0;
    ByteWriter file;
    file.writeText(clip.name, shortNameSize).write(clip.slot).write(repeats);
    file.write(clip.playback == Playback::Loop ? PlayMode::interruptible : PlayMode::held);
    // Frame 0 and the last frame are both stored, so a clip with last frame 60 has 61 frames.
    file.write(clip.lastFrame + 1).write(int32_t(rig.size()));
    for (int32_t frame = 0; frame <= clip.lastFrame; ++frame) {
        // Clips set just the joints they move, so each frame starts from identity and inherits
        // nothing from the one before.
        Pose pose(rig.size(), Matrix::identity());
        // Frame 30 of 60 has phase pi, and the last frame has 2 pi, where a loop is back at its
        // start. The last frame must be above 0, as it is the divisor.
        clip.pose(pose, 2 * pi * float(frame) / float(clip.lastFrame));
        for (size_t bone = 0; bone < rig.size(); ++bone)
            file.write(BoneKey{pose[bone] * restMatrix(rig, bone)});
    }
    return file.take();
}

}  // namespace vantorel::sample
