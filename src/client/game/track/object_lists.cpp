#include "client/game/track/object_lists.h"

#include "client/engine/ui/scrambled_text.h"
#include "client/game/track/object_pools.h"
#include "client/game/track/pads.h"
#include "client/host/game_folder.h"
#include "client/host/log.h"
#include "client/runtime/trace.h"
#include "client/state/app.h"

#include <array>
#include <cstdlib>

namespace vantorel {
namespace {

struct ListKind {
    const char* fileName;
    const char* doneTrace;
    bool endsAtShortLine;  ///< A line of fewer than two characters, line end included.
    /// Every line gives two triples of numbers; those that are missing are 0.
    void (*add)(Vec3 first, Vec3 second);
};

constexpr ListKind listKinds[] = {
    {"GoldData", "동전설치 완료\n", true, [](Vec3 point, Vec3 up) { addCoin(*theCoins, point, up); }},
    {"BoosterItem", "부스터 아이템 설치 완료\n", true,
     [](Vec3 point, Vec3 up) { addBoosterItem(*theBoosterItems, point, up); }},
    {"SpeedPad", "스피드 패드설치 완료\n", false, [](Vec3 point, Vec3) { addSpeedPad(*theBooster, point); }},
    {"JumpData", "점프대 설치 완료\n", false,
     [](Vec3 point, Vec3 values) { addJumpPad(*theJumpPads, point, values.x, values.y); }},
};

const ListKind& kindOf(TrackObjectList list) {
    return listKinds[static_cast<size_t>(list)];
}

/// Hands out the file as the client's fgets reads it in text mode, 254 characters at most at a time,
/// each piece revealed with its line end.
class ListReader {
public:
    explicit ListReader(ByteSpan file) : rest_(reinterpret_cast<const char*>(file.data()), file.size()) {}

    /// Empty at the end of the file.
    std::string next() {
        constexpr size_t longestPiece = 254;
        std::string piece;
        while (!rest_.empty() && piece.size() < longestPiece) {
            const bool crlf = rest_.starts_with("\r\n");
            const char next = crlf ? '\n' : rest_.front();
            rest_.remove_prefix(crlf ? 2 : 1);
            piece += next;
            if (next == '\n')
                break;
        }
        piece.resize(std::min(piece.size(), piece.find('\0')));
        return scramble(piece);
    }

private:
    std::string_view rest_;
};

/// Reads numbers as "%f %f %f %f %f %f" does: those after the first that does not parse stay 0.
std::array<float, 6> valuesOf(const std::string& line) {
    std::array<float, 6> values{};
    const char* at = line.c_str();
    for (float& value : values) {
        char* end = nullptr;
        value = std::strtof(at, &end);
        if (end == at) {
            value = 0;
            break;
        }
        at = end;
    }
    return values;
}

}  // namespace

std::string objectListPath(TrackObjectList list, int32_t mapIndex) {
    return format("./Media/Model/MCD/%s%d.xxx", kindOf(list).fileName, mapIndex);
}

bool readObjectList(TrackObjectList list) {
    const ListKind& kind = kindOf(list);
    const std::string path = objectListPath(list, app().mapIndex);
    const std::optional<Bytes> file = readGameFile(path);
    if (!file)
        return false;
    ListReader lines(*file);
    for (std::string line = lines.next(); kind.endsAtShortLine ? line.size() >= 2 : !line.empty();
         line = lines.next()) {
        if (line == "End") {
            traceConsole("%s", kind.doneTrace);
            break;
        }
        const std::array<float, 6> values = valuesOf(line);
        kind.add({values[0], values[1], values[2]}, {values[3], values[4], values[5]});
    }
    return true;
}

std::string objectListFile(std::span<const std::string> lines) {
    std::string file;
    for (const std::string& line : lines)
        file += scramble(line) + '\n';
    return file + scramble("End");
}

}  // namespace vantorel
