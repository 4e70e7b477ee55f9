// Founding, running and ending a clan, and the lists of clans.
#include "local_servers/messenger/messenger_service.h"

#include <algorithm>

namespace vantorel::servers {
namespace {

// The closed mark is the inverse of optionA, the same flag that makes apply refuse an application.
clanListEntry entryOf(const Clan& clan) {
    const clanInfo& info = clan.info;
    return {.clanIndex = info.clanIndex,
            .memberCount = info.memberCount,
            .points = clan.points(),
            .emblemFront = info.emblemFront,
            .emblemBack = info.emblemBack,
            .name = info.name,
            .masterName = info.masterName,
            .introduction = info.introduction,
            .closed = !info.optionA};
}

// A player who is unknown or has no clan still yields an entry with his name, so a caller can
// match each answer to the name it asked about.
roomSlotUser clanOfPlayer(const cstring& name, const Account* player) {
    if (!player || !player->clan)
        return {.name = name};
    const clanInfo& clan = player->clan->info;
    return {.name = name,
            .clanName = clan.name,
            .userIndex = player->index(),
            .emblemFront = clan.emblemFront,
            .emblemBack = clan.emblemBack};
}

}  // namespace

void MessengerService::serveClans() {
    serve(CLMS::Create_Clan, &MessengerService::createClan);
    serve(CLMS::Update_Clan_Info, &MessengerService::updateClan);
    serve(CLMS::Dissolve_Clan, &MessengerService::dissolveClan);
    serve(CLMS::Clan_Race_Result, &MessengerService::scoreClanRace);
    // Nothing is reserved by this check or by the one for emblems. createClan therefore repeats
    // both, as another clan may have taken the name in between.
    serve(CLMS::Check_Clan_Name, [this](Account& player, const cstring& name) {
        tell(player, MSCL::Check_Clan_Name, shortened(name), checkClanName(name));
    });
    serve(CLMS::Check_Clan_Emblem, [this](Account& player, int32_t front, int32_t back) {
        tell(player, MSCL::Check_Clan_Emblem, front, back, checkEmblem(player, front, back));
    });

    serve(CLMS::ClanInfo_Request, &MessengerService::sendClan);
    serve(CLMS::Clan_Member_List, [this](Account& player, uint16_t) { sendClan(player); });
    serve(CLMS::Clan_List, &MessengerService::sendClanList);
    serve(CLMS::RankInfo_Request, &MessengerService::sendClanRanking);
    // Shared by three requests, whichever key they carry. A default clanInfo is the answer when no
    // clan matches.
    const auto find = [this](Account& player, const auto& which) {
        const Clan* clan = world_.findClan(which);
        tell(player, MSCL::Find_Clan_Request, clan ? clan->info : clanInfo());
    };
    serve(CLMS::Find_Clan, find);
    serve(CLMS::Find_Clan_Index, find);
    serve(CLMS::Info_Clan, find);
    serve(CLMS::Find_User_Clan, [this](Account& player, const ClientVector<cstring>& names) {
        tell(player, MSCL::Find_User_Clan_Answer, listOf(names, [&](const cstring& name) {
                 return clanOfPlayer(name, world_.findAccount(name));
             }));
    });
}

// The gate for whatever only a master may do. It returns null both for a player without a clan and
// for an ordinary member, so code that must tell them apart looks at player.clan as well.
Clan* MessengerService::ledClan(const Account& player) {
    return player.clan && player.clan->master == &player ? player.clan : nullptr;
}

// Brings one member's client up to date: clan and members, then the board, then the group, and for
// the master also the applicants. It runs at logon, after joining, for a new master and on
// request, so it may run many times for the same player.
void MessengerService::sendClan(Account& player) {
    const Clan* clan = player.clan;
    if (!clan)
        return;
    // Done here rather than in enrol, since a member who logs on again also has to be put back
    // into the group.
    server().joinGroup(clan->group, player.messengerHost);
    const auto members = listOf(clan->members, [](const Account* member) { return clanMemberOf(*member); });
    tell(player, MSCL::Add_ClanMembers, clan->info, members);
    tell(player, MSCL::Clan_Board_Info, listOf(clan->posts | std::views::values), clan->notice);
    tell(player, MSCL::ClanMembers_Info, {}, clan->group, result::ok);
    if (ledClan(player))
        tell(player, MSCL::JoinUser_Clan, listOf(clan->applicants | std::views::values), result::ok);
}

void MessengerService::sendClanList(Account& player) {
    tell(player, MSCL::Clan_List_Request, listOf(world_.clans | std::views::values, entryOf), result::ok);
}

// Ranks the clans by points. Each entry is a clan, not a player, so its name fills both name
// fields.
void MessengerService::sendClanRanking(Account& player) {
    std::vector<rankInfo> entries;
    for (const auto& [index, clan] : world_.clans)
        entries.push_back({.emblemFront = clan.info.emblemFront,
                           .emblemBack = clan.info.emblemBack,
                           .points = clan.points(),
                           .index = index,
                           .name = clan.info.name,
                           .clanName = clan.info.name});
    // An index of 0 stands for having no clan to look for in the ranking.
    const Ranking ranking = rankByPoints(entries, player.clan ? player.clan->info.clanIndex : 0);
    tell(player, MSCL::RankInfo_Answer, ranking.top, ranking.nearby, ranking.ownRank,
         player.clan ? player.clan->points() : 0);
}

// The form of the name is checked first, so a bad name is reported as such without a lookup.
RmiResult MessengerService::checkClanName(const cstring& name) {
    if (!isGoodName(name))
        return result::badName;
    return world_.findClan(name) ? result::nameTaken : result::ok;
}

/// Any number of clans may go without an emblem.
RmiResult MessengerService::checkEmblem(const Account& player, int32_t front, int32_t back) {
    // Both halves must match for a clash: 3 and 5 collide with 3 and 5 but not with 3 and 6. The
    // player's own clan is left out, so a master can send his present emblem again; a founder has
    // no clan yet and is compared with all of them.
    const auto wearsIt = [&](const Clan& clan) {
        return &clan != player.clan && clan.info.emblemFront == front && clan.info.emblemBack == back;
    };
    // Only the pair 0 and 0 means no emblem. With 0 and 5 the emblem is checked like any other.
    const bool taken =
        (front != 0 || back != 0) && std::ranges::any_of(world_.clans | std::views::values, wearsIt);
    return taken ? result::emblemTaken : result::ok;
}

// Gathers every reason against founding a clan and returns the first that applies, so createClan
// can do its work without undoing anything.
RmiResult MessengerService::mayFound(const Account& player, const cstring& name, int16_t front,
                                     int16_t back) {
    if (player.clan)
        return result::alreadyInClan;
    // New clans stop at the pool size of a list entry because sendClanList puts all clans into one
    // list.
    if (world_.clans.size() >= clanListEntry::poolSize)
        return result::storeFull;
    const RmiResult nameOutcome = checkClanName(name);
    return nameOutcome != result::ok ? nameOutcome : checkEmblem(player, front, back);
}

// Founds a clan with the player as its master and first member. The money in the answer is his
// present balance; nothing is deducted here.
void MessengerService::createClan(Account& player, int16_t emblemFront, int16_t emblemBack,
                                  const cstring& name, const cstring& introduction, uint32_t,
                                  const cstring& firstNotice) {
    if (const RmiResult refusal = mayFound(player, name, emblemFront, emblemBack))
        return tell(player, MSCL::Create_Clan, {}, {}, player.profile.money, {}, refusal);

    const uint32_t index = world_.nextId();
    // Accounts keep pointers to this element in clan and appliedTo, so the container must not move
    // its elements when others are added or erased.
    Clan& clan = world_.clans[index];
    // memberCount is not set, since enrol counts the founder. optionA opens the clan to
    // applications; optionB keeps its default here.
    clan.info = {.clanIndex = index,
                 .masterIndex = player.index(),
                 .maxMembers = clanMemberInfo::poolSize,
                 .emblemFront = emblemFront,
                 .emblemBack = emblemBack,
                 .name = name,
                 .masterName = player.name(),
                 .foundedDate = dateText(),
                 .introduction = shortened(introduction),
                 .welcomeText = shortened(firstNotice),
                 .valid = 1,
                 .optionA = 1};
    // Master and group must be in place before sendClan, which joins the group and asks ledClan
    // whether to add the applicants.
    clan.master = &player;
    clan.group = server().createGroup();
    // Comes before the answer below, as clanMemberOf needs a player who already has his clan.
    enrol(player, clan);
    clan.notice = makePost(player, firstNotice, true);
    tell(player, MSCL::Create_Clan, clan.info, clanMemberOf(player), player.profile.money, clan.notice,
         result::ok);
    sendClan(player);
    for (Account* listener : players())
        sendClanList(*listener);
}

// Takes over only the fields that a master may choose. Name, master, index and counters in the
// request are ignored, and a player who leads no clan gets no answer.
void MessengerService::updateClan(Account& player, const clanInfo& wanted) {
    Clan* clan = ledClan(player);
    if (!clan)
        return;
    clanInfo& info = clan->info;
    const bool choseEmblem = wanted.emblemFront != 0 || wanted.emblemBack != 0;
    // Choosing no emblem, or one that is taken, keeps the present one while the other changes
    // still apply.
    if (choseEmblem && checkEmblem(player, wanted.emblemFront, wanted.emblemBack) == result::ok) {
        info.emblemFront = wanted.emblemFront;
        info.emblemBack = wanted.emblemBack;
    }
    info.introduction = shortened(wanted.introduction);
    info.welcomeText = shortened(wanted.welcomeText);
    info.optionA = wanted.optionA;
    info.optionB = wanted.optionB;
    info.optionC = wanted.optionC;
    // The master is a member too, so this message also shows him whether his emblem was accepted.
    tellClan(*clan, MSCL::UpDate_Clan_Info, info);
}

// Ends a clan in a fixed order: whatever needs a master, a member list or the group comes first,
// and the clan itself is erased last.
void MessengerService::dissolveClan(Account& player, const cstring& farewell) {
    Clan* clan = ledClan(player);
    if (!clan)
        return tell(player, MSCL::Dissolve_Clan, result::masterOnly);
    // Must run while the player still leads the clan, because mailClan checks that again.
    mailClan(player, farewell);
    // Each call erases one entry through withdrawApplication, which ends the loop. The name gets
    // an object of its own because the entry holding it disappears during the call. Afterwards no
    // account's appliedTo points to this clan.
    while (!clan->applicants.empty())
        answerApplicant(player, cstring(clan->applicants.begin()->second.name), false);
    tellClan(*clan, MSCL::Dissolve_Clan, result::ok);
    // The members are told before their pointers are cleared; the master is in the list and loses
    // his clan here as well.
    for (Account* member : clan->members)
        member->clan = nullptr;

    // Copied out, since the clan that holds the index is destroyed by the last statement.
    const uint32_t index = clan->info.clanIndex;
    // Goes through all accounts, online or not, so that no invitation outlives its clan.
    for (auto& [name, account] : world_.accounts)
        account.clanInvitations.erase(index);
    server().destroyGroup(clan->group);
    world_.clans.erase(index);
}

void MessengerService::scoreClanRace(Account& player, const cstring& winnersName, const cstring& losersName,
                                     int32_t winnersPoints, int32_t losersPoints, uint8_t) {
    Clan* winners = world_.findClan(winnersName);
    Clan* losers = world_.findClan(losersName);
    // A report counts only if it comes from a player who is in a room and belongs to one of two
    // different, existing clans. Anything else is dropped without an answer.
    if (!winners || !losers || winners == losers || player.room == 0 ||
        (player.clan != winners && player.clan != losers))
        return;
    ++winners->info.clanRaceWins;
    ++winners->info.itemRaces.wins;
    ++losers->info.clanRaceLosses;
    ++losers->info.itemRaces.losses;
    for (const auto& [clan, points] : {std::pair(winners, winnersPoints), std::pair(losers, losersPoints)}) {
        // Reported points are held between 0 and greatestReward: -50 adds nothing, and
        // greatestReward + 1 adds greatestReward. A clan's points therefore cannot fall through a
        // report.
        clan->info.itemRaces.points += std::clamp(points, 0, greatestReward);
        tellClan(*clan, MSCL::UpDate_Clan_Info, clan->info);
    }
}

}  // namespace vantorel::servers
