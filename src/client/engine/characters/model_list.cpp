#include "client/engine/characters/model_files.h"
#include "client/engine/characters/model_loaders.h"
#include "client/host/log.h"
#include "client/runtime/compiler_support.h"
#include "client/runtime/exceptions.h"

#include <algorithm>
#include <cstring>

namespace vantorel {
namespace {

using Paths = std::vector<std::string>;

inline constexpr Address constructModelAt = 0x5a3780, constructNpcModelAt = 0x5b5730,
                         constructItemRecordAt = 0x5a1ae0;

/// The client's array new: the count in the word before the elements, each built by the constructor at its
/// client address. The block is cleared first: the constructors leave fields alone, which the release
/// passes would otherwise free as whatever the heap held.
template <class T>
T* clientArrayNew(size_t count, Address constructor) {
    if (count > (UINT32_MAX - sizeof(uint32_t)) / sizeof(T))
        noMemory();
    const auto size = static_cast<uint32_t>(sizeof(uint32_t) + count * sizeof(T));
    auto* block = static_cast<uint8_t*>(std::memset(clientNew(size), 0, size));
    *reinterpret_cast<uint32_t*>(block) = static_cast<uint32_t>(count);
    T* items = reinterpret_cast<T*>(block + sizeof(uint32_t));
    client::constructEach(items, sizeof(T), static_cast<int32_t>(count), constructor);
    return items;
}

/// Nothing when the section is absent. An absent or empty section still takes up the room of one name.
std::optional<Paths> readSection(ByteReader& file, std::string_view tag, const char* listPath) {
    if (file.readText(shortNameSize) != tag) {
        file.skip(shortNameSize);
        return std::nullopt;
    }
    const auto count = file.read<int32_t>();
    if (!file.holds(count, shortNameSize)) {
        refuseModelFile(listPath);
        file.fail();
        return std::nullopt;
    }
    Paths paths(count, "Media/character/");
    for (std::string& path : paths)
        path += file.readText(shortNameSize);
    if (paths.empty())
        file.skip(shortNameSize);
    return paths;
}

/// How many of a section's models the store has room for.
int32_t fittingCount(const Paths& paths, int32_t room) {
    const auto count = static_cast<int32_t>(paths.size());
    for (int32_t i = room; i < count; ++i)
        refuseModelFile(paths[i].c_str(), "the store has no room for it");
    return std::min(count, room);
}

void fillRecord(ItemRecord& record, NpcModel& model) {
    record.model = &model;
    record.itemId = model.itemId;
    record.values[1] = model.values[1];
    record.values[0] = model.values[0];
}

void makeWearable(CharacterModels& models, NpcModel& model, ItemRecord& record) {
    models.wearables.push_back(&model);
    fillRecord(record, model);
    models.wearableRecords.push_back(&record);
}

/// Hangs an animated item on the wearer's bone of that name.
void attach(CharacterModels& models, NpcModel& model, ItemRecord& record, const char* bone, bool copyFlag) {
    model.boneName = bone;
    model.hangsOnBone = true;
    models.wearables.push_back(&model);
    fillRecord(record, model);
    if (copyFlag)
        record.usesSpareAnimations = model.usesSpareAnimations;
    models.wearableRecords.push_back(&record);
}

void loadCharacters(CharacterModels& models, const Paths& paths) {
    models.characterCount = fittingCount(paths, maxCharacters);
    for (int32_t i = 0; i < models.characterCount; ++i)
        if (loadCharacter(models, paths[i].c_str(), models.characters[i]))
            models.loadedCharacters.push_back(&models.characters[i]);
}

void loadItems(CharacterModels& models, const Paths& paths) {
    models.itemCount = static_cast<int32_t>(paths.size());
    models.items = clientArrayNew<NpcModel>(paths.size(), constructNpcModelAt);
    models.itemRecords = clientArrayNew<ItemRecord>(paths.size(), constructItemRecordAt);
    std::string ids;
    for (int32_t i = 0; i < models.itemCount; ++i) {
        if (loadItem(models, paths[i].c_str(), models.items[i]))
            makeWearable(models, models.items[i], models.itemRecords[i]);
        ids += format(" %d", models.items[i].itemId);
    }
    log("characters: %d item models:%s", models.itemCount, ids.c_str());
}

void loadAnimatedItems(CharacterModels& models, const Paths& paths) {
    models.animatedItemCount = fittingCount(paths, maxAnimatedItems);
    models.animatedItems = clientArrayNew<NpcModel>(models.animatedItemCount, constructNpcModelAt);
    models.animatedItemRecords = clientArrayNew<ItemRecord>(models.animatedItemCount, constructItemRecordAt);
    for (int32_t i = 0; i < models.animatedItemCount; ++i) {
        NpcModel& model = models.animatedItems[i];
        if (!loadAnimatedItem(models, paths[i].c_str(), model))
            continue;
        // An id below 4000 cannot be worn; 6000 hangs on the neck and then on the kart's Bone02.
        ItemRecord& record = models.animatedItemRecords[i];
        const int32_t id = model.itemId;
        if (id >= 4000 && id <= 6000)
            attach(models, model, record, "Bip01 Neck", false);
        if (id >= 6000 && id <= 6002)
            attach(models, model, record, "Bone02", true);
        if (id >= secondKartExtraId)
            attach(models, model, record, "Bone01", true);
    }
}

}  // namespace

void loadCharacterList(CharacterModels& models, const char* path) {
    models.characters = clientArrayNew<Model>(maxCharacters, constructModelAt);
    const std::optional<Bytes> bytes = readModelFile(path, {"LoadChrListFileError"});
    if (!bytes)
        return;
    ByteReader file(*bytes);
    if (const auto paths = readSection(file, "ChrList", path))
        loadCharacters(models, *paths);
    if (const auto paths = readSection(file, "ItemList", path))
        loadItems(models, *paths);
    if (const auto paths = readSection(file, "KstList", path))
        loadAnimatedItems(models, *paths);
}

}  // namespace vantorel
