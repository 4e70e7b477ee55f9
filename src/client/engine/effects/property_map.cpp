#include "client/engine/effects/property_map.h"

#include "client/engine/effects/bank_file.h"
#include "client/engine/effects/lmx_mesh.h"
#include "client/host/game_folder.h"
#include "client/platform/window/user32.h"

#include <algorithm>

namespace vantorel {
namespace {

std::string_view nextWord(WordReader& words) {
    constexpr size_t longestWord = 63;
    return words.word().substr(0, longestWord);
}

void insertEntry(StringMap& map, const threeStrings& entry) {
    map.insert(format("%d %s %s", entry.frame, entry.part.c_str(), entry.property.c_str()), entry);
}

template <class Test>
void eraseEntries(StringMap& map, Test unwanted) {
    for (auto entry = map.begin(); entry != map.end();)
        entry = unwanted(entry->second) ? map.erase(entry) : std::next(entry);
}

}  // namespace

void loadStringMap(StringMap& map, const char* path) {
    const std::optional<Bytes> bytes = readBankFile(path, "CEFFECTCOM:LoadFileDataError");
    if (!bytes)
        return;
    ScrambledReader file(*bytes);
    for (int32_t left = file.nextWords().integer(); left > 0; --left) {
        WordReader words = file.nextWords();
        if (!file.ok())
            return;
        insertEntry(map, {words.integer(), nextWord(words), nextWord(words), nextWord(words)});
    }
}

void saveStringMap(const StringMap& map, const char* path) {
    std::string text = format("%d \n", static_cast<int32_t>(map.size()));
    for (const auto& [key, entry] : map)
        text += format("%d %s %s %s \n", entry.frame, entry.part.c_str(), entry.property.c_str(),
                       entry.value.c_str());
    if (!writeGameFile(path, asBytes(text)))
        sayAboutFile(fileNotSaved, path, "SaveFileDataError");
}

void replaceEntries(StringMap& map, std::string_view part, int32_t frame, std::string_view text) {
    eraseEntries(map, [&](const threeStrings& entry) { return entry.frame == frame && entry.part == part; });
    // Every line is read, to the end of the text. Stopping at a line equal to the one before, as the end
    // of the text shows itself to a reader that yields its last line again, would drop the properties
    // that follow a repeated line.
    for (LineReader lines(text); const auto line = lines.next();) {
        WordReader words(*line);
        const threeStrings entry{frame, part, nextWord(words), nextWord(words)};
        if (!entry.value.empty())
            insertEntry(map, entry);
    }
}

void pruneEntries(StringMap& map, const LmxMesh& mesh) {
    eraseEntries(map, [&](const threeStrings& entry) {
        return std::ranges::none_of(
            mesh.objects, [&](const LmxObject& object) { return object.name == entry.part.view(); });
    });
}

}  // namespace vantorel
