#include "client/engine/effects/property_map.h"

#include "client/engine/effects/bank_file.h"
#include "client/engine/effects/lmx_mesh.h"
#include "client/host/game_folder.h"
#include "client/platform/window/user32.h"
#include "client/runtime/c_runtime.h"
#include "client/runtime/support.h"

#include <cstdarg>
#include <span>

#include <algorithm>

namespace vantorel {
namespace {

constexpr size_t longestWord = 63;

std::string_view cutWord(std::string_view word) {
    return word.substr(0, longestWord);
}

void insertEntry(StringMap& map, const threeStrings& entry) {
    map.insert(format("%d %s %s", entry.frame, entry.part.c_str(), entry.property.c_str()), entry);
}

template <class Test>
void eraseEntries(StringMap& map, Test unwanted) {
    for (auto entry = map.begin(); entry != map.end();)
        entry = unwanted(entry->second) ? map.erase(entry) : std::next(entry);
}

/// Through the client runtime's bounded formatter: a line longer than the buffer is cut to it, where the
/// client's sprintf would write past it.
void formatLine(std::span<char, 128> line, const char* pattern, ...) {
    va_list values;
    va_start(values, pattern);
    crt::vsnprintf(line.data(), line.size() - 1, pattern, values);
    va_end(values);
    line.back() = '\0';
}

}  // namespace

void loadStringMap(StringMap& map, stdStringValue& path) {
    crt::File* file = crt::fopen(gamePath(path.view()).c_str(), "rt");
    if (file == nullptr) {
        sayAboutFile(fileMissing, path.c_str(), "CEFFECTCOM:LoadFileDataError");
        return path.tidy();
    }
    char line[256] = {};
    // A count past the file's lines stops at its end: the client would parse its last line again, up to
    // 2^31 times, which adds nothing (its key is there) but stalls the game.
    bool atEnd = false;
    const auto nextLine = [&] {
        atEnd = crt::fgets(line, 255, file) == nullptr;
        return client_4f9f60(line, static_cast<int32_t>(crt::strlen(line)));
    };
    int32_t count = 0;
    crt::sscanf(nextLine(), "%d", &count);
    int32_t frame = 0;
    for (int32_t i = 0; i < count; ++i) {
        const char* revealed = nextLine();
        if (atEnd)
            break;
        // The words are read into buffers as long as a line and then cut to the 63 characters of the
        // client's fields: a longer word read into those fields would write past them.
        char part[256] = {}, property[256] = {}, value[256] = {};
        crt::sscanf(revealed, "%d %s %s %s", &frame, part, property, value);
        insertEntry(map, {frame, cutWord(part), cutWord(property), cutWord(value)});
    }
    crt::fclose(file);
    path.tidy();
}

void saveStringMap(const StringMap& map, stdStringValue& path) {
    char line[128] = {};
    crt::File* file = crt::fopen(gamePath(path.view()).c_str(), "w+");
    if (file == nullptr) {
        sayAboutFile(fileNotSaved, path.c_str(), "SaveFileDataError");
        return path.tidy();
    }
    const auto writeLine = [&](const char* pattern, auto... values) {
        formatLine(line, pattern, values...);
        crt::fwrite(line, crt::strlen(line), 1, file);
    };
    writeLine("%d \n", static_cast<int32_t>(map.size()));
    for (const auto& [key, entry] : map)
        writeLine("%d %s %s %s \n", entry.frame, entry.part.c_str(), entry.property.c_str(),
                  entry.value.c_str());
    crt::fclose(file);
    path.tidy();
}

void replaceEntries(StringMap& map, std::string_view part, int32_t frame, std::string_view text) {
    eraseEntries(map, [&](const threeStrings& entry) { return entry.frame == frame && entry.part == part; });
    if (text.empty())
        return;
    // Every line is read, to the end of the text. Stopping at a line equal to the one before, as the end
    // of the text shows itself to a reader that yields its last line again, would drop the properties
    // that follow a repeated line.
    char line[256] = {};
    for (int32_t position = 0, last = -1; position != last;) {
        last = position;
        readLineFromFile(line, text, position);
        char property[256] = {}, value[256] = {};
        crt::sscanf(line, "%s %s", property, value);
        const threeStrings entry{frame, part, cutWord(property), cutWord(value)};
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
