/*
 * Sends the player's clan actions to the messenger server and carries the clan chat between
 * members. Most functions check the player's standing in `client.messenger`, convert the text to
 * wide characters and send one request through the shared proxy. They do not wait for an answer,
 * so a true result speaks for the sending and not for the server's consent. Editing the clan
 * starts from a copy of the messenger's own record, made by `readClanInfo`, so that the fields
 * which are not edited keep their values.
 */
#include "client/game/online/clan_requests.h"

#include "client/game/chat/chat.h"
#include "client/game/community/messenger_stores.h"
#include "client/game/popups/popup_layer.h"
#include "client/game/shell/utf8_names.h"
#include "client/net/client_reports.h"
#include "client/net/peer_groups.h"
#include "client/net/rmi/messenger_server.h"
#include "client/net/rmi/peers.h"
#include "client/runtime/c_runtime.h"
#include "client/state/app.h"

namespace vantorel {
namespace {

/// A clan master needs more experience than this.
constexpr int32_t beginnerExperience = 10000;

CLMS::Proxy& server(GameClient& client) {
    return client.messenger.proxy;
}

/// Asked where the client asks it, so that a replacement of it is heard.
bool isMaster(const GameClient& client) {
    return client::client_52d080(client.messenger, client.game.logon.userIndex);
}

// Only the standing `None` counts as having no clan here; with another standing, leaving,
// dissolving and chatting go ahead.
bool hasNoClan(const GameClient& client) {
    return client.messenger.hasClan == ClanStanding::None;
}

// An empty text sends nothing, and the caller is not told.
void sendTextIfAny(GameClient& client, const auto& rmi, std::string_view text) {
    if (!text.empty())
        rmi.send(server(client), wideString(text));
}

}  // namespace

// The body stands in this source file, so a request used from elsewhere needs its own line in the
// list below; without it the program does not link.
template <const auto& Request>
bool messengerText(GameClient& client, std::string_view text) {
    return Request.send(server(client), wideString(text));
}
template bool messengerText<CLMS::Find_Clan>(GameClient&, std::string_view);
template bool messengerText<CLMS::Clan_To_User_Invitation>(GameClient&, std::string_view);
template bool messengerText<CLMS::Clan_Kick_Out>(GameClient&, std::string_view);

template <const auto& Request>
bool messengerTextValue(GameClient& client, std::string_view text, uint8_t value) {
    return Request.send(server(client), wideString(text), value);
}
template bool messengerTextValue<CLMS::Clan_Answer>(GameClient&, std::string_view, uint8_t);
template bool messengerTextValue<CLMS::Clan_To_User_Invitation_Answer>(GameClient&, std::string_view,
                                                                       uint8_t);

bool sendClanInfoRequest(GameClient& client) {
    return CLMS::ClanInfo_Request.send(server(client));
}

// Asks the server for the clan list; nothing is drawn here.
void showMessenger(GameClient& client) {
    CLMS::Clan_List.send(server(client));
}

bool sendFindClanIndex(GameClient& client, uint32_t clanIndex) {
    return CLMS::Find_Clan_Index.send(server(client), clanIndex);
}

void sendFindUserClan(GameClient& client, ClientVector<cstring> names) {
    // Ours from here on: the texts and the storage are gone before it returns.
    const ClientVector<cstring> list = std::move(names);
    // An empty list is not worth a request, but its storage is still released here.
    if (!list.empty())
        CLMS::Find_User_Clan.send(server(client), list);
}

void sendCheckClanName(GameClient& client, std::string_view name) {
    sendTextIfAny(client, CLMS::Check_Clan_Name, name);
}

bool sendCheckClanEmblem(GameClient& client, int32_t front, int32_t back) {
    return CLMS::Check_Clan_Emblem.send(server(client), front, back);
}

// The emblem parts arrive as back, front and leave as front, back. Both are plain numbers, so the
// compiler does not notice a swap. They are narrowed to 16 bits on the way.
void sendCreateClan(GameClient& client, std::string_view name, std::string_view introduction, int32_t back,
                    int32_t front, uint32_t value) {
    // A player in a clan cannot found another, and a clan needs a name. An empty introduction is
    // let through.
    if (client.messenger.inClan() || name.empty())
        return;
    CLMS::Create_Clan.send(server(client), static_cast<int16_t>(front), static_cast<int16_t>(back),
                           wideString(name), wideString(introduction), value,
                           appText(TextId::DefaultClanWelcome));
}

// The message may be empty: the request goes out all the same.
void sendJoinClan(GameClient& client, uint32_t clanIndex, std::string_view message) {
    if (!client.messenger.inClan())
        CLMS::Join_Clan.send(server(client), clanIndex, wideString(message));
}

// The clan's name is wide already and goes out as it is; only the message is converted.
void sendJoinClanName(GameClient& client, std::u16string_view clanName, std::string_view message) {
    if (!client.messenger.inClan())
        CLMS::Join_Clan_Name.send(server(client), clanName, wideString(message));
}

void sendSecedeClan(GameClient& client) {
    if (!hasNoClan(client))
        CLMS::Secede_Clan.send(server(client));
}

// The text of the mail about the end of the clan goes with the request, in this client's language.
void sendDissolveClan(GameClient& client) {
    if (!hasNoClan(client))
        CLMS::Dissolve_Clan.send(server(client), appText(TextId::ClanDisbandedMail));
}

// The line goes straight to the clan's peer group, and then the same text is passed to
// `sendChatCopy`. Without a clan neither happens.
void roomText(GameClient& client, std::string_view text) {
    if (hasNoClan(client))
        return;
    CMessengerClient& messenger = client.messenger;
    CLPE2::UDP_ClanChat.sendTo(messenger.clanChatProxy, static_cast<HostId>(messenger.p2pMember),
                               *reliableContext, wideString(text), 0, 1);
    sendChatCopy(ChatKind::clan, text);
}

/// Only the clan's peer group and the server speak in the clan chat: a line from any other host would
/// show words the clan never said under a clan mate's name.
bool showText(Tolva::IRmiStub& clanChatStub, HostId sender, const Tolva::RmiContext&, const cstring& text) {
    // The stub is a part inside the messenger client, so stepping back by `stubOffset` gives the
    // object around it. The offset has to match the client's layout, or the group check below
    // reads the wrong memory.
    const CMessengerClient& messenger = *reinterpret_cast<const CMessengerClient*>(
        reinterpret_cast<const uint8_t*>(&clanChatStub) - CLPE2::Interface::stubOffset);
    if (sender == serverHost ||
        isGroupMember(messenger.messengerNetClient, static_cast<HostId>(messenger.p2pMember), sender))
        addMessengerLine(chatState(), narrowString(text));
    // True for a dropped line as well, so the result does not tell whether the line was shown.
    return true;
}

void sendClanBoard(GameClient& client, std::string_view text) {
    if (client.messenger.inClan())
        sendTextIfAny(client, CLMS::Clan_Board, text);
}

bool sendDeleteClanBoard(GameClient& client, uint32_t postId) {
    return CLMS::Delete_Clan_Board.send(server(client), postId);
}

void sendClanRaceResult(GameClient& client, std::string_view winners, std::string_view losers,
                        int32_t winnersPoints, int32_t losersPoints) {
    constexpr uint8_t resultKind = 2;
    CLMS::Clan_Race_Result.send(server(client), wideString(winners), wideString(losers), winnersPoints,
                                losersPoints, resultKind);
}

bool sendClanMandateSelected(GameClient& client, uint32_t clanIndex, uint32_t masterIndex, bool accepted) {
    return CLMS::Clan_Mandate_Selected.send(server(client), clanIndex, masterIndex, accepted);
}

// Goes out as the clan's notice, and only for the master; for other members the text is dropped
// without a message.
void roomTextIfAllowed(GameClient& client, std::string_view text) {
    if (client.messenger.inClan() && isMaster(client))
        sendTextIfAny(client, CLMS::Notice_Board, text);
}

// Resets the record, then copies it field by field. A field added to `clanInfo` has to be copied
// here too, or `saveClanAdmin` would send its reset value to the server. The result is the copied
// `state`.
uint8_t readClanInfo(const CMessengerClient& messenger, clanInfo& record) {
    constexpr ClientFunction<0x67a0f0, void*(void*)> resetClanInfo;
    resetClanInfo(&record);
    const clanInfo& own = messenger.clan;
    record.clanIndex = own.clanIndex;
    record.masterIndex = own.masterIndex;
    record.memberCount = own.memberCount;
    record.maxMembers = own.maxMembers;
    record.level = own.level;
    record.experience = own.experience;
    record.money = own.money;
    record.rank = own.rank;
    record.itemRaces = own.itemRaces;
    record.emblemFront = own.emblemFront;
    record.emblemBack = own.emblemBack;
    record.ownedEmblems = own.ownedEmblems;
    record.clanRaceWins = own.clanRaceWins;
    record.clanRaceLosses = own.clanRaceLosses;
    record.name = own.name;
    record.masterName = own.masterName;
    record.foundedDate = own.foundedDate;
    record.introduction = own.introduction;
    record.welcomeText = own.welcomeText;
    record.valid = own.valid;
    record.optionA = own.optionA;
    record.optionB = own.optionB;
    record.optionC = own.optionC;
    record.state = own.state;
    return record.state;
}

// The update carries the whole record, so it is first filled from the clan as the messenger knows
// it, and then the edited fields are replaced. The two unnamed numbers are not used. The
// messenger's own record is not changed here.
void saveClanAdmin(GameClient& client, std::string_view introduction, int32_t back, int32_t front, uint32_t,
                   uint32_t optionA, uint32_t optionB, uint32_t optionC, uint32_t,
                   std::string_view welcomeText) {
    if (!isMaster(client))
        return;
    const cstring introductionText = wideString(introduction);
    const cstring welcome = wideString(welcomeText);
    clanInfo clan;
    readClanInfo(client.messenger, clan);
    clan.emblemFront = static_cast<int16_t>(front);
    clan.emblemBack = static_cast<int16_t>(back);
    clan.introduction = introductionText;
    clan.welcomeText = welcome;
    // Only the lowest eight bits of each option are kept.
    clan.optionA = static_cast<uint8_t>(optionA);
    clan.optionB = static_cast<uint8_t>(optionB);
    clan.optionC = static_cast<uint8_t>(optionC);
    CLMS::Update_Clan_Info.send(server(client), clan);
}

void sendClanToMemberMessage(GameClient& client, std::string_view text) {
    const cstring message = wideString(text);
    // The length is taken after the conversion, in wide characters and not in the bytes of `text`:
    // "ok" is sent, a single letter is not.
    if (isMaster(client) && message.size() >= 2)
        CLMS::Clan_To_Member_Message.send(server(client), message);
}

// The player names a member, but the request carries that member's `userIndex`, so the name has to
// be found in the messenger's list first. Each refusal shows its own notice and sends nothing.
void clanTransfer(GameClient& client, std::string_view name) {
    const cstring lookup = wideString(name);
    char16_t shown[128] = {};
    client::utf8ToWide(app(), std::string(name).c_str(), shown);
    const clanMemberInfo* member = clanMemberByName(client.messenger, lookup);
    if (!member)
        return showNotice(TextId::NoSuchMember);
    // The limit itself is not enough: 10,000 points are refused, 10,001 pass.
    if (member->points <= beginnerExperience)
        return showNotice(TextId::ClanMasterLevelTooLow);
    // The notice below says that the offer was made. It does not wait for the server or for the
    // member's answer.
    CLMS::Clan_Mandate.send(server(client), member->userIndex);
    // A language text holds at most 128 characters and the name as many: each line fits its buffer.
    char16_t lineA[384] = {};
    char16_t lineB[384] = {};
    // Room for two full lines of 383 characters, the line break and the closing zero: 768 of the
    // 770.
    char16_t shownText[770] = {};
    // The language text is itself the format and takes the name as its one value, so a translation
    // must not ask for more.
    formattedCall(crt::swprintf, lineA, appText(TextId::MastershipOffered1), shown);
    formattedCall(crt::swprintf, lineB, appText(TextId::MastershipOffered2), shown);
    formattedCall(crt::swprintf, shownText, u"%s\n%s", lineA, lineB);
    showNotice(shownText);
}

}  // namespace vantorel
