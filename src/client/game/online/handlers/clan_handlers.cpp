// Founding, running and finding clans.
#include "client/engine/ui/popup_entries.h"
#include "client/game/chat/chat_lines.h"
#include "client/game/community/lobby_lists.h"
#include "client/game/community/messenger_stores.h"
#include "client/game/community/pages.h"
#include "client/game/community/rankings.h"
#include "client/game/online/handlers/clan_state.h"
#include "client/game/online/handlers/handlers.h"
#include "client/game/online/handlers/notices.h"
#include "client/game/online/item_requests.h"
#include "client/game/popups/popup_layer.h"
#include "client/host/log.h"
#include "client/net/rmi/messenger_server.h"
#include "client/net/rmi_handler.h"
#include "client/state/game_client.h"
#include "client/state/lobby.h"

namespace vantorel {
namespace {

constexpr uint32_t emblemQivPrice = 300;

void checkClanName(CMessengerClient&, const cstring&, RmiResult outcome) {
    // Each answer sets the flag afresh, so a refused name withdraws the approval of one checked
    // earlier. The notice appears only for result::ok.
    app().community.clanNameChecked = !refused(outcome);
    if (outcome == result::ok)
        showNotice(TextId::ClanNameFree);
}

void checkClanEmblem(CMessengerClient&, int32_t, int32_t, RmiResult outcome) {
    // Nothing is shown here; the flag alone keeps the result, and anything but result::ok clears
    // it.
    app().community.emblemFree = outcome == result::ok;
}

void createClan(CMessengerClient& messenger, const clanInfo& clan, const clanMemberInfo& master,
                int32_t money, const clanBoardInfo& notice, RmiResult outcome) {
    if (refused(outcome))
        return;
    closePopups(PopupKind::CreateClan);
    // What was left of an earlier clan or join request goes before the new clan is stored. In the
    // other order the new record would be cleared as well.
    clearClanState(messenger);
    messenger.clan = clan;
    messenger.clanNotice = notice;
    addClanMember(messenger, master);
    // The app and the game's logon record each hold the money, so both are set, and a negative
    // amount counts as 0.
    app().money = gameClient().game.logon.money = std::max(money, 0);
    // Comes after the clan, the notice and the master are stored, because it redraws the clan from
    // them. With Member it doesn't clear the clan state, so they survive the call.
    changeClanStanding(messenger, ClanStanding::Member);
    // An emblem counts as chosen when either half is set; only 0 and 0 together mean none, and
    // then no purchase is requested.
    if (clan.emblemFront != 0 || clan.emblemBack != 0)
        sendBuyItemRequest(gameClient(), specialItem::clanEmblem, 0, 0, emblemQivPrice);
}

void dissolveClan(CMessengerClient& messenger, RmiResult outcome) {
    if (refused(outcome))
        return;
    // Needs the index of the clan, so it must run before changeClanStanding, which clears the clan
    // state for None.
    remove5317d0(messenger, int32_t(messenger.clan.clanIndex));
    changeClanStanding(messenger, ClanStanding::None);
    showNotice(TextId::ClanDisbandedMail);
}

void updateClanInfo(CMessengerClient& messenger, const clanInfo& clan) {
    // An update that arrives after the player has left is dropped, or the old clan would come back
    // into the messenger's record.
    if (!messenger.inClan())
        return;
    messenger.clan = clan;
    clanToLobby(messenger);
}

void clanResetPoint(CMessengerClient& messenger, uint16_t wins, uint16_t losses, uint8_t) {
    // The counts arrive as uint16_t but are stored as int16_t, so they stop at 32767: 40000 wins
    // are kept as 32767, where a plain cast would give -25536.
    messenger.clan.clanRaceWins = int16_t(std::min<int>(wins, INT16_MAX));
    messenger.clan.clanRaceLosses = int16_t(std::min<int>(losses, INT16_MAX));
    clanToLobby(messenger);
}

void clanList(CMessengerClient& messenger, const ClientVector<clanListEntry>& clans, RmiResult outcome) {
    // A failed answer leaves the list already loaded in place.
    if (outcome != result::ok)
        return;
    clearClanList(messenger);
    for (const clanListEntry& clan : clans)
        addClanListEntry(messenger, clan);
    // Sorting follows the last entry and precedes the page, since fillClanPage shows the list in
    // its present order.
    sortByPoints(messenger);
    fillClanPage(messenger);
}

void findClan(CMessengerClient&, const clanInfo& clan) {
    if (!clan.valid)
        return showNotice(TextId::ClanNotFound);
    // Only the developers' command asks; what it finds goes to the log, not the screen.
    log("find_clan: %s, master %s, %d members", clan.name.utf8().c_str(), clan.masterName.utf8().c_str(),
        static_cast<int>(clan.memberCount));
}

void clanChatting(CMessengerClient&, const cstring& text) {
    addMessengerLine(chatState(), text.utf8());
}

/// The offer is out; the clan record's last byte says so until it is answered.
void clanMandate(CMessengerClient& messenger, RmiResult outcome) {
    messenger.clan.grade = !refused(outcome);
    clanToLobby(messenger);
}

void clanMandateSelect(CMessengerClient& messenger, uint32_t masterIndex) {
    // The question appears only if the player is in a clan and the index is that of its master, so
    // an offer under any other index is ignored.
    if (messenger.inClan() && isClanMaster(messenger, masterIndex))
        openPopupEntry(popups(), PopupKind::ConfirmClanMastership, "", messenger.clan.name.utf8());
}

void clanMandateAnswer(CMessengerClient& messenger, uint32_t, uint32_t newMaster, const cstring& name,
                       bool accepted, RmiResult outcome) {
    // The offer is over once it is answered, whatever the outcome, so its mark is removed before
    // the check for a refusal.
    messenger.clan.grade = 0;
    if (refused(outcome))
        return;
    if (accepted) {
        // The index and the name of the master change together. If the offer was declined, both
        // stay, and only the cleared mark is passed on to the lobby.
        messenger.clan.masterIndex = newMaster;
        messenger.clan.masterName = name;
        // The waiting join requests are dropped with the change of master, and the flag that
        // announces them has to go with them.
        clearJoinRequests(messenger);
        app().newRequestFlag = false;
    }
    clanToLobby(messenger);
}

}  // namespace

// Appends to the rows already collected. Two messages get ignored rows instead of handlers, so
// they are accounted for in the table although nothing acts on them here.
void addClanHandlers(Rows& rows) {
    const Row own[] = {
        handlerRow<MSCL::Check_Clan_Name, checkClanName>(),
        handlerRow<MSCL::Check_Clan_Emblem, checkClanEmblem>(),
        handlerRow<MSCL::Create_Clan, createClan>(),
        handlerRow<MSCL::Dissolve_Clan, dissolveClan>(),
        handlerRow<MSCL::UpDate_Clan_Info, updateClanInfo>(),
        handlerRow<MSCL::UpDate_Clan_ReSetPoint, clanResetPoint>(),
        handlerRow<MSCL::Clan_List_Request, clanList>(),
        handlerRow<MSCL::Find_Clan_Request, findClan>(),
        handlerRow<MSCL::Clan_Chatting, clanChatting>(),
        handlerRow<MSCL::Clan_Mandate, clanMandate>(),
        handlerRow<MSCL::Clan_Mandate_Select, clanMandateSelect>(),
        handlerRow<MSCL::Clan_Mandate_Answer, clanMandateAnswer>(),
        ignoredRow<MSCL::Buy_Clan_Item_Answer>(buyClanItemAnswer),
        ignoredRow<MSCL::Find_User_Clan_Answer>(ignoreClanMessage),
    };
    rows.insert(rows.end(), std::begin(own), std::end(own));
}

}  // namespace vantorel
