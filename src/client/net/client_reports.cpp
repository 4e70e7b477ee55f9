/*
 * Packs facts about the client into extension messages for the game server: build and system, the
 * previous run's fault, and copies of chat lines. Strings go into a ByteWriter with their unit
 * size and length in front, and the payload is sent under its message id. For a fault,
 * gameConnectionKnown reads the old log and faultReport cuts the report out of it. After a
 * successful send a note is appended to that log, and faultReport answers nothing for a log that
 * holds the note.
 */
#include "client/net/client_reports.h"

#include "client/host/game_folder.h"
#include "client/host/log.h"
#include "client/net/net_client.h"
#include "client/runtime/cstring.h"
#include "client/runtime/string_functions.h"
#include "os/files.h"
#include "os/process.h"

#include <algorithm>
#include <utility>

namespace vantorel {
namespace {

constexpr uint16_t chatCopyId = 0xfcd7;
constexpr uint16_t clientDescriptionId = 0xfcd8;
constexpr uint16_t faultReportId = 0xfcd9;

constexpr std::string_view buildId = "1244-90ec7d8";
// Both written to the log and searched for in it, so a changed text would no longer match logs
// marked before.
constexpr const char* sentNote = "crash report sent to the game server";

using Lines = std::span<const std::string_view>;

/// A message string: the size of a unit, the length as a compact integer of width 4, the units.
template <class Char>
void writeText(ByteWriter& payload, std::basic_string_view<Char> text) {
    // The length counts units, not bytes: three char16_t are written as 2, 4, 3 and then six
    // bytes.
    payload.write<uint8_t>(sizeof(Char)).write<uint8_t>(4).write(static_cast<uint32_t>(text.size()));
    payload.append({reinterpret_cast<const uint8_t*>(text.data()), text.size() * sizeof(Char)});
}

bool sendWithBuild(uint16_t id, std::string_view text) {
    ByteWriter payload;
    payload.write<uint8_t>(0);
    writeText(payload, buildId);
    writeText(payload, text);
    return sendGameExtension(id, payload.bytes());
}

/// The server reads the form of a Windows description on every system; without a version, the name alone.
std::string systemDescription() {
    const os::SystemVersion system = os::systemVersion();
    if (system.major == 0)
        return "Windows";
    return format("Windows %u.%u.%u", system.major, system.minor, system.build);
}

bool says(std::string_view line, std::string_view start) {
    // The width of a stamp such as "0000-00-00 00:00:00 " with its closing space. Shorter lines
    // are refused first, which also keeps substr in range.
    constexpr size_t timeLength = 20;
    return line.size() > timeLength && line.substr(timeLength).starts_with(start);
}

bool isDetail(std::string_view line) {
    return says(line, "  ");
}

std::string join(Lines lines) {
    std::string text;
    for (const std::string_view line : lines)
        text.append(line).push_back('\n');
    return text;
}

}  // namespace

std::string faultReport(std::string_view logText) {
    constexpr size_t longestReport = 32768, longestContent = 32736;
    constexpr ptrdiff_t contextLines = 80, mostLinesAfter = 10;

    // Lines are read through a buffer of 2048 bytes: a longer one comes in pieces, each taken as a line.
    constexpr size_t longestPiece = 2047;
    std::vector<std::string_view> lines;
    for (size_t at = 0; at < logText.size();) {
        const size_t lineEnd = logText.find('\n', at);
        // The line feed is counted in, so even an empty line moves `at` forward. A line of 5000
        // characters gives pieces of 2047, 2047 and 906.
        const size_t length =
            std::min(lineEnd == logText.npos ? logText.size() - at : lineEnd - at + 1, longestPiece);
        std::string_view line = logText.substr(at, length);
        at += length;
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
            line.remove_suffix(1);
        lines.push_back(line);
    }
    const auto found =
        std::find_if(lines.rbegin(), lines.rend(), [](auto line) { return says(line, "fault "); });
    if (found == lines.rend() || std::ranges::any_of(lines, [](auto line) { return says(line, sentNote); }))
        return {};

    // base() of a reverse iterator points one past the element found, hence the step back.
    const auto fault = found.base() - 1;
    const auto blockEnd = std::find_if_not(fault + 1, lines.end(), isDetail);
    // Lines after the fault's indented block show that the run went on: ten are still accepted,
    // eleven yield no report.
    if (std::count_if(blockEnd, lines.end(), [](auto line) { return !isDetail(line); }) > mostLinesAfter)
        return {};

    const std::string block = join(Lines(fault, blockEnd));
    // The minimum keeps the start inside the log: a fault with five lines before it takes those
    // five, not 80.
    std::string context = join(Lines(fault - std::min(fault - lines.begin(), contextLines), fault));
    // Cuts from the front, so the lines nearest the fault survive. If the block alone is too long,
    // erase stops at the end of the context and leaves it empty.
    if (block.size() + context.size() > longestContent)
        context.erase(0, block.size() + context.size() - longestContent);
    return (block + "\n--- the log before the fault ---\n" + context).substr(0, longestReport);
}

void gameConnectionKnown() {
    sendWithBuild(clientDescriptionId, systemDescription());

    static bool attempted = false;
    // Set before the work starts, so a log that cannot be read or sent is not tried again in this
    // run, while the description above goes out on every call.
    if (std::exchange(attempted, true))
        return;
    const std::string oldLog = gameDir() + oldLogFileName;
    const auto bytes = os::readFile(oldLog);
    const std::string report = bytes ? faultReport(asText(*bytes)) : std::string();
    // A failed send returns before the note is written, so the log stays unmarked.
    if (report.empty() || !sendWithBuild(faultReportId, report))
        return;
    // The zero stamp has the length that says() skips; without it the note would not be
    // recognized.
    os::appendFile(oldLog, asBytes(os::textMode(format("0000-00-00 00:00:00 %s\n", sentNote))));
    log("crash report: the previous run's fault sent to the game server (%zu bytes)", report.size());
}

void sendChatCopy(ChatKind kind, std::string_view text) {
    if (text.empty())
        return;
    constexpr size_t longestCopy = 400;
    cstring wide = wideString(text);
    const char16_t* units = wide.c_str();
    size_t count = 0;
    while (count < longestCopy && units[count] != 0)
        ++count;
    ByteWriter payload;
    payload.write(kind);
    writeText(payload, std::u16string_view(units, count));
    // `units` points into this string, so it may be released only after writeText has read it.
    cstringRelease(wide);
    sendGameExtension(chatCopyId, payload.bytes());
}

}  // namespace vantorel
