#include "client/engine/effects/particles.h"

#include "client/engine/assets/text_assets.h"
#include "client/engine/effects/bank_file.h"
#include "client/engine/effects/property_map.h"
#include "client/host/game_folder.h"
#include "client/runtime/memory.h"
#include "client/runtime/support.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <span>

namespace vantorel {
namespace {

/// The client's fgets takes up to 255 characters of a line of the bank list.
constexpr int32_t bankListRoom = 256;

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

void releaseInstances(Particles& particles) {
    while (!particles.instances.empty())
        releaseFirstModel(particles);
}

}  // namespace

ParticleState& constructParticleStates(ParticleState& storage) {
    return *std::construct_at(&storage);
}

void ParticleState::releaseFrames() {
    for (auto& texture : frames)
        safeRelease(texture);
    frames.tidy();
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
    stdStringValue list = "./Media/FXFile/FXFile.xxx";
    loadEffectBank(particles, list);
}

namespace {

void readBankList(Particles& particles, const char* listPath) {
    // A second load would leak the banks of the first, and leave their instances pointing into freed ones.
    releaseInstances(particles);
    deleteArrays(particles);
    particles.bankCount = 0;
    RevealedLines list(listPath);
    char line[256] = {}, name[256] = {};
    const char* header = list.opened() ? list.next(bankListRoom) : nullptr;
    if (!header)
        return;
    std::strncpy(line, header, sizeof line - 1);
    int32_t count = 0;
    formattedCall(crt::sscanf, line, "%s%d", name, &count);
    // A count that the rest of the list cannot hold would size the bank arrays.
    if (!list.holds(count))
        return;

    const auto size = static_cast<size_t>(count);
    particles.holders = gameNewArray<AnimationHolder>(size);
    particles.trees = gameNewArray<NodeTree>(size);
    particles.meshes = gameNewArray<LmxMesh>(size);
    particles.properties = gameNewArray<StringMap>(size);
    while (particles.bankCount < count) {
        const char* next = list.next(bankListRoom);
        if (!next)
            return;
        std::strncpy(line, next, sizeof line - 1);
        char rest[256];
        splitQuotedWords(line, name, rest);
        loadBank(particles, particles.bankCount++, name);
    }
}

}  // namespace

void loadEffectBank(Particles& particles, stdStringValue& listPath) {
    readBankList(particles, listPath.c_str());
    listPath.tidy();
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
    instance.bones = gameNewArray<Matrix>(instance.tree->count);
    instance.heldPose = gameNewArray<BoneKey>(instance.tree->count);
    instance.pose = gameNewArray<BoneKey>(instance.tree->count);
    instance.parts = gameNewArray<ParticleState>(instance.mesh->objects.count);
}

Particles::Instances::iterator releaseModel(Particles& particles, Particles::Instances::iterator instance) {
    // An instance whose part states could not be allocated has none to walk; they would be read through null.
    const size_t partCount = instance->parts ? static_cast<size_t>(instance->mesh->objects.count) : 0;
    for (ParticleState& part : std::span(instance->parts.get(), partCount))
        part.releaseFrames();
    gameDeleteArray(instance->bones);
    gameDeleteArray(instance->pose);
    gameDeleteArray(instance->heldPose);
    gameDeleteArray(instance->parts);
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
