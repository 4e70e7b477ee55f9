// Who is in the player's clan, and who wants to be.
#include "client/engine/ui/popup_entries.h"
#include "client/game/chat/chat_lines.h"
#include "client/game/community/messenger_stores.h"
#include "client/game/community/pages.h"
#include "client/game/online/handlers/clan_state.h"
#include "client/game/online/handlers/handlers.h"
#include "client/game/online/handlers/mail_handlers.h"
#include "client/game/online/handlers/notices.h"
#include "client/game/online/messenger_requests.h"
#include "client/game/popups/popup_layer.h"
#include "client/net/rmi/game_server.h"
#include "client/net/rmi/messenger_server.h"
#include "client/net/rmi_handler.h"
#include "client/state/game_client.h"
#include "client/state/lobby.h"

namespace vantorel {
namespace {

// The common end of the three handlers that bring member records. It doesn't empty the store, so a
// caller with a complete list must do that first. Outside a clan the records are dropped. The clan
// is ranked and redrawn once, after the last member.
void storeMembers(CMessengerClient& messenger, const ClientVector<clanMemberInfo>& members) {
    if (!messenger.inClan())
        return;
    for (const clanMemberInfo& member : members)
        addClanMember(messenger, member);
    showClan(messenger);
}

void addClanMembers(CMessengerClient& messenger, const clanInfo& clan,
                    const ClientVector<clanMemberInfo>& members) {
    messenger.clan = clan;
    // This list replaces the old one, so members who are no longer in it disappear.
    // clanMembersInfo and clanMemberScore leave out this step, and the members they don't mention
    // stay.
    clearClanMembers(messenger);
    storeMembers(messenger, members);
}

void clanMembersInfo(CMessengerClient& messenger, const ClientVector<clanMemberInfo>& members, HostId group,
                     RmiResult outcome) {
    if (outcome != result::ok)
        return;
    // The group is remembered only from a successful answer; a failed one leaves the earlier
    // value.
    messenger.p2pMember = int32_t(group);
    storeMembers(messenger, members);
}

void clanMemberScore(CMessengerClient& messenger, const clanInfo& clan, const clanMemberInfo& member) {
    messenger.clan = clan;
    // Goes through the same path as a full list, with one member, because a new score can move the
    // others in the ranking, and showClan ranks them all again.
    storeMembers(messenger, {member});
}

template <bool Online>
void clanMemberPresence(CMessengerClient& messenger, uint32_t userIndex) {
    // An index that is not in the clan is ignored, without a redraw.
    if (clanMemberInfo* member = findClanMember(messenger, userIndex)) {
        member->online = Online;
        // A member who goes offline loses his place: the channel becomes nowhere and the room 0.
        // One who comes online keeps the stored values until changePosition brings new ones.
        member->channel = Online ? member->channel : nowhere;
        member->room = Online ? member->room : 0;
        showClan(messenger);
    }
}

void deleteJoinUser(CMessengerClient& messenger, uint32_t userIndex) {
    removeJoinRequest(messenger, userIndex);
    // The flag goes down only with the last request; while others wait, it stays up.
    if (messenger.joinRequests.empty())
        app().newRequestFlag = false;
    fillRequestPage(messenger);
}

void addNewClanMember(CMessengerClient& messenger, const clanMemberInfo& member) {
    // When addClanMember reports that nothing was added, the rest is skipped, so the welcome is
    // not sent and the game server is not told.
    if (!messenger.inClan() || !addClanMember(messenger, member))
        return;
    // Taken from the size of the store instead of being counted up, so it can't drift away from
    // the members actually held.
    messenger.clan.memberCount = int32_t(messenger.clanMembersByName.size());
    // The newcomer's own request to join has been settled, so it leaves the list of waiting
    // applicants.
    deleteJoinUser(messenger, member.userIndex);
    showClan(messenger);

    GameClient& client = gameClient();
    CLGS::Update_Gs_UserClanInfo.send(client.game.proxy);
    const auto& welcome = app().community.clanWelcomeText;
    // Each member's client gets this message, but only the master's sends the welcome, so the
    // newcomer isn't greeted once by everybody. It also has to be switched on and have a text.
    if (playerIsClanMaster(client) && lobby().welcomeOn && !welcome.empty())
        sendClanText(client, member.name.utf8(), welcome);
}

void secedeClan(CMessengerClient& messenger, RmiResult outcome) {
    // A refused departure changes nothing. Otherwise changeClanStanding forgets the clan, redraws
    // the lobby and tells the game server.
    if (!refused(outcome))
        changeClanStanding(messenger, ClanStanding::None);
}

/// With the player's own name, he has been expelled.
void secedeClanMember(CMessengerClient& messenger, const cstring& name, const clanInfo& clan) {
    if (name == messenger.self.name) {
        changeClanStanding(messenger, ClanStanding::None);
        // The name comes from the message, because the messenger's own clan record has just been
        // cleared by the change of standing.
        showNotice(TextId::ExpelledMail, clan.name.utf8());
    } else if (deleteFriend(messenger, name)) {
        // Reached only if the name was found and removed. The deleteFriend called here is the clan
        // member store's removal, not the handler for friends. The clan record sent along replaces
        // the old one before the redraw.
        messenger.clan = clan;
        showClan(messenger);
    }
}

/// Without a clan's name, the request waits for the master.
void joinClan(CMessengerClient& messenger, const cstring& clanName, uint8_t, bool, const messageInfo& mail,
              uint32_t, RmiResult outcome) {
    if (refused(outcome))
        return;
    receiveMail(messenger, mail);
    // RequestPending is not membership, so changeClanStanding clears any clan state in that case,
    // while Member keeps it.
    changeClanStanding(messenger, clanName.empty() ? ClanStanding::RequestPending : ClanStanding::Member);
}

void joinClanAnswer(CMessengerClient& messenger, uint32_t userIndex, bool accepted, const messageInfo& mail,
                    uint32_t, const cstring&, RmiResult outcome) {
    // An answer about another applicant must not change this player's standing, so the index has
    // to be his own.
    if (refused(outcome) || userIndex != messenger.self.userIndex)
        return;
    receiveMail(messenger, mail);
    changeClanStanding(messenger, accepted ? ClanStanding::Member : ClanStanding::None);
}

void joinClanRequest(CMessengerClient& messenger, const clanJoinUser& applicant) {
    // The flag is raised only for an applicant who was really added; the page is filled again in
    // either case.
    if (addJoinUser(messenger, applicant))
        app().newRequestFlag = true;
    fillRequestPage(messenger);
}

void clanJoinUserList(CMessengerClient& messenger, const ClientVector<clanJoinUser>& applicants,
                      RmiResult outcome) {
    if (outcome != result::ok)
        return;
    // The list is complete, so it replaces the stored requests instead of adding to them.
    clearJoinRequests(messenger);
    for (const clanJoinUser& applicant : applicants)
        addJoinUser(messenger, applicant);
    // Taken from the store after filling, so an empty list also lowers a flag that was still up.
    app().newRequestFlag = !messenger.joinRequests.empty();
    fillRequestPage(messenger);
}

/// The server sends the same list unasked and as the answer to a request.
constexpr auto joinUserClan = clanJoinUserList;
constexpr auto logoutClanMember = clanMemberPresence<false>;

void clanInvitationRequest(CMessengerClient&, const clanInvitation& invitation) {
    openPopupEntry(popups(), PopupKind::ClanInvitationReceived, u"", invitation.clanName.view());
}

void clanInvitationRequests(CMessengerClient& messenger, const ClientVector<clanInvitation>& invitations) {
    // Each invitation gets a popup entry of its own, just as if it had arrived alone.
    for (const clanInvitation& invitation : invitations)
        clanInvitationRequest(messenger, invitation);
}

}  // namespace

// Add_ClanMember only marks a known member as online; it is Add_New_ClanMember that puts somebody
// new into the clan. Both clan member lists and single changes are served from these rows, which
// are appended to those already there.
void addClanMemberHandlers(Rows& rows) {
    const Row own[] = {
        handlerRow<MSCL::Add_ClanMembers, addClanMembers>(),
        handlerRow<MSCL::ClanMembers_Info, clanMembersInfo>(),
        handlerRow<MSCL::UpData_Clan_MemberScore, clanMemberScore>(),
        handlerRow<MSCL::Add_ClanMember, clanMemberPresence<true>>(),
        handlerRow<MSCL::Logout_ClanMember, logoutClanMember>(),
        handlerRow<MSCL::Add_New_ClanMember, addNewClanMember>(),
        handlerRow<MSCL::Secede_Clan, secedeClan>(),
        handlerRow<MSCL::Secede_Clan_Member, secedeClanMember>(),
        handlerRow<MSCL::Join_Clan, joinClan>(),
        handlerRow<MSCL::Join_Clan_Answer, joinClanAnswer>(),
        handlerRow<MSCL::Join_Clan_Request, joinClanRequest>(),
        handlerRow<MSCL::JoinUser_Clan, joinUserClan>(),
        handlerRow<MSCL::Clan_JoinUser_List_Answer, clanJoinUserList>(),
        handlerRow<MSCL::Delete_JoinUser, deleteJoinUser>(),
        handlerRow<MSCL::Clan2User_Invitation_Request, clanInvitationRequest>(),
        handlerRow<MSCL::Clan2User_Invitation_Request_vector, clanInvitationRequests>(),
        ignoredRow<MSCL::Clan2User_Invitation>(ignoreClanMessage),
        ignoredRow<MSCL::Clan2User_Invitation_Answer_Answer>(ignoreClanMessage),
    };
    rows.insert(rows.end(), std::begin(own), std::end(own));
}

}  // namespace vantorel
