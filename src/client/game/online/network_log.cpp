#include "client/game/online/network_log.h"

#include "client/game/online/rows.h"
#include "client/game/shell/switches.h"
#include "client/host/game_folder.h"
#include "client/host/system.h"
#include "client/state/racers.h"
#include "os/clock.h"
#include "os/files.h"

#include <memory>

namespace vantorel {
namespace {

constexpr const char* logFolder = "VANTOREL_NETWORK_LOG";

/// Empty while no log is open.
constexpr Global<FixedText<260>> logPath{0x9e9360};
constexpr Global<uint32_t> logOpenedAt{0x9e9464};
constexpr Global<uint32_t> logLineCount{0x9e9470};

#pragma pack(push, 4)
struct OleDate {
    double days;  ///< Since 30 December 1899, in local time.
    int32_t invalid;
};
#pragma pack(pop)
CLIENT_SIZE(OleDate, 12);

OleDate& dateFromFileTime(OleDate& date, const int64_t& unixSeconds) {
    constexpr double daysBefore1970 = 25569;
    constexpr double secondsPerDay = 86400;
    constexpr int64_t endOfYear3000 = 32535215999;
    date.invalid = unixSeconds < 0 || unixSeconds > endOfYear3000;
    if (!date.invalid)
        date.days =
            daysBefore1970 + static_cast<double>(unixSeconds + os::localOffsetSeconds()) / secondsPerDay;
    return date;
}

/// The stream that the last open or frame left open; its 32-bit value is in the client's slot.
std::unique_ptr<os::AppendingFile> heldStream;
constexpr Global<uint32_t> logStream{0x9e9358};

void closeHeldStream() {
    heldStream.reset();
    *logStream = 0;
}

void openStream(std::string_view path) {
    closeHeldStream();
    if (path.empty())
        return;
    heldStream = std::make_unique<os::AppendingFile>(gamePath(path));
    if (heldStream->isOpen())
        *logStream = arenaAddress(heldStream.get());
}

}  // namespace

void netLogOpen() {
    if (networkLogEnabled())
        return;
    const os::CalendarTime now = os::localTime();
    os::createFolders(gamePath(logFolder));
    // The name is UTF-8, as every path of the program is: in code page 949 bytes it would come out garbled
    // wherever the system's code page is another, and as no valid name at all where names are UTF-8.
    logPath->format("%s/%d맵_%d번자리_%d월%d일%d시%d분.log", logFolder, app().mapIndex, app().localSlot,
                    now.month, now.day, now.hour, now.minute);
    openStream(logPath->view());
    *logOpenedAt = GetTickCount();
    *logLineCount = 0;
}

/// Each frame opens the file by its name again, so it goes on after `closeLogFile`; a frame counts also
/// when no file could be opened.
void netLogFrame() {
    os::createFolders(gamePath(logFolder));
    openStream(logPath->view());
    std::string line = format("%03u", *logLineCount);
    for (int32_t slot = 0; slot < racerSlotCount; ++slot) {
        const Vec3 at = racerAt(slot).position;
        line += format(" %d %10.3f %10.3f %10.3f", slot, at.x, at.y, at.z);
    }
    if (*logStream)
        heldStream->append(asBytes(line + "\n\n"));
    closeHeldStream();
    ++*logLineCount;
}

void closeLogFile() {
    if (!networkLogEnabled())
        closeHeldStream();
}

void addNetworkLog(Rows& rows) {
    addRows(rows, {
                      row(0x4186e0, "55 8b ec 81 ec b0 02 00 00", netLogOpen, "net_log_open_4186e0"),
                      row(0x418b40, "55 8b ec 81 ec 20 05 00 00", netLogFrame, "net_log_frame_418b40"),
                      row(0x418dc0, "55 8b ec a1 58 93 9e 00", closeLogFile, "close_log_file"),
                      row(0x4189f0, "55 8b ec 83 ec 34", dateFromFileTime, "date_from_file_time"),
                  });
}

}  // namespace vantorel
