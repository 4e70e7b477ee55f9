#include "client/engine/characters/model_entries.h"

#include "client/engine/animation/member_rows.h"
#include "client/engine/models/model_drawing.h"

#include <algorithm>
#include <cstring>

namespace vantorel {
namespace {

constexpr int32_t firstKartId = 1001;
constexpr int32_t highestItemId = 9000;

/// Character 3 has hats, glasses and backpacks of its own; every character has its own suits.
constexpr int32_t characterWithOwnItems = 3, ownItemOffset = 400;
constexpr int32_t suitOffsetPerCharacter = 100;

struct KartExtra {
    int32_t kart, extra;
};

/// The items that come with a kart, in the order in which they are put on.
constexpr KartExtra kartExtras[] = {
    {1005, 6001}, {1009, 6002}, {1011, 6004}, {1011, 6003}, {1012, 6005}, {1012, 6003},
    {1014, 6006}, {1015, 6007}, {1016, 6008}, {1017, 6009}, {1018, 6009}, {1019, 6009},
    {1020, 6009}, {1023, 6010}, {1024, 6011}, {1025, 6012},
};

/// The places of an outfit, in the order in which they are put on.
constexpr int dressingOrder[] = {7, 8, 4, gogglesSlot, 3, suitSlot, kartSlot, scarfSlot};

bool isEntry(int32_t entry) {
    return entry >= 0 && entry < modelEntryCount;
}

Model* modelOf(CharacterModels& models, int32_t entry) {
    return isEntry(entry) ? models.entries[entry].get() : nullptr;
}

/// The id of the model that shows an item on a character.
int32_t modelIdFor(int32_t itemId, int32_t characterId) {
    if (characterId == characterWithOwnItems && itemId >= 2001 && itemId <= 4999)
        itemId += ownItemOffset;
    return itemId >= 5001 && itemId <= 5999 ? itemId + suitOffsetPerCharacter * characterId : itemId;
}

NpcModel* findWearable(const CharacterModels& models, int32_t modelId) {
    for (const ItemRecord* record : models.wearableRecords)
        if (record->itemId == modelId)
            return record->model;
    return nullptr;
}

/// An item skinned to more bones than its wearer has would be drawn with bone matrices read past the
/// wearer's own, so it is not put on.
bool hasBonesFor(const Model& wearer, const NpcModel& item) {
    return item.animated || std::ranges::all_of(item.shape.parts(), [&](const CMesh* part) {
               return bonesNeeded(*part) <= wearer.shape.boneCount;
           });
}

/// A block of the client's operator new, cleared: the constructors and copies leave fields alone (a copy that
/// plays the spare states keeps the animation state that it was given), which the release would otherwise
/// free as whatever the heap held.
void* clearedClientBlock(uint32_t size) {
    return std::memset(clientNew(size), 0, size);
}

/// Each wearer of an animated item gets a copy; other items are shared.
NpcModel* instanceFor(const Model& wearer, NpcModel& item) {
    if (item.animated) {
        auto* copy = new (clearedClientBlock(sizeof(NpcModel))) NpcModel;
        npc_model_slot::copyModel(item, *copy);
        return copy;
    }
    item.animation = wearer.animation;
    item.ready = true;
    return &item;
}

void takeOff(CharacterModels& models, Ptr32<NpcModel>& slot) {
    if (slot && slot->animated)
        models.discardedParts.push_back(slot);
    slot = nullptr;
}

bool isWorn(const CharacterModels& models, const NpcModel* part) {
    return std::ranges::any_of(models.entries, [&](const Model* entry) {
        return entry && std::ranges::find(entry->worn, part) != std::end(entry->worn);
    });
}

/// The list also holds shared items, copies that a slot still holds (the kart's extra, when the second
/// extra is put on) and copies listed twice: only a copy that nothing wears is freed, and once.
void freeDiscardedParts(CharacterModels& models) {
    const auto& discarded = models.discardedParts;
    for (auto at = discarded.begin(); at != discarded.end(); ++at) {
        NpcModel* copy = *at;
        if (std::find(discarded.begin(), at, *at) != at || !copy->animated || isWorn(models, copy))
            continue;
        releaseSkin(*copy);
        std::destroy_at(copy);
        clientDelete(copy);
    }
    models.discardedParts.clear();
}

/// Shared items remember the bones and the animation of their last wearer.
void forgetWearer(CharacterModels& models, const Model& wearer) {
    for (NpcModel& item : std::span(models.items.get(), models.itemCount)) {
        if (item.animation == wearer.animation)
            item.animation = nullptr;
        if (item.boneMatrices == wearer.animation->boneMatrices)
            item.boneMatrices = nullptr;
    }
}

void entryApply2d8AndUpdate(CharacterModels& models, int32_t entry) {
    entryApply2d8(models, entry);
    if (Model* model = modelOf(models, entry))
        drawCar(*model);
}

Matrix entryBoneMatrix(CharacterModels& models, int32_t entry, const char* boneName) {
    const Model* model = modelOf(models, entry);
    return model ? client::boneMatrixByName(*model, boneName) : Matrix::identity();
}

}  // namespace

Model* makeModel(CharacterModels& models, int32_t characterId) {
    for (const Model* character : models.loadedCharacters) {
        if (character->shape.characterId != characterId)
            continue;
        auto* model = new (clearedClientBlock(sizeof(Model))) Model;
        model_slot::copyTo(*character, *model);
        if (model->shape.meshMode == MeshMode::shader)
            eachVirtual20(*model, models.skinEffect, models.skinDeclaration);
        return model;
    }
    return nullptr;
}

void makeEntry(CharacterModels& models, int32_t entry, int32_t characterId) {
    if (!isEntry(entry) || models.entries[entry])
        return;
    Model* model = makeModel(models, characterId >= 0 && characterId < maxCharacters ? characterId : 0);
    if (!model)
        return;
    models.entries[entry] = model;
    linkParts(*model);
    setCarPart(models, entry, firstKartId);
}

/// Its worn copies go with it, and the shared items forget it, so that nothing is left pointing at what
/// was freed.
void releaseEntry(CharacterModels& models, int32_t entry) {
    Model* model = modelOf(models, entry);
    if (!model)
        return;
    for (Ptr32<NpcModel>& slot : model->worn)
        takeOff(models, slot);
    freeDiscardedParts(models);
    forgetWearer(models, *model);
    model_slot::releaseBones(*model);
    std::destroy_at(model);
    clientDelete(model);
    models.entries[entry] = nullptr;
}

void setCarPart(CharacterModels& models, int32_t entry, int32_t itemId) {
    Model* wearer = modelOf(models, entry);
    if (!wearer || itemId < 0 || itemId > highestItemId)
        return;
    const WornSlot kind = slotOfItem(itemId);
    const NpcModel* current = wearer->worn[kind];
    if ((kind == wornHat && wearer->worn[wornSuit]) || (current && current->itemId == itemId))
        return;
    const int32_t modelId = modelIdFor(itemId, wearer->shape.characterId);
    NpcModel* item = findWearable(models, modelId);
    if (!item || !hasBonesFor(*wearer, *item))
        return;
    NpcModel* part = instanceFor(*wearer, *item);

    // A suit hides the hat and the body parts that it covers; a kart leaves its extra behind.
    const WornSlot slot = modelId == secondKartExtraId ? wornSecondKartExtra : kind;
    if (slot == wornSuit) {
        wearer->worn[wornHat] = nullptr;
        for (BodyPart covered : {hairPart, torsoPart, legsPart})
            wearer->body[covered] = nullptr;
    } else if (slot == wornKart && wearer->worn[wornKartExtra]) {
        models.discardedParts.push_back(wearer->worn[wornKartExtra]);
        wearer->worn[wornKartExtra] = nullptr;
    }
    if (current && current->animated)
        models.discardedParts.push_back(wearer->worn[kind]);
    // The second extra's slot is not its kind's: the copy that it replaces is listed too, where it would be
    // lost.
    if (slot != kind && wearer->worn[slot] && wearer->worn[slot]->animated)
        models.discardedParts.push_back(wearer->worn[slot]);
    wearer->worn[slot] = part;
    for (const auto [kart, extra] : kartExtras)
        if (kart == modelId)
            setCarPart(models, entry, extra);
}

void updateAvatars(RacerSlots& racers) {
    CharacterModels& models = *theCharacterModels;
    for (int32_t slot = 0; slot < modelEntryCount; ++slot) {
        RacerRecord& racer = racers.records[slot];
        if (!racer.inUse || std::ranges::equal(racer.outfit.codes, racer.shownOutfit.codes))
            continue;
        releaseEntry(models, slot);
        makeEntry(models, slot, racer.outfit.codes[characterSlot]);
        for (int place : dressingOrder)
            setCarPart(models, slot, racer.outfit.codes[place]);
        racer.shownOutfit = racer.outfit;
    }
}

void setMatrix(CharacterModels& models, int32_t entry, const Matrix& world) {
    if (Model* model = modelOf(models, entry))
        model->transform.world = world;
}

void setEntryFlag(CharacterModels& models, int32_t entry, bool tinted) {
    if (Model* model = modelOf(models, entry))
        model->tintedRed = tinted;
}

void setModelAnimation(CharacterModels& models, int32_t entry, int32_t animation) {
    if (Model* model = modelOf(models, entry))
        setAnimation(*model->animation, animation, 0, longFade);
}

void chooseModelAnimation(CharacterModels& models, int32_t entry, CarKeys keys) {
    if (Model* model = modelOf(models, entry))
        chooseAnimation(*model, keys);
}

void entryApply2d8(CharacterModels& models, int32_t entry) {
    if (Model* model = modelOf(models, entry))
        model_slot::advance(*model, models.frameSeconds);
}

void entryVirtual8(CharacterModels& models, int32_t entry) {
    if (Model* model = modelOf(models, entry))
        model_slot::draw(*model);
}

Matrix entryMatrix(CharacterModels& models, int32_t entry, int32_t attachment) {
    const Model* model = modelOf(models, entry);
    return model ? client::attachmentBoneMatrix(*model, attachment) : Matrix::identity();
}

void addModelEntryRows(Rows& rows) {
    addRows(rows, {
                      row(0x5a9eb0, memberPrologue, entryApply2d8AndUpdate, "entry_apply_2d8_and_update"),
                      row(0x5a9ef0, "55 8b ec 83 ec 44", entryBoneMatrix, "entry_matrix"),
                  });
}

}  // namespace vantorel
