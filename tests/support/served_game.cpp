/*
 * Puts the local servers, the client's connections and any extra players into one process, and
 * drives them all from runUntil. None of them moves on by itself, so every wait has to go through
 * that function, which turns the server loop, then the client, then each visitor. settle waits for
 * the client's exchanges, while await and catchUp do so for a visitor's. The client's results land
 * in globals such as app() and lobby(), where tests read them.
 */
#include "support/served_game.h"

#include "client/engine/ui/popup_entries.h"
#include "client/game/chat/chat_lines.h"
#include "client/game/online/connection.h"
#include "client/game/online/room_requests.h"
#include "client/game/shell/app_settings.h"
#include "client/host/settings.h"
#include "client/state/lobby.h"
#include "support/scene.h"

#include <algorithm>

namespace vantorel::test {

Visitor::Visitor(ServedGame& game, const cstring& name, const cstring& password) : game_(game) {
    gameServer_.connect("127.0.0.1", game.local.game.server().port(), protocolIdOf(ServerKind::game), {});
    messenger_.connect("127.0.0.1", game.local.messenger.server().port(), protocolIdOf(ServerKind::messenger),
                       {});
    // The visitor pumps itself here, because it joins the list that runUntil goes through only
    // once its constructor has returned. Both connections need their host number before the logons
    // go out.
    game.runUntil(
        [&] { return pump(), gameServer_.localHost() != noHost && messenger_.localHost() != noHost; });
    send(CLGS::Logon_CLGS, name, password, gameClientVersion);
    send(CLMS::Logon_CLMS, name, password);
}

void Visitor::sendRmi(net::TolvaClient& connection, ByteSpan rmi) {
    connection.send({&serverHost, 1}, ByteWriter().write(wire::MessageType::rmi).append(rmi).bytes(), {});
}

// The body goes out as given after the id, with no check against a declared message, and always to
// the game server.
void Visitor::sendExtension(uint16_t id, ByteSpan body) {
    sendRmi(gameServer_, ByteWriter().write(id).append(body).bytes());
}

Bytes Visitor::awaitBody(uint16_t id) {
    // The reference stays good while messages with other ids arrive, because a map does not move
    // its entries.
    std::deque<Bytes>& bodies = received_[id];
    game_.runUntil([&] { return !bodies.empty(); });
    Bytes body = std::move(bodies.front());
    bodies.pop_front();
    return body;
}

void Visitor::catchUp() {
    // One request for each server, sent after all others on that connection: once it is answered,
    // the earlier ones have been dealt with. A single one would say nothing about the other
    // server.
    send(CLGS::CL2GS_Test);
    send(CLMS::Check_Clan_Emblem, 0, 0);
    await(GSCL::GS2CL_Test);
    await(MSCL::Check_Clan_Emblem);
    received_.clear();
}

void Visitor::dropConnections() {
    gameServer_.disconnect();
    messenger_.disconnect();
}

void Visitor::pump() {
    for (net::TolvaClient* connection : {&gameServer_, &messenger_}) {
        connection->frameMove();
        for (net::Work work; connection->popWork(work);) {
            if (work.kind != net::Work::Kind::rmi)
                continue;
            ByteReader reader(work.payload);
            const auto id = reader.read<uint16_t>();
            const ByteSpan body = reader.rest();
            // Copied, because the payload belongs to `work`, which the next popWork fills again.
            received_[id].emplace_back(body.begin(), body.end());
        }
    }
}

ServedGame::ServedGame(servers::Options options)
    : client(*reinterpret_cast<GameClient*>(gameNewArray<uint8_t>(sizeof(GameClient)))) {
    // Port 0 lets the system choose free ports, so the real numbers are known only after the
    // start. They are written to the settings before the client connects.
    options.sessionPort = options.gamePort = options.messengerPort = 0;
    local.start(options);
    writeSetting("Connection", "session_port", std::to_string(local.session.server().port()));
    writeSetting("Connection", "messenger_port", std::to_string(local.messenger.server().port()));

    startScene();  // The handlers load the pictures of trophies and weapons.
    appSettings(app());
    app().netMode = true;
    initPopups(popups());
    lobby().room.number = noRoom;
    // Until here `client` refers to raw memory, so nothing above may use it.
    theGameClient.slot() = &constructMessengerClient(client);
    initMessenger(client, {});
}

void ServedGame::runUntil(const std::function<bool()>& done) {
    repeatUntil([&] {
        local.loop.turn(0);
        gameConnectionFrame(client);
        for (Visitor& other : visitors_)
            other.pump();
        return done();
    });
}

void ServedGame::settle() {
    // An answer can make the client send again. The first round covers what was already sent, the
    // second what those answers set off, and so on, up to four exchanges in a row.
    constexpr int longestExchange = 4;
    for (int round = 0; round < longestExchange; ++round) {
        // Two harmless requests whose answers leave a mark.
        app().pending.channelsLoading = true;
        // Both marks are first set to their unanswered state; values left from the round before
        // would end the wait at once.
        app().community.emblemFree = false;
        CLGS::Channel_List.send(client.game.proxy);
        CLMS::Check_Clan_Emblem.send(client.messenger.proxy, 0, 0);
        runUntil([] { return !app().pending.channelsLoading && app().community.emblemFree; });
    }
}

void ServedGame::logIn(std::string_view name) {
    setLogin(client, name, "secret");
    runUntil([&] { return client.logonFinished; });
    settle();
}

void ServedGame::logInToChannel(uint8_t channel) {
    logIn();
    enterChannel(client, channel);
    settle();
}

Visitor& ServedGame::rawVisitor(const cstring& name, const cstring& password) {
    // A list keeps its elements in place, so the references handed out hold when more visitors
    // join.
    return visitors_.emplace_back(*this, name, password);
}

Visitor& ServedGame::visitor(const cstring& name, uint8_t channel) {
    Visitor& other = rawVisitor(name, u"secret");
    other.send(CLGS::Enter_Channel, channel);
    // Drops the answers to the logon and the channel entry, so a test's first await sees only what
    // comes later.
    other.catchUp();
    return other;
}

std::vector<std::string> ServedGame::notices() {
    std::vector<std::string> texts;
    // The exchange stands first in the condition, so popups of other kinds are closed too, though
    // their texts are not returned.
    for (PopupSlot& slot : popups().slots)
        if (std::exchange(slot.active, false) && slot.kind == PopupKind::Notice)
            texts.push_back(slot.wide ? toUtf8(slot.titleWide) : std::string(slot.title));
    return texts;
}

bool ServedGame::chatShows(std::string_view text) {
    const std::vector<std::string> texts = chatTexts();
    // Whole lines are compared; a part of a line does not match.
    return std::ranges::find(texts, text) != texts.end();
}

std::vector<std::string> ServedGame::chatTexts() {
    std::vector<std::string> texts;
    for (const ChatLine& line : chatState().main.lines)
        if (line.shown || line.pending)
            texts.emplace_back(line.text.view());
    return texts;
}

}  // namespace vantorel::test
