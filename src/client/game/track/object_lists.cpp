#include "client/game/track/object_lists.h"

#include "client/engine/ui/scrambled_text.h"
#include "client/game/track/object_pools.h"
#include "client/game/track/pads.h"
#include "client/host/game_folder.h"
#include "client/host/log.h"
#include "client/runtime/trace.h"
#include "client/state/app.h"

namespace vantorel {
namespace {

struct ListKind {
    const char* fileName;
    const char* doneTrace;
    bool endsAtEmptyLine;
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

}  // namespace

std::string objectListPath(TrackObjectList list, int32_t mapIndex) {
    return format("./Media/Model/MCD/%s%d.xxx", kindOf(list).fileName, mapIndex);
}

bool readObjectList(TrackObjectList list) {
    const ListKind& kind = kindOf(list);
    const std::string path = objectListPath(list, app().mapIndex);
    const std::optional<Bytes> file = readGameFile(path);
    if (!file) {
        log("race: %s is missing", path.c_str());
        return false;
    }
    for (ScrambledReader lines(*file); !lines.atEnd();) {
        const std::string_view line = lines.next();
        if (line == "End") {
            traceConsole("%s", kind.doneTrace);
            break;
        }
        if (line.empty() && kind.endsAtEmptyLine)
            break;
        WordReader numbers(line);
        const Vec3 first{numbers.real(), numbers.real(), numbers.real()};
        kind.add(first, {numbers.real(), numbers.real(), numbers.real()});
    }
    return true;
}

}  // namespace vantorel
