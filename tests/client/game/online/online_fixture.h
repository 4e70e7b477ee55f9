/*
 * Gives each test a constructed game client and three local servers, and moves both sides by hand
 * in a single thread. The constructor sets everything up but connects nothing; join() brings up
 * the game and messenger connections. Requests named in note() collect in `heard` as text, and
 * sent() waits until all that are under way have arrived before it hands them over.
 */
#pragma once

#include "client/engine/ui/popup_entries.h"
#include "client/game/online/connection.h"
#include "client/game/online/logon.h"
#include "client/game/shell/app_settings.h"
#include "client/host/settings.h"
#include "client/net/rmi/game_server.h"
#include "client/net/rmi/messenger_server.h"
#include "client/net/rmi/session_server.h"
#include "client/state/lobby.h"
#include "local_servers/service.h"
#include "support/client.h"
#include "support/network.h"

#include <gtest/gtest.h>

namespace vantorel::test {

using Texts = std::vector<std::string>;

/// The game's connections, and three servers that answer nothing and note the requests they are told to.
class Online : public ::testing::Test {
protected:
    Online() {
        appSettings(app());
        app().netMode = true;
        initPopups(popups());
        lobby().room.number = noRoom;
        // The memory behind `client` is raw bytes until this call builds the object, so nothing
        // may use it earlier.
        theGameClient.slot() = &constructMessengerClient(client);
        initMessenger(client, {});
        for (servers::Service* service : {&session, &game, &messenger}) {
            // Port 0 takes any free port. The real number exists only after this, which is why the
            // settings are written below the loop.
            service->server().listen(0);
            loop_.add(*service);
        }
        writeSetting("Connection", "session_port", std::to_string(session.server().port()));
        writeSetting("Connection", "messenger_port", std::to_string(messenger.server().port()));
        game.on(CLGS::Update_Gs_UserClanInfo, [this](HostId id) { idAtGame = id, ++marks_; });
        messenger.on(CLMS::CL2MS_Test, [this](HostId id, uint8_t) { idAtMessenger = id, ++marks_; });
    }

    /// From now on `heard` gets the RMI's name with its numbers and texts.
    void note(servers::Service& service, const auto&... rmis) {
        const auto noteOne = [&](const auto& rmi) {
            service.on(rmi, [this, name = rmi.name](HostId, const auto&... values) {
                // Joins the name and the values with spaces, as in `Room_List 0 1`.
                heard.push_back((std::string(name) + ... + (' ' + describe(values))));
            });
        };
        (noteOne(rmis), ...);
    }

    void runUntil(const std::function<bool()>& done) {
        // Each round turns the servers without waiting, then runs a client frame, and only then
        // tests the condition.
        repeatUntil([&] { return loop_.turn(0), gameConnectionFrame(client), done(); });
    }

    void join() {
        connectGameServer(client, u"127.0.0.1", game.server().port());
        connectMessenger(client);
        runUntil([&] { return client.game.joined && client.messenger.messengerJoined; });
        *gameLoggedOn = true;
        // Throws away the requests noted while joining. Its markers also fill idAtGame and
        // idAtMessenger.
        sent();
    }

    /// All noted requests since the last call. Each server's are in order.
    Texts sent() {
        // One marker goes to each server behind the earlier requests. A connection keeps its
        // order, so once both markers are in, everything sent before them is too. Both connections
        // must be joined, or the wait cannot end.
        marks_ = 0;
        CLGS::Update_Gs_UserClanInfo.send(client.game.proxy);
        CLMS::CL2MS_Test.send(client.messenger.proxy, 0);
        runUntil([&] { return marks_ == 2; });
        return std::exchange(heard, {});
    }

    /// The notices that were opened since the last call.
    static Texts notices() {
        Texts texts;
        // Clearing the active flag while reading makes each notice count once. The texts come in
        // slot order.
        for (PopupSlot& slot : popups().slots)
            if (std::exchange(slot.active, false))
                texts.push_back(slot.wide ? toUtf8(slot.titleWide) : std::string(slot.title));
        return texts;
    }

    static void setLanguageText(TextId id, std::string_view text) {
        app().languageTexts[static_cast<int32_t>(id)] = text;
    }

    GameClient& client = *reinterpret_cast<GameClient*>(gameNewArray<uint8_t>(sizeof(GameClient)));
    servers::Service session{ServerKind::session};
    servers::Service game{ServerKind::game};
    servers::Service messenger{ServerKind::messenger};
    HostId idAtGame = 0;
    HostId idAtMessenger = 0;
    Texts heard;

private:
    static std::string describe(const cstring& text) { return '"' + text.utf8() + '"'; }
    static std::string describe(std::integral auto number) { return std::to_string(number); }
    static std::string describe(const ClientVector<cstring>& texts) {
        std::string all;
        for (const cstring& text : texts)
            all += (all.empty() ? "" : " ") + describe(text);
        return '[' + all + ']';
    }

    servers::ServiceLoop loop_;
    int marks_ = 0;
};

}  // namespace vantorel::test
