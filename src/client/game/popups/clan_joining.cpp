// Finding, joining and founding a clan.

#include "client/game/lobby/emblems.h"
#include "client/game/online/clan_requests.h"
#include "client/game/popups/dialog.h"
#include "client/game/popups/drawers.h"
#include "client/platform/window/virtual_keys.h"
#include "client/state/ui_buttons.h"

namespace vantorel::popup {
namespace {

using enum ButtonId;

// Draws the clan list, the name search, the join request, the founding form and the emblem picker,
// and acts on their answers. The windows hand work to each other through lobby() and
// app().community: the search leaves a page number and a row for the list to frame, and the picker
// leaves two emblem layers for the founding form to draw and send. Each draw function places its
// buttons and reads its keys first, and only then asks for the answers. Requests go out only in
// net mode.
constexpr Global<uint32_t> newClanTabTime{0x9e9d10};

/// The player was told, since the last founding, that no emblem is chosen.
bool noLogoWarned = false;

void drawClanRow(int32_t line, POINT cursor) {
    using namespace clanList;
    const ClanListRow& clan = lobby().clanListRows[line];
    const int32_t top = rows.y(line);
    const auto write = [&](const RECT& box, std::string_view text) {
        drawLine(text, RECT::at(box.left, top + box.top, box.width(), box.height()), DT_LEFT);
    };
    if (clan.inUse) {
        drawEmblemAt({emblemX + 2, top + 2}, 58, clan.emblemFront, clan.emblemBack,
                     clan.name == lobby().clan.clanName);
        write(name, clan.name);
        write(master, clan.masterName);
        write(members, numberText(clan.memberCount));
        write(points, numberText(clan.points));
        write(intro, clan.intro);
    }
    const POINT join{joinButton.x, top + joinButton.y};
    const UiButton& button = uiButton(JoinClan);
    // The hovered row is recorded even for a clan that takes nobody, and nothing here clears it,
    // so it keeps its last value when the cursor leaves the button.
    if (clan.inUse && RECT::at(join.x, join.y, button.width, button.height).contains(cursor))
        lobby().hoveredClanRow = line;
    // A clan one short of maxClanMembers still takes one more; of the values of closed, only 1
    // shuts it.
    const bool takesMembers = clan.inUse && clan.memberCount < maxClanMembers && clan.closed != 1;
    placeIf(takesMembers && app().community.clanState == ClanState::None, JoinClan, join);
}

void showClanListPage(int32_t page) {
    lobby().clanListPage = page;
    if (app().netMode)
        fillClanPage(gameClient().messenger);
}

/// Turns the clan list to the page of the typed name.
void findClanPage() {
    const auto wanted = rawText<256>(app().boxes.findClanBox);
    if (wanted.empty())
        return showNotice("클랜이름을 넣으시오.");

    CommunityState& state = app().community;
    // The search turns the real page as it goes, so the page to return to on a miss must be kept
    // here.
    const int32_t pageBefore = lobby().clanListPage;
    // The first exact match ends the search with its page left showing. With a page count of 0 the
    // loop does not run, and the name counts as not found.
    for (int32_t page = 1; page <= lobby().clanListPageCount; ++page) {
        showClanListPage(page);
        for (int32_t line = 0; line < clanListRowCount; ++line)
            if (const ClanListRow* clan = usedRow(lobby().clanListRows, line); clan && clan->name == wanted) {
                // This is the line within the page, not a place in the whole list: a match on the
                // third line of page 4 leaves page 4 and row 2.
                state.foundClanRow = line;
                state.foundClanShown = true;
                return;
            }
    }
    showNotice(TextId::ClanNotFound);
    showClanListPage(pageBefore);
    state.foundClanShown = false;
}

bool emblemChosen() {
    return lobby().emblemChoice.chosenFront != 0 || lobby().emblemChoice.chosenBack != 0;
}

void drawChosenEmblem(POINT at) {
    if (emblemChosen())
        drawEmblemAt(at, 100, lobby().emblemChoice.chosenFront, lobby().emblemChoice.chosenBack);
}

void foundClan() {
    if (!app().community.clanNameChecked)
        return showNotice(TextId::ClanNameUnchecked);
    if (!app().netMode)
        return;

    auto name = typedText<128>(app().boxes.clanNameBox);
    auto introduction = typedText<128>(app().boxes.clanIntroBox);
    const bool incomplete = name.empty() || introduction.empty();
    if (incomplete)
        showNotice(TextId::ClanFieldsMissing);
    // Both texts are tested before either result is used. Joined into one condition, a bad name
    // would keep the introduction from being tested.
    const bool badName = refuseBadWord(name.units);
    const bool badIntroduction = refuseBadWord(introduction.units);
    if (incomplete || badName || badIntroduction)
        return;
    // The flag is set only when no emblem is chosen: the first OK turns it from false to true and
    // stops with the notice, and the second finds it true and goes on.
    if (!emblemChosen() && !std::exchange(noLogoWarned, true))
        return showNotice(u"No clan logo chosen. Press OK again to create the clan without one.");

    // Cleared once the request is due, so the next founding without an emblem warns again.
    noLogoWarned = false;
    const EmblemChoice& emblem = lobby().emblemChoice;
    // The back layer goes before the front here; sendCheckClanEmblem takes them the other way
    // round.
    sendCreateClan(gameClient(), name, introduction, emblem.chosenBack, emblem.chosenFront);
}

/// One of the two rows of pictures in the emblem picker.
struct EmblemStrip {
    bool fronts;
    int32_t top;
    int32_t pictureCount;
    int32_t& page;
    int32_t& pageCount;
    int32_t& chosen;
    // The last picture clicked in this strip. It is kept apart from chosen, which Cancel sets to 0
    // while this stays.
    int32_t& lastChecked;
};

/// True when the player has picked a picture that the server has not checked.
bool runEmblemStrip(const EmblemStrip& strip, bool mouseDown, POINT cursor) {
    using namespace emblemPicker;
    strip.pageCount =
        static_cast<int32_t>(static_cast<long double>(strip.pictureCount) * 0.2L + *pageRounding);
    // The page may have been stepped out of range. The lower bound is applied last, so a page
    // count of 0 still gives page 1.
    strip.page = std::max(std::min(strip.page, strip.pageCount), 1);
    const int32_t first = 1 + (strip.page - 1) * perPage;

    bool changed = false;
    // Ids start at 1, as 0 means no choice, and stop below pictureCount: a count of 4 offers 1, 2
    // and 3.
    for (int32_t id = first; id < std::min(first + perPage, strip.pictureCount); ++id) {
        const int32_t x = left + (id - first) * pitch;
        if (mouseDown && RECT::at(x + 6, strip.top + 3, pitch, 55).contains(cursor)) {
            strip.chosen = id;
            // True only when the id differs from the last one checked, so holding the button on a
            // picture asks the server once, not every frame.
            changed = std::exchange(strip.lastChecked, id) != id;
        }
        drawEmblemAt({x + 3, strip.top + 3}, 58, strip.fronts ? id : noEmblemLayer,
                     strip.fronts ? noEmblemLayer : id);
        if (id == strip.chosen)
            drawPicture(LobbyPicture::MarkOut, x, strip.top, faded());
    }
    return changed;
}

}  // namespace

void drawClanList(Popups&, PopupScratch&, POINT cursor) {
    using namespace clanList;
    drawPicture(window.picture, window.x, window.y, faded());
    for (int32_t line = 0; line < rows.count; ++line) {
        // Each row's pass draws the found clan's frame, under the rows that follow it.
        if (app().community.foundClanShown)
            drawPicture(LobbyPicture::FindFrame, emblemX, rows.y(app().community.foundClanRow), faded());
        drawClanRow(line, cursor);
    }
    drawPageNumber(lobby().clanListPage, lobby().clanListPageCount, pageNumber);
    placeCloseBox(window);
    drawButtons({ClanListPrevious, ClanListNext, FindClan});
    takeEnterAndEscape(Close);
    closeOnAnswer();
}

void drawFindClan(Popups&) {
    drawPrompt(findClanPrompt, app().boxes.findClanBox);
    drawOkCancel({540, 405}, 607);
    takeEscape();
    takeEnter(std::nullopt);
    if (confirmed())
        findClanPage();
}

void drawJoinClan(Popups&) {
    drawPrompt(joinClanPrompt, app().boxes.joinMessageBox);
    drawOkCancel({619, 423}, 686);
    takeEnterAndEscape();
    if (!confirmed())
        return;

    // Only the clan list goes: the slot below may hold a popup the player never answered, which would
    // vanish with it. The notice that the request went out comes only when it did: an empty or refused
    // message would otherwise be reported as sent.
    closePopups(PopupKind::ClanList);
    auto message = typedText<256>(app().boxes.joinMessageBox);
    if (message.empty())
        return showNotice(TextId::MessageMissing);
    if (refuseBadWord(message.units))
        return;
    // slot().textWide names the clan: an accepted invitation opens this popup with the inviting
    // clan's name there.
    if (app().netMode)
        sendJoinClanName(gameClient(), slot().textWide, message);
    showNotice(TextId::JoinRequestSent);
}

void drawCreateClan(Popups&, PopupScratch&) {
    const EditBoxes& boxes = app().boxes;
    drawPicture(newClan::window.picture, newClan::window.x, newClan::window.y, faded());
    drawTextBox(boxes.clanNameBox, newClan::nameBox);
    drawTextBox(boxes.clanIntroBox, newClan::introBox);
    drawChosenEmblem(newClan::emblem);
    drawButtons({CheckClanName});
    place(ChooseEmblem, {520, 442});
    place(DialogOk, {611, 490});
    place(MessageCancel, {679, 490});
    takeEnterAndEscape(DialogOk);
    placeCloseBox(newClan::window);
    tabBetween(boxes.clanNameBox, boxes.clanIntroBox, *newClanTabTime);

    // After a yes it is the server's answer that closes the popup.
    const Answers given = answers();
    if (given.yes) {
        foundClan();
        lobby().popupUp = false;
    }
    // Tested on its own, since one frame can give both answers; the founding then runs before the
    // close.
    if (given.no)
        closePopup();
}

void drawCreateClanMark(Popups&, PopupScratch&, POINT cursor) {
    using namespace emblemPicker;
    EmblemChoice& choice = lobby().emblemChoice;
    drawPicture(window.picture, window.x, window.y, faded());

    const bool mouseDown = keyActive(VK_LBUTTON);
    // Each strip's result is kept in its own variable, so both strips are run and drawn each
    // frame; joined with ||, a new back would skip the front strip.
    const bool newBack = runEmblemStrip({false, backsTop, emblems().backCount, choice.backPage,
                                         choice.backPages, choice.chosenBack, choice.lastCheckedBack},
                                        mouseDown, cursor);
    const bool newFront = runEmblemStrip({true, frontsTop, emblems().frontCount, choice.frontPage,
                                          choice.frontPages, choice.chosenFront, choice.lastCheckedFront},
                                         mouseDown, cursor);
    if ((newBack || newFront) && app().netMode)
        sendCheckClanEmblem(gameClient(), choice.chosenFront, choice.chosenBack);

    const bool isFree = app().community.emblemFree;
    drawChosenEmblem(emblem);
    // The duplicate mark needs both layers: with one of them still 0, a false emblemFree shows
    // nothing.
    if (!isFree && choice.chosenFront != 0 && choice.chosenBack != 0)
        drawPicture(LobbyPicture::DupClanMark, 264, 380, faded());
    drawLine(numberText(app().qiv), balance);
    drawPageNumber(choice.backPage, choice.backPages, backPage);
    drawPageNumber(choice.frontPage, choice.frontPages, frontPage);
    placeIf(isFree, BuyEmblem, {663, 505});
    drawButtons({EmblemBackPrevious, EmblemBackNext, EmblemFrontPrevious, EmblemFrontNext});
    placeCloseBox(window);

    takeEnterAndEscape(BuyEmblem);
    const Answers given = answers();
    // Yes leaves the pick in place for the founding form. No sets both layers to 0, and foundClan
    // then treats the emblem as not chosen.
    if (given.yes)
        closePopup();
    if (given.no) {
        choice.chosenFront = choice.chosenBack = 0;
        closePopup();
    }
}

}  // namespace vantorel::popup
