#include "client/engine/effects/particles.h"

#include "client/engine/assets/text_assets.h"
#include "client/engine/effects/bank_file.h"
#include "client/engine/effects/property_map.h"
#include "client/host/game_folder.h"
#include "client/runtime/c_runtime.h"
#include "client/runtime/compiler_support.h"
#include "client/runtime/exceptions.h"
#include "client/runtime/memory.h"
#include "client/runtime/string_functions.h"
#include "client/runtime/support.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <span>
#include <string_view>

namespace vantorel {
namespace {

/// The client's fgets takes up to 255 characters of a line of the bank list.
constexpr int32_t bankListRoom = 256;

constexpr ClientFunction<0x417500, decltype(stringTidy)> tidyString;
constexpr ClientFunction<0x4728a0, decltype(stringAssignText)> assignText;
constexpr ClientFunction<0x5c70f0, bool(vectorValue<uint32_t>&, uint32_t)> reserveTextures;
constexpr ClientFunction<0x5c4d00, void(vectorValue<uint32_t>&)> tidyTextures;
constexpr ClientFunction<0x5c0670, void*(void*, uint32_t)> deletePartStates;

/// The bank arrays' element constructors: the holder's and the mesh's leave the element as it is.
constexpr Address constructHolderAt = 0x5ba4f0, constructTreeAt = 0x5c6fc0, constructMeshAt = 0x5bbf10,
                  constructMapAt = 0x5be210, constructPartStatesAt = 0x5c6fe0;

vectorValue<uint32_t>& textureWords(ParticleState& part) {
    return reinterpret_cast<vectorValue<uint32_t>&>(part.frames.layout());
}

/// The client's array new: the count in the word before the elements, each built by the constructor at its
/// client address. A count that 32 bits cannot size counts as running out.
template <class T>
T* clientArrayNew(int32_t count, Address constructor, bool cleared) {
    static_assert(arrayPrefix<T> == sizeof(uint32_t));
    if (static_cast<uint32_t>(count) > (UINT32_MAX - sizeof(uint32_t)) / sizeof(T))
        noMemory();
    const auto size = static_cast<uint32_t>(sizeof(uint32_t) + static_cast<uint32_t>(count) * sizeof(T));
    auto* block = static_cast<uint32_t*>(clientNewArray(size));
    if (cleared)
        std::memset(block, 0, size);
    block[0] = static_cast<uint32_t>(count);
    T* items = reinterpret_cast<T*>(block + 1);
    client::constructEach(items, sizeof(T), count, constructor);
    return items;
}

/// A bank array. The block is cleared first: the element constructors leave fields that the loaders do not
/// set when a bank's file is missing (the mesh's parts, the tree's nodes), and the element destructors would
/// free them as whatever the heap held.
template <class T>
T* bankArray(int32_t count, Address constructor) {
    return clientArrayNew<T>(count, constructor, true);
}

/// A pose or bone block of the client's operator new, cleared: a bank without frames never writes them, and
/// its parts would be placed by whatever the heap held.
template <class T>
T* clearedBlock(uint32_t count) {
    const uint32_t size = count * static_cast<uint32_t>(sizeof(T));
    return static_cast<T*>(std::memset(clientNew(size), 0, size));
}

/// Formats a bank file's path with the client's sprintf into its 256-byte buffer. A name that would not fit
/// gives no path: the client's sprintf would write past the buffer.
bool bankPath(char (&path)[256], const char* format, const char* name) {
    const int length = std::snprintf(nullptr, 0, format, name);
    if (length < 0 || length >= static_cast<int>(sizeof path))
        return false;
    crt::sprintf(path, format, name);
    return true;
}

void loadBank(Particles& particles, int32_t bank, const char* name) {
    char path[256];
    NodeTree& tree = particles.trees[bank];
    if (!bankPath(path, "./Media/FXFile/%s.lax", name))
        return;
    stdStringValue nodePath = path;
    loadNodes(tree, nodePath);
    bankPath(path, "./Media/FXFile/%s.lax", name);
    stdStringValue animationPath = path;
    animationHolder(particles.holders[bank], particles.device, tree, animationPath);
    bankPath(path, "./Media/FXFile/%s.lmx", name);
    stdStringValue meshPath = path;
    loadLmxMesh(particles.meshes[bank], particles.device, tree, meshPath);
    bankPath(path, "./Media/FXFile/%s.xxx", name);
    stdStringValue mapPath = path;
    loadStringMap(particles.properties[bank], mapPath);
}

}  // namespace

ParticleState& constructParticleStates(ParticleState& storage) {
    ParticleState& part = *std::construct_at(&storage);
    reserveTextures(textureWords(part), 0);
    tidyTextures(textureWords(part));
    return part;
}

void ParticleState::releaseFrames() {
    for (auto& texture : frames)
        safeRelease(texture);
    tidyTextures(textureWords(*this));
}

/// The instances are not released: their arrays are left to whoever ended the effects.
Particles::~Particles() {
    instances.clear();
    deleteArrays(*this);
}

Particles& construct5bd830(Particles& particles) {
    std::construct_at(&particles.instances);
    std::construct_at(&particles.untexturedPart);
    return particles;
}

void destroy5bd8b0(Particles& particles) {
    std::destroy_at(&particles);
}

void startParticles(Particles& particles, IDirect3DDevice9* device) {
    particles.clock = 0;
    particles.device = device;
    constexpr std::string_view listPath = "./Media/FXFile/FXFile.xxx";
    stdStringValue list;
    tidyString(list, false, 0);
    assignText(list, listPath.data(), static_cast<uint32_t>(listPath.size()));
    loadEffectBank(particles, list);
}

void loadEffectBank(Particles& particles, stdStringValue& listPath) {
    crt::File* list = crt::fopen(gamePath(listPath.c_str()).c_str(), "rt");
    char read[256] = {}, line[256] = {}, name[256] = {}, rest[256] = {};
    // At the end of the list the client's fgets leaves the buffer as it was, and its last line is read again.
    // A missing list reads as an empty one.
    const auto readLine = [&] {
        if (list)
            crt::fgets(read, bankListRoom, list);
        crt::strcpy(line, client::client_4f9f60(read, static_cast<int32_t>(crt::strlen(read))));
    };
    readLine();
    int32_t count = 0;
    formattedCall(crt::sscanf, line, "%s%d", name, &count);
    // A count that the list cannot hold is taken as none: it would size the bank arrays, and a negative one
    // would make them too short for it.
    if (count < 0 || (count > 0 && count > crt::filelength(crt::fileno(list))))
        count = 0;
    particles.bankCount = count;

    particles.holders = bankArray<AnimationHolder>(count, constructHolderAt);
    particles.trees = bankArray<NodeTree>(count, constructTreeAt);
    particles.meshes = bankArray<LmxMesh>(count, constructMeshAt);
    particles.properties = bankArray<StringMap>(count, constructMapAt);
    for (int32_t bank = 0; bank < count; ++bank) {
        readLine();
        splitQuotedWords(line, name, rest);
        loadBank(particles, bank, name);
    }
    if (list)
        crt::fclose(list);
    tidyString(listPath, true, 0);
}

void deleteArrays(Particles& particles) {
    gameDeleteArray(particles.properties);
    gameDeleteArray(particles.meshes);
    gameDeleteArray(particles.trees);
    gameDeleteArray(particles.holders);
}

void addParticleSystem(Particles& particles, int32_t bank, const Matrix& world, const bool& alive,
                       int32_t key) {
    const auto hasKey = [key](const EffectInstance& other) { return other.key == key; };
    if (key != 0 && std::ranges::any_of(particles.instances, hasKey))
        return;
    // A number past the list would point the instance beyond the banks' arrays.
    if (bank < 0 || bank >= particles.bankCount)
        return;

    EffectInstance& instance = particles.instances.emplace_back();
    instance.tree = &particles.trees[bank];
    instance.holder = &particles.holders[bank];
    instance.mesh = &particles.meshes[bank];
    instance.properties = &particles.properties[bank];
    instance.key = key;
    instance.alive = &alive;
    instance.world = &world;
    instance.timed = true;
    const uint32_t nodeCount = instance.tree->count;
    instance.bones = clearedBlock<Matrix>(nodeCount);
    instance.heldPose = clearedBlock<BoneKey>(nodeCount);
    instance.pose = clearedBlock<BoneKey>(nodeCount);
    instance.parts = clientArrayNew<ParticleState>(static_cast<int32_t>(instance.mesh->objects.count),
                                                   constructPartStatesAt, false);
}

Particles::Instances::iterator releaseModel(Particles& particles, Particles::Instances::iterator instance) {
    for (ParticleState& part : std::span(instance->parts.get(), instance->mesh->objects.count))
        part.releaseFrames();
    clientDelete(instance->bones.get());
    clientDelete(instance->pose.get());
    clientDelete(instance->heldPose.get());
    if (instance->parts)
        deletePartStates(instance->parts.get(), wholeArray | alsoFree);
    return particles.instances.erase(instance);
}

void client_5be250(const Particles&, EffectInstance& instance) {
    instance.track = 0;
}

void releaseFirstModel(Particles& particles) {
    if (!particles.instances.empty())
        releaseModel(particles, particles.instances.begin());
}

}  // namespace vantorel
