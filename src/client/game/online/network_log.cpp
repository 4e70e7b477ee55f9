#include "client/game/online/network_log.h"

#include "client/engine/render/timers.h"
#include "client/game/online/rows.h"
#include "client/game/shell/dates.h"
#include "client/game/shell/switches.h"
#include "client/host/win_types.h"
#include "client/runtime/c_runtime.h"
#include "client/runtime/support_rows.h"
#include "client/state/racers.h"
#include "os/text.h"

#include <algorithm>
#include <span>
#include <string>
#include <utility>

namespace vantorel {
namespace {

constexpr const char* logFolder = "VANTOREL_NETWORK_LOG";
constexpr const char* logSearch = "VANTOREL_NETWORK_LOG/*.log";
/// The client data holds it in code page 949.
constexpr KoreanText logNameFormat{0x6b7a5c, u"VANTOREL_NETWORK_LOG/%d맵_%d번자리_%d월%d일%d시%d분.log"};
constexpr ImageText lineFormat{
    0x6b7ad8,
    "%03d 0 %10.3f %10.3f %10.3f 1 %10.3f %10.3f %10.3f 2 %10.3f %10.3f %10.3f 3 %10.3f %10.3f %10.3f "
    "4 %10.3f %10.3f %10.3f 5 %10.3f %10.3f %10.3f 6 %10.3f %10.3f %10.3f 7 %10.3f %10.3f %10.3f\n"};
constexpr ImageText recordFormat{0x6b7ad0, "%s\n"};

constexpr Global<uint32_t> logStream{0x9e9358};
/// Empty while no log was opened.
constexpr Global<char[260]> logPath{0x9e9360};
constexpr Global<uint32_t> logOpenedAt{0x9e9464};
constexpr Global<uint32_t> logLineCount{0x9e9470};

constexpr Import<0x6b61ec, uint32_t()> getTickCount;
constexpr Import<0x6b6314, int32_t(const SYSTEMTIME* parts, double* date)> systemTimeToVariantTime;

constexpr size_t nameRoom = 1024;
/// A coordinate as large as a float can be prints 44 characters, so that eight racers' can make a line
/// longer than 1024 bytes: the line has room for the longest one the format can make.
constexpr size_t lineRoom = std::max<size_t>(1024, 11 + racerSlotCount * (2 + 3 * 45) + 2);

/// Where the system's file names are UTF-8, code page 949 bytes name no valid file: the name is recoded
/// into UTF-8 there. Elsewhere the system reads the bytes as the client wrote them.
void nameAsTheSystemReadsIt(std::span<char> name) {
    if (fileNameCodePage() == CodePage::utf8)
        setText(name, fromCodePage(CodePage::korean, name.data()));
}

crt::File* stream() {
    return toPtr<crt::File>(*logStream);
}

void makeLogFolder() {
    ClientFindRecord found;
    const int32_t search = crt::findfirst(logSearch, &found);
    if (search == -1)
        crt::mkdir(logFolder);
    else
        crt::findclose(static_cast<uint32_t>(search));
}

/// A stream still open is closed first: left open, the one that opening the log made would stay open for
/// as long as the game runs, one more for every race.
void openLogStream(const char* path) {
    if (crt::File* open = stream())
        crt::fclose(open);
    *logStream = arenaAddress(crt::fopen(path, "a"));
}

double coordinate(int32_t slot, int32_t axis) {
    const Vec3& at = racerAt(slot).position;
    return axis == 0 ? at.x : axis == 1 ? at.y : at.z;
}

/// The line counter, then x, y and z of each racer in slot order.
template <size_t... axis>
void formatLine(char* line, std::index_sequence<axis...>) {
    crt::sprintf(line, lineFormat.get(), static_cast<int32_t>(*logLineCount),
                 coordinate(static_cast<int32_t>(axis / 3), static_cast<int32_t>(axis % 3))...);
}

}  // namespace

OleDate& dateFromFileTime(OleDate& date, const int64_t& time) {
    SYSTEMTIME local;
    if (!client::timeAsSystemTime(time, local)) {
        date.invalid = 1;
        return date;
    }
    date.invalid = systemTimeToVariantTime(&local, &date.days) ? 0 : 1;
    return date;
}

void netLogOpen() {
    if (networkLogEnabled())
        return;
    const int64_t now = crt::time64(nullptr);
    OleDate date{};
    dateFromFileTime(date, now);
    const int32_t month = client::dateMonth(date);
    const int32_t day = client::dateDay(date);
    const int32_t hour = client::dateHour(date);
    const int32_t minute = client::dateMinute(date);
    makeLogFolder();
    char name[nameRoom] = {};
    crt::sprintf(name, logNameFormat.get(), app().mapIndex, app().localSlot, month, day, hour, minute);
    nameAsTheSystemReadsIt(name);
    std::fill(std::begin(*logPath), std::end(*logPath), '\0');
    crt::sprintf(*logPath, logNameFormat.get(), app().mapIndex, app().localSlot, month, day, hour, minute);
    nameAsTheSystemReadsIt(*logPath);
    openLogStream(name);
    *logOpenedAt = getTickCount();
    *logLineCount = 0;
}

/// Each frame opens the file by its name again, so it goes on after `closeLogFile`. The stream is closed
/// and forgotten after each line: a close of a stream already closed would free it twice. A frame counts
/// also when no file could be opened.
void netLogFrame() {
    char line[lineRoom] = {};
    makeLogFolder();
    openLogStream(*logPath);
    formatLine(line, std::make_index_sequence<racerSlotCount * 3>{});
    if (crt::File* open = stream()) {
        crt::fprintf(open, recordFormat.get(), line);
        crt::fclose(open);
        *logStream = 0;
    }
    ++*logLineCount;
}

/// The slot is 0 once a frame has closed the stream or when none could be opened: the client's fclose of
/// it would close a stream twice, or fault.
void closeLogFile() {
    if (networkLogEnabled())
        return;
    if (crt::File* open = stream())
        crt::fclose(open);
    *logStream = 0;
}

void describeNetworkLog(ImageBuilder& image) {
    image.text(logNameFormat);
    image.text(lineFormat);
    image.text(recordFormat);
}

namespace supportRows {

const Row netLogOpen4186e0Row =
    row(0x4186e0, "55 8b ec 81 ec b0 02 00 00", netLogOpen, "net_log_open_4186e0");
const Row netLogFrame418b40Row =
    row(0x418b40, "55 8b ec 81 ec 20 05 00 00", netLogFrame, "net_log_frame_418b40");
const Row closeLogFileRow = row(0x418dc0, "55 8b ec a1 58 93 9e 00", closeLogFile, "close_log_file");
const Row dateFromFileTimeRow = row(0x4189f0, "55 8b ec 83 ec 34", dateFromFileTime, "date_from_file_time");

}  // namespace supportRows

}  // namespace vantorel
