#include "client/engine/animation/member_rows.h"
#include "client/engine/assets/asset_files.h"
#include "client/engine/characters/model_files.h"
#include "client/engine/characters/model_loaders.h"
#include "client/host/game_folder.h"
#include "client/host/log.h"
#include "client/runtime/c_runtime.h"
#include "client/runtime/compiler_support.h"
#include "client/runtime/exceptions.h"
#include "client/state/app.h"
#include "os/files.h"

#include <algorithm>
#include <cstring>

namespace vantorel {
namespace {

inline constexpr Address constructModelAt = 0x5a3780, constructNpcModelAt = 0x5b5730,
                         constructItemRecordAt = 0x5a1ae0;

/// The list as the client reads it: each field at its offset in the plaintext, through the client runtime's
/// fopen and fseek and the asset reader with the app's cipher. A read past the end writes nothing.
class ListFile {
public:
    explicit ListFile(const char* path) {
        const std::string file = gamePath(path);
        file_ = crt::fopen(file.c_str(), "rb");
        size_ = os::fileSize(file).value_or(0);
        if (!(app().cipher.decryption.flags & AesDecrypt))
            startAssetCipher();
    }
    ~ListFile() {
        if (file_ != nullptr)
            crt::fclose(file_);
    }
    ListFile(const ListFile&) = delete;
    ListFile& operator=(const ListFile&) = delete;

    bool opened() const { return file_ != nullptr; }
    /// Whether `count` names can follow the offset.
    bool holds(int64_t count, int32_t at) const {
        return count >= 0 &&
               static_cast<uint64_t>(count) * shortNameSize <= size_ - std::min<uint64_t>(at, size_);
    }

    void read(int32_t at, void* destination, uint32_t size) {
        crt::fseek(file_, at, seekFromStart);
        uint32_t count = 0;
        aesReadDecrypt(destination, size, file_, &app().cipher.decryption, count);
    }
    int32_t readCount(int32_t at) {
        int32_t count = 0;
        read(at, &count, sizeof count);
        return count;
    }
    /// A name field, up to its terminator or its end.
    std::string readName(int32_t at, char* buffer) {
        std::memset(buffer, 0, shortNameSize);
        read(at, buffer, shortNameSize);
        return {buffer, strnlen(buffer, shortNameSize)};
    }

private:
    static constexpr int32_t seekFromStart = 0;

    crt::File* file_ = nullptr;
    uint64_t size_ = 0;
};

/// Walks the list by the client's offset rule. The first tag lies at 0 and the offset then stands past it;
/// each later tag lies 30 bytes on, and the offset stands at it. A matching tag is followed by its count
/// (30 bytes past a later tag) and the names, the first right after the count and each further one 30 bytes
/// on.
class ListWalk {
public:
    ListWalk(ListFile& file, char* buffer, const char* path) : file_(file), buffer_(buffer), path_(path) {}

    bool section(std::string_view tag) {
        const bool first = !started_;
        started_ = true;
        if (!first)
            offset_ += nameSize;
        const bool matches = file_.readName(offset_, buffer_) == tag;
        if (first)
            offset_ = nameSize;
        count_ = 0;
        named_ = 0;
        if (!matches)
            return false;
        if (!first)
            offset_ += nameSize;
        count_ = file_.readCount(offset_);
        offset_ += static_cast<int32_t>(sizeof(int32_t));
        // The section's arrays are sized by the count: one that the file cannot hold is refused first.
        if (!file_.holds(count_, offset_)) {
            refuseModelFile(path_);
            count_ = 0;
            return false;
        }
        return true;
    }
    int32_t count() const { return count_; }
    /// The path of the section's next name.
    std::string next() {
        if (named_++ > 0)
            offset_ += nameSize;
        return "Media/character/" + file_.readName(offset_, buffer_);
    }

private:
    static constexpr auto nameSize = static_cast<int32_t>(shortNameSize);

    ListFile& file_;
    char* buffer_;
    const char* path_;
    int32_t offset_ = 0;
    int32_t count_ = 0;
    int32_t named_ = 0;
    bool started_ = false;
};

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
    copyTextTo<NpcModel, &NpcModel::boneName>(model, bone);
    model.hangsOnBone = true;
    models.wearables.push_back(&model);
    fillRecord(record, model);
    if (copyFlag)
        record.usesSpareAnimations = model.usesSpareAnimations;
    models.wearableRecords.push_back(&record);
}

void loadCharacters(CharacterModels& models, ListWalk& list) {
    models.characterCount = std::min(list.count(), maxCharacters);
    for (int32_t i = 0; i < list.count(); ++i) {
        const std::string path = list.next();
        if (i >= maxCharacters)
            refuseModelFile(path.c_str(), "the store has no room for it");
        else if (loadCharacter(models, path.c_str(), models.characters[i]))
            models.loadedCharacters.push_back(&models.characters[i]);
    }
}

void loadItems(CharacterModels& models, ListWalk& list) {
    models.itemCount = list.count();
    models.items = clientArrayNew<NpcModel>(static_cast<size_t>(list.count()), constructNpcModelAt);
    models.itemRecords = clientArrayNew<ItemRecord>(static_cast<size_t>(list.count()), constructItemRecordAt);
    std::string ids;
    for (int32_t i = 0; i < models.itemCount; ++i) {
        if (loadItem(models, list.next().c_str(), models.items[i]))
            makeWearable(models, models.items[i], models.itemRecords[i]);
        ids += format(" %d", models.items[i].itemId);
    }
    log("characters: %d item models:%s", models.itemCount, ids.c_str());
}

void loadAnimatedItems(CharacterModels& models, ListWalk& list) {
    models.animatedItemCount = std::min(list.count(), maxAnimatedItems);
    models.animatedItems = clientArrayNew<NpcModel>(models.animatedItemCount, constructNpcModelAt);
    models.animatedItemRecords = clientArrayNew<ItemRecord>(models.animatedItemCount, constructItemRecordAt);
    for (int32_t i = 0; i < list.count(); ++i) {
        const std::string path = list.next();
        if (i >= maxAnimatedItems) {
            refuseModelFile(path.c_str(), "the store has no room for it");
            continue;
        }
        NpcModel& model = models.animatedItems[i];
        if (!loadAnimatedItem(models, path.c_str(), model))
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
    ListFile file(path);
    if (!file.opened()) {
        sayModelFileMissing(path, {"LoadChrListFileError"});
        return;
    }
    auto* buffer = static_cast<char*>(clientNew(shortNameSize));
    ListWalk list(file, buffer, path);
    if (list.section("ChrList"))
        loadCharacters(models, list);
    if (list.section("ItemList"))
        loadItems(models, list);
    if (list.section("KstList"))
        loadAnimatedItems(models, list);
    clientDelete(buffer);
}

}  // namespace vantorel
