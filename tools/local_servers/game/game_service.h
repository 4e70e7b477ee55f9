#pragma once

#include "client/net/rmi/game_server.h"
#include "local_servers/game/room.h"
#include "local_servers/player_service.h"

namespace vantorel::servers {

/// The ids of the extension messages that this server knows.
namespace extension {
inline constexpr uint16_t botsInRoom = 0xfcd0;
inline constexpr uint16_t botRequest = 0xfcd1;
inline constexpr uint16_t fastestLap = 0xfcd2;
inline constexpr uint16_t recordedLines = 0xfcd3;
inline constexpr uint16_t roomRows = 0xfcd4;
inline constexpr uint16_t mapCount = 0xfcd5;
inline constexpr uint16_t timeAttackOut = 0xfcd6;
inline constexpr uint16_t chatCopy = 0xfcd7;
inline constexpr uint16_t clientBuild = 0xfcd8;
inline constexpr uint16_t faultLog = 0xfcd9;
inline constexpr uint16_t watchRequest = 0xfcda;
inline constexpr uint16_t watchReply = 0xfcdb;
inline constexpr uint16_t watchOver = 0xfcdc;
inline constexpr uint16_t nameColourRequest = 0xfcdd;
inline constexpr uint16_t nameColourAnswer = 0xfcde;
inline constexpr uint16_t nameColourList = 0xfcdf;
}  // namespace extension

/// Channels, rooms, races and the shops. Each group of members has a file of its own.
class GameService : public PlayerService {
public:
    explicit GameService(World& world);

    /// Null outside a room.
    Room* roomOf(const Account& player);

private:
    // game_service.cpp
    void logon(HostId client, const cstring& name, const cstring& password, uint32_t version);
    void onLoggingOff(Account& player) override;
    void onReplaced(Account& player) override;
    void changeComment(Account& player, const cstring& comment);

    // channels.cpp
    void serveChannels();
    RmiResult moveToNation(Account& player, uint8_t nation);
    RmiResult moveToChannel(Account& player, uint8_t channel);
    void leaveChannel(Account& player);
    void listChannels(Account& player);
    void listChannelUsers(Account& player);
    void announceInChannel(const Account& player, uint8_t state = channelUser::present);
    void lobbyChat(Account& player, const cstring& text);
    void roomChat(Account& player, const cstring& text, bool teamOnly);

    // rooms.cpp
    void serveRooms();
    std::vector<Room*> roomsAt(Place place, int16_t filter = 0);
    void listRooms(Account& player, int16_t filter, uint16_t page);
    void previewRoom(Account& player, uint16_t row, uint16_t number);
    void createRoom(Account& player, const roomInfo& wanted);
    void enterRoom(Account& player, uint16_t number, const cstring& password);
    void quickJoin(Account& player, uint16_t mode);
    RmiResult mayEnter(const Account& player, Room& room);
    void seatPlayer(Room& room, Seat& seat, Account& player);
    /// Sends the room as it is, as the answer to entering it.
    void showRoom(const Account& player, Room& room, int32_t slot);
    /// Fills a free seat, and tells the room.
    void occupy(Room& room, Seat& seat, roomMember member, const avatarInfo& avatar);
    /// Frees a seat, and tells the room.
    void vacate(Room& room, Seat& seat);
    /// Passes the mastership on if need be; the last player's leaving closes the room.
    void leaveRoom(Account& player);
    void closeRoom(Room& room);

    // waiting_room.cpp
    void serveWaitingRoom();
    /// The room of a master whose race has not started, or null.
    Room* ruledRoom(const Account& player);
    void changeType(Account& player, uint8_t rawType);
    void changeTeam(Account& player, uint8_t team);
    void setSeatOpen(Account& player, uint32_t slot, bool open);
    void kick(Account& player, uint32_t slot);
    void setReady(Account& player, uint8_t ready);

    // races.cpp
    void serveRaces();
    void startRace(Account& player, uint16_t map);
    void saveScore(Account& player, int32_t map, int32_t laps, int32_t minutes, int32_t seconds,
                   int32_t sixtieths, int32_t experience, int32_t money, int32_t place);
    void returnToRoom(Account& player);
    void eliminate(Account& player, ByteReader& message);
    void endRaceIfOver(Room& room);
    void recordTime(const rankEntry& time);
    void sendSpeedRecords(Account& player);
    void sendRanking(Account& player);
    void awardTrophies(Account& player);

    // bots.cpp
    void serveBots();
    void addBot(Room& room, Seat& seat);
    void removeBot(Room& room, Seat& seat);
    /// `room` is null for a player outside any.
    void sendBots(HostId receiver, const Room* room);
    void keepLap(Account& player, ByteReader& message);
    /// Those of the room's map and kind of race.
    void sendLines(const Account& player, const Room& room);

    // watchers.cpp
    void serveWatchers();
    void watch(Account& player, uint16_t number);
    void stopWatching(Account& player);
    void dismissWatchers(Room& room, bool offerPlace);

    // shop.cpp
    void serveShop();
    void sendBelongings(Account& player);
    void selectCharacter(Account& player, uint32_t character);
    void buyItem(Account& player, uint32_t code, uint32_t days, uint32_t price, uint32_t qivPrice);
    void deleteItem(Account& player, uint32_t serial);
    void sendGift(Account& player, const cstring& receiverName, const cstring& message, uint32_t code,
                  uint32_t days, uint32_t price, uint32_t qivPrice);
    void answerGift(Account& player, uint32_t key, uint16_t answer);
    void wear(Account& player, const avatarInfo& wanted);
    void pay(Account& player, uint32_t price, uint32_t qivPrice);
    itemInfo grant(Account& player, uint32_t code, uint32_t days);

    // name_colours.cpp
    void changeNameColour(Account& player, ByteReader& request);
    void sendNameColour(const Account& player, uint8_t kind = 0, uint32_t colour = 0,
                        RmiResult outcome = result::ok);
    /// The player learns everybody's colour, and everybody learns his.
    void shareNameColours(const Account& player);

    template <class Interface, uint16_t Id, class... Args>
    void tellRoom(const Room& room, const Rmi<Interface, Id, void(Args...)>& rmi, RmiParam<Args>... args) {
        send(room.group, rmi, args...);
    }

    std::map<uint16_t, Room> rooms_;  ///< By number, which is unique over all channels.
    /// By map and laps; the best time first.
    std::map<std::pair<int32_t, int32_t>, std::vector<rankEntry>> speedRecords_;

    struct RecordedLap {
        uint32_t milliseconds;
        Bytes line;  ///< As it is sent.
    };
    /// By map and whether the race had items; the fastest first.
    std::map<std::pair<uint16_t, bool>, std::vector<RecordedLap>> recordedLaps_;
};

}  // namespace vantorel::servers
