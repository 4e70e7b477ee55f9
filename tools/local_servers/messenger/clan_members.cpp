// Joining and leaving a clan, and changing its master.
#include "local_servers/messenger/messenger_service.h"

namespace vantorel::servers {
namespace {

// States sent in Join_Clan. apply reports waiting and answerClanInvitation reports joined, while a
// refusal sends 0, which neither name uses.
enum JoinState : uint8_t { joined = 1, waiting = 2 };

// Accepts a null clan, so callers can pass on a failed lookup unchecked. Having a clan already is
// tested first: a member who names an unknown clan gets alreadyInClan, not noSuchClan. An ok
// result proves that the clan is not null, and callers dereference it on that ground.
RmiResult mayJoin(const Account& player, const Clan* clan) {
    if (player.clan)
        return result::alreadyInClan;
    if (!clan)
        return result::noSuchClan;
    // The test is strict, because the player is not counted yet: at poolSize - 1 members one more
    // fits, at poolSize the clan is full.
    return clan->members.size() < clanMemberInfo::poolSize ? result::ok : result::clanFull;
}

}  // namespace

// Reads through player.clan without a check, so enrol sets the clan, the points and the joining
// date before it calls this.
clanMemberInfo clanMemberOf(const Account& player) {
    return {.clanIndex = player.clan->info.clanIndex,
            .userIndex = player.index(),
            .clanName = player.clanName(),
            .name = player.name(),
            .points = player.profile.experience,
            .clanPoints = player.clanPoints,
            .hostId = player.messengerHost,
            .nation = player.place.nation,
            .channel = player.place.channel,
            .room = int16_t(player.room),
            .date = player.joinedClan,
            .online = player.messengerHost != noHost};
}

void MessengerService::serveClanMembers() {
    // One generic lambda serves both requests, with findClan taking whichever key the request
    // carries. A failed lookup reaches apply as null and is refused there by mayJoin.
    const auto applyTo = [this](Account& player, const auto& which, const cstring& message) {
        apply(player, world_.findClan(which), message);
    };
    serve(CLMS::Join_Clan, applyTo);
    serve(CLMS::Join_Clan_Name, applyTo);
    serve(CLMS::Clan_Answer, &MessengerService::answerApplicant);
    // A player who leads no clan gets no answer at all.
    serve(CLMS::Clan_JoinUser_List_Request, [this](Account& player, uint16_t) {
        if (const Clan* clan = ledClan(player))
            tell(player, MSCL::Clan_JoinUser_List_Answer, listOf(clan->applicants | std::views::values),
                 result::ok);
    });
    serve(CLMS::Clan_To_User_Invitation, &MessengerService::inviteToClan);
    serve(CLMS::Clan_To_User_Invitation_Answer, &MessengerService::answerClanInvitation);
    serve(CLMS::Secede_Clan, &MessengerService::secede);
    serve(CLMS::Clan_Kick_Out, &MessengerService::expel);
    serve(CLMS::Clan_Mandate, &MessengerService::offerMastership);
    // The two numbers in the request are ignored. Whether the answer counts is decided by the
    // clan's stored heir.
    serve(CLMS::Clan_Mandate_Selected,
          [this](Account& player, uint32_t, uint32_t, bool accepted) { answerMastership(player, accepted); });
}

// Files an application with a clan. The player is told that he is waiting and the master gets the
// request; with optionB set, the master's consent is then given for him at once.
void MessengerService::apply(Account& player, Clan* clan, const cstring& message) {
    RmiResult outcome = mayJoin(player, clan);
    // The clan is dereferenced only after mayJoin returned ok, which rules out null. optionA must
    // be set for a clan to take applications, and a full list of applicants counts as closed too.
    if (outcome == result::ok && (!clan->info.optionA || clan->applicants.size() >= clanJoinUser::poolSize))
        outcome = result::clanClosed;
    if (outcome != result::ok)
        return tell(player, MSCL::Join_Clan, {}, 0, false, {}, 0, outcome);

    // A player has at most one application. The old one must go before appliedTo is overwritten,
    // or its entry would stay behind in the other clan's list with nothing pointing to it.
    withdrawApplication(player);
    player.appliedTo = clan;
    const clanJoinUser application{clan->info.clanIndex, player.index(), player.name(), dateText(),
                                   shortened(message)};
    clan->applicants[player.index()] = application;
    tell(player, MSCL::Join_Clan, {}, waiting, false, {}, clan->info.clanIndex, result::ok);
    tell(*clan->master, MSCL::Join_Clan_Request, application);
    // Runs the same path as an acceptance by hand, so the welcome mail names the master as its
    // sender.
    if (clan->info.optionB)
        answerApplicant(*clan->master, player.name(), true);
}

// Settles an application for the clan that the player leads. apply calls it for automatic consent
// and dissolveClan to turn everyone down, so it has to work without a request from the master.
// Refusals go to the master alone.
void MessengerService::answerApplicant(Account& player, const cstring& applicantName, bool accepted) {
    const auto refuse = [&](RmiResult why) {
        tell(player, MSCL::Join_Clan_Answer, 0, false, {}, 0, {}, why);
    };
    Clan* clan = ledClan(player);
    Account* applicant = world_.findAccount(applicantName);
    if (!clan)
        return refuse(result::masterOnly);
    if (!applicant || applicant->appliedTo != clan)
        return refuse(result::noSuchPlayer);
    // A refusal from mayJoin matters only when accepting: a clan that is full can still turn an
    // applicant down.
    if (const RmiResult refusal = mayJoin(*applicant, clan); refusal && accepted)
        return refuse(refusal);

    const cstring verdict = formatWide(
        accepted ? u"Welcome to the clan %s." : u"The clan %s has turned you down.", clan->info.name);
    // The verdict is stored as a mail and travels inside this answer. With a full mailbox deposit
    // returns an empty mail, and the answer is sent all the same.
    tell(*applicant, MSCL::Join_Clan_Answer, applicant->index(), accepted,
         deposit(*applicant, player, verdict), clan->info.clanIndex, clan->info.name, result::ok);
    // Needed for both verdicts. dissolveClan loops until the list of applicants is empty and
    // relies on the entry being erased here.
    withdrawApplication(*applicant);
    if (accepted) {
        enrol(*applicant, *clan);
        sendClan(*applicant);
    }
}

// Clears appliedTo and the clan's entry together and has the master drop it from his list. Without
// an application it does nothing, so callers need not check first.
void MessengerService::withdrawApplication(Account& player) {
    if (Clan* clan = std::exchange(player.appliedTo, nullptr)) {
        clan->applicants.erase(player.index());
        tell(*clan->master, MSCL::Delete_JoinUser, player.index());
    }
}

void MessengerService::inviteToClan(Account& player, const cstring& name) {
    const Clan* clan = ledClan(player);
    Account* guest = world_.findAccount(name);
    // The order matters: mayJoin takes the guest by reference, so it may run only once he is known
    // to exist.
    const RmiResult outcome = !clan    ? RmiResult{result::masterOnly}
                              : !guest ? RmiResult{result::noSuchPlayer}
                                       : mayJoin(*guest, clan);
    tell(player, MSCL::Clan2User_Invitation, outcome);
    if (outcome != result::ok)
        return;
    const clanInvitation invitation{.id = world_.nextId(),
                                    .clanIndex = clan->info.clanIndex,
                                    .senderIndex = player.index(),
                                    .clanName = clan->info.name,
                                    .senderName = player.name()};
    // Invitations are keyed by clan, and emplace keeps an existing entry. A second invitation from
    // the same clan, while the first is open, is not sent to the guest again.
    if (guest->clanInvitations.emplace(invitation.clanIndex, invitation).second)
        tell(*guest, MSCL::Clan2User_Invitation_Request, invitation);
}

void MessengerService::answerClanInvitation(Account& player, const cstring& clanName, bool accepted) {
    Clan* clan = world_.findClan(clanName);
    // The invitation is used up whichever way the player answers. erase returns 0 or 1, so a clan
    // that never invited him leaves this false.
    const bool invited = clan && player.clanInvitations.erase(clan->info.clanIndex);
    if (!accepted)
        return;
    // Without an invitation null is passed, which mayJoin turns into noSuchClan. Past this line
    // the clan is therefore not null.
    if (const RmiResult refusal = mayJoin(player, invited ? clan : nullptr))
        return tell(player, MSCL::Join_Clan, {}, 0, false, {}, 0, refusal);
    tell(player, MSCL::Join_Clan, clanName, joined, true, {}, clan->info.clanIndex, result::ok);
    enrol(player, *clan);
    sendClan(player);
}

/// Tells the older members, but not the new one.
void MessengerService::enrol(Account& player, Clan& clan) {
    // Joining by any route ends an open application, so nobody is a member of one clan and an
    // applicant to another.
    withdrawApplication(player);
    player.clanInvitations.clear();
    // Clan, points and date have to be set before clanMemberOf reads them for the message below.
    player.clan = &clan;
    player.clanPoints = 0;
    player.joinedClan = dateText();
    // memberCount is kept in step with members by hand, here and in removeMember.
    ++clan.info.memberCount;
    tellClan(clan, MSCL::Add_New_ClanMember, clanMemberOf(player));
    // Added only after tellClan has gone through the list, which is what leaves the newcomer out.
    // For a founder the list is still empty and nobody is told.
    clan.members.push_back(&player);
    // friendOf carries the clan name, so friends are told after the clan is set. The player may
    // have been accepted while offline, hence the test of his host.
    announceToFriends(player, player.messengerHost != noHost);
}

// A master has to hand the clan over or dissolve it before he can leave. A player without a clan
// gets ok, and an open application is withdrawn on the way.
void MessengerService::secede(Account& player) {
    if (ledClan(player))
        return tell(player, MSCL::Secede_Clan, result::masterMustStay);
    withdrawApplication(player);
    if (player.clan)
        removeMember(player);
    tell(player, MSCL::Secede_Clan, result::ok);
}

void MessengerService::expel(Account& player, const cstring& name) {
    const Clan* clan = ledClan(player);
    Account* member = world_.findAccount(name);
    // Invalid requests are dropped without an answer. The last test keeps a master from removing
    // himself, which would leave the clan led by a non-member.
    if (!clan || !member || member->clan != clan || member == &player)
        return;
    // Runs before the message so that clan->info already holds the lower member count. The
    // expelled player is off the list by then and has to be told separately.
    removeMember(*member);
    tell(*member, MSCL::Secede_Clan_Member, name, clan->info);
}

void MessengerService::removeMember(Account& member) {
    Clan& clan = *member.clan;
    // An open offer of mastership is declined first, while member.clan is still set, because
    // answerMastership finds the clan through it. Otherwise heir would go on pointing to someone
    // outside the clan.
    if (clan.heir == &member)
        answerMastership(member, false);
    member.clan = nullptr;
    // Erased before tellClan, so the message reaches those who stay; secede and expel tell the
    // leaver themselves.
    std::erase(clan.members, &member);
    --clan.info.memberCount;
    server().leaveGroup(clan.group, member.messengerHost);
    tellClan(clan, MSCL::Secede_Clan_Member, member.name(), clan.info);
    announceToFriends(member, member.messengerHost != noHost);
}

void MessengerService::offerMastership(Account& player, uint32_t userIndex) {
    Clan* clan = ledClan(player);
    Account* heir = world_.findAccount(userIndex);
    if (!clan)
        return tell(player, MSCL::Clan_Mandate, result::masterOnly);
    if (!heir || heir->clan != clan || heir == &player)
        return tell(player, MSCL::Clan_Mandate, result::noSuchPlayer);
    if (heir->messengerHost == noHost)
        return tell(player, MSCL::Clan_Mandate, result::playerOffline);
    // There is one heir at a time. If the master asks A and then B, A's later answer no longer
    // matches heir and is ignored.
    clan->heir = heir;
    tell(player, MSCL::Clan_Mandate, result::ok);
    tell(*heir, MSCL::Clan_Mandate_Select, player.index());
}

// Also called by removeMember, with false, when the heir leaves. An answer from anyone but the
// current heir has no effect.
void MessengerService::answerMastership(Account& player, bool accepted) {
    Clan* clan = player.clan;
    if (!clan || clan->heir != &player)
        return;
    clan->heir = nullptr;
    // Sent before the change because it names the old master: when 5 hands over to 9, it carries 5
    // and 9, and only then does masterIndex become 9.
    tellClan(*clan, MSCL::Clan_Mandate_Answer, clan->master->index(), player.index(), player.name(), accepted,
             result::ok);
    if (!accepted)
        return;
    // ledClan goes by the pointer, while clients see the copies in info, so all three change
    // together.
    clan->master = &player;
    clan->info.masterIndex = player.index();
    clan->info.masterName = player.name();
    // ledClan now holds for him, so this also brings him the list of applicants.
    sendClan(player);
}

}  // namespace vantorel::servers
