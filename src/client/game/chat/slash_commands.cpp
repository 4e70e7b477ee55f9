/*
 * Decides what a typed line does. Text that begins with '/' is split into words and looked up in
 * the player table, then in the developer table, and the handler found gets a CommandLine with the
 * pieces. Other text is prefixed with the account and sent to the room's peers or, outside a room,
 * to the lobby through the server. Handlers mostly pass their arguments on to request functions or
 * print a state to the chat.
 */
#include "client/game/chat/slash_commands.h"

#include "client/game/chat/chat_lines.h"
#include "client/game/chat/command_table.h"
#include "client/game/online/clan_requests.h"
#include "client/game/online/connection.h"
#include "client/game/online/item_requests.h"
#include "client/game/online/messenger_requests.h"
#include "client/game/online/room_requests.h"
#include "client/host/calls.h"
#include "client/net/client_reports.h"
#include "client/net/rmi/game_server.h"
#include "client/net/rmi/peers.h"
#include "client/runtime/c_runtime.h"
#include "client/runtime/trace.h"
#include "client/state/app.h"

#include <algorithm>
#include <array>
#include <string>

namespace vantorel {
namespace {

using Line = const CommandLine&;

// Limits the free text of a command, meaning rest and afterFirst; the single words are not cut.
constexpr size_t longestArgument = 127;

void whisperCommand(Line line) {
    whisper(line.client, line.first, line.afterFirst);
}

void changeComment(Line line) {
    // The request is built from the stored text, so what the client keeps and what it sends agree.
    app().playerName = line.rest;
    sendChangeComment(line.client, app().playerName);
}

void showClan(Line line) {
    const CMessengerClient& messenger = line.client.messenger;
    addChatLine(messenger.hasClan == ClanStanding::None
                    ? "Empty of Clan"
                    : format("Clan Name : %s", narrowString(messenger.clan.name).c_str()));
}

void showRecommendations(Line line) {
    addChatLine(format("나의 추천받은수 '%d'",
                       static_cast<int32_t>(line.client.game.logon.recommendationsReceived())));
}

void showFriendCount(Line line) {
    addChatLine(format("Number Of Friend : %d", static_cast<int32_t>(line.client.messenger.friends.size())));
}

// Words are compared exactly, which is why /w and /c are listed in both cases. This table is
// searched first, so an entry here wins over a developer command of the same name.
constexpr SlashCommand playerCommands[] = {
    {"/w", whisperCommand},
    {"/W", whisperCommand},
    {"/c", changeComment},
    {"/C", changeComment},
    {"/Cry", [](Line line) { sendCry(line.client, wideString(line.rest)); }},
    {"/Re", showRecommendations},
    {"/Friend", showFriendCount},
    {"/Message", [](Line line) { sendClanText(line.client, line.first, line.second); }},
    {"/DM", [](Line line) { sendDeleteMessage(line.client, line.number()); }},

    {"/Clan", showClan},
    {"/ClanChat", [](Line line) { roomText(line.client, line.first); }},
    {"/DissolveClan", [](Line line) { sendDissolveClan(line.client); }},
    {"/SecedeClan", [](Line line) { sendSecedeClan(line.client); }},
    {"/JoinYes", [](Line line) { messengerTextValue<CLMS::Clan_Answer>(line.client, line.first, true); }},
    {"/JoinNo", [](Line line) { messengerTextValue<CLMS::Clan_Answer>(line.client, line.first, false); }},
    {"/ClanKick", [](Line line) { messengerText<CLMS::Clan_Kick_Out>(line.client, line.first); }},

    {"/ChannelList", [](Line line) { updateChannelWindow(line.client); }},
    {"/QuickJoin", [](Line line) { sendRoomQuickJoin(line.client, static_cast<uint32_t>(line.number())); }},
    {"/LeaveRoom", [](Line line) { enterChannelScreen(line.client); }},
    {"/RoomChat", [](Line line) { CLGS::Room_Chat.send(line.client.game.proxy, wideString(line.first)); }},
    {"/Logout", [](Line line) { leaveGame(line.client); }},

    // The server heeds these from a game master only.
    {"/closeroom", [](Line line) { CLGS::BlastingRoom_GM.send(line.client.game.proxy); }},
    {"/kick", [](Line line) { CLGS::UserKickRoom_GM.send(line.client.game.proxy, wideString(line.first)); }},
};

/// What follows `word` and one blank.
std::string_view after(std::string_view text, std::string_view word) {
    // For "/w Ann hi there" and "/w" this gives "Ann hi there"; a second call with "Ann" gives "hi
    // there". The min covers a command typed alone: "/w" has 2 characters, and a start of 3 would
    // make substr throw, so the result is empty.
    return text.substr(std::min(word.size() + 1, text.size()));
}

void runCommand(GameClient& client, std::string_view text) {
    // Each word has room for the whole line: a word read into a smaller buffer could run past it.
    const std::string typed(text);
    // The buffers start out zeroed, so words that sscanf does not reach read as empty, and a
    // handler can use first and second without asking how many words were typed. The extra
    // character leaves room for the terminator.
    std::array<std::string, 5> words;
    for (std::string& word : words)
        word.assign(typed.size() + 1, '\0');
    formattedCall(crt::sscanf, typed.c_str(), "%s %s %s %s %s", words[0].data(), words[1].data(),
                  words[2].data(), words[3].data(), words[4].data());
    // Going through c_str() ends the view at the terminator that sscanf wrote; the string itself
    // is still as long as the whole line. These views point into the local buffers, so they are
    // valid only while the handler runs.
    const std::string_view word = words[0].c_str();
    const std::string_view rest = after(text, word);
    const CommandLine line{.client = client,
                           .first = words[1].c_str(),
                           .second = words[2].c_str(),
                           .rest = rest.substr(0, longestArgument),
                           .afterFirst = after(rest, words[1].c_str()).substr(0, longestArgument)};

    // The first match runs and ends the search. A word found in neither table does nothing and
    // shows no message.
    for (const std::span<const SlashCommand> commands : {{playerCommands}, developerCommands()})
        if (const auto command = std::ranges::find(commands, word, &SlashCommand::word);
            command != commands.end())
            return command->run(line);
}

/// The line is shown when it comes back.
void say(CGameClient& game, std::string_view line) {
    const std::string text = std::string(app().account) + ": " + std::string(line);
    traceConsole("It's me?\n");
    // In a room the line goes straight to the peer group by an unreliable message, which may get
    // lost, and carries the sender's slot. Outside a room the server passes it on.
    if (game.inRoom)
        CLPE::UDP_Chat.sendTo(game.peerProxy, static_cast<HostId>(game.groupHostId), *unreliableContext,
                              wideString(text), static_cast<uint32_t>(app().localSlot));
    else
        CLGS::Lobby_Chat.send(game.proxy, wideString(text));
    // The copy takes the bare line, without the account prefix.
    sendChatCopy(ChatKind::room, line);
}

}  // namespace

void chatInputGameClient(GameClient& client, std::string_view line) {
    // The slash has to be the very first character; with a blank before it the line is said aloud.
    if (line.starts_with('/'))
        runCommand(client, line);
    else
        say(client.game, line);
}

void whisper(GameClient& client, std::string_view name, std::string_view text) {
    // Shown at once, without waiting for an answer, so the line appears whether or not the whisper
    // arrives. The shown copy is censored as it is added, while the text sent is the one typed.
    addChatLine("To. " + std::string(name) + " : " + std::string(text), chatColour::system);
    sendWhisperUserId(client, name, text, WhisperKind::MainChat);
}

}  // namespace vantorel
