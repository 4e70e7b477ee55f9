// The windows of the popups, and the small pictures that they draw.

#include "sample_game/ui/popup_sheet.h"

#include "os/text.h"

namespace vantorel::sample {
namespace {

using namespace popup;
using theme::Icon;

// The frame starts 12 pixels down, so nothing is painted in the strip above it. The title is
// empty, as the caption texts go into the PopupCaptions picture instead. The chequer is four
// squares by three, at 6 pixels each.
void paintSimplePanel(Canvas& canvas) {
    const Box frame{0, 12, canvas.box().width, canvas.box().height - 12};
    theme::window(canvas, frame, "");
    theme::chequer(canvas, {14, frame.y + 9, 24, 18}, 6, white.withAlpha(0.85f));
}

void paintCaptions(Canvas& canvas) {
    // Pairs captions with their words. The order of the entries has no effect, because the row
    // comes from the value of the Caption.
    constexpr std::pair<Caption, std::string_view> captions[] = {
        {Caption::DeleteItem, "Delete item"}, {Caption::DefaultItems, "Default items"},
        {Caption::Notice, "Notice"},          {Caption::Exit, "Leave the game"},
        {Caption::AddFriend, "New friend"},   {Caption::DeleteFriend, "Remove friend"},
        {Caption::Kick, "Remove player"},     {Caption::Invitation, "Invitation"},
    };
    // A caption's value times captionSize.cy is the top of its row, and the text is placed 9
    // pixels below that: value 2 lands at 2 * cy + 9. A Caption without an entry leaves its row
    // blank.
    for (const auto& [caption, text] : captions)
        theme::heading(canvas, text, {3, float(static_cast<int32_t>(caption) * captionSize.cy) + 9}, 18,
                       Align::Left);
}

void paintLevelUp(Canvas& canvas) {
    theme::panel(canvas, canvas.box());
    // Centre of both the glow and the star, so the two move together. The glow is painted first,
    // and the star, 76 wide from x 20 to 96, then covers its middle.
    const Point badge{58, 108};
    canvas.shadow(Shape::circle(badge, 34), 12, {}, theme::sun.withAlpha(0.55f));
    theme::sticker(canvas, Icon::Star, {badge.x - 38, badge.y - 38, 76, 76}, theme::sun);
    // The two chequers run from x 14 to 62 and from 291 to 339, which puts them evenly about the
    // heading at x 176.
    theme::chequer(canvas, {14, 26, 48, 24}, 8, white.withAlpha(0.8f));
    theme::chequer(canvas, {291, 26, 48, 24}, 8, white.withAlpha(0.8f));
    theme::heading(canvas, "Level up!", {176, 38}, 42, Align::Centre, theme::sun);
}

// Writes the pictures that belong to no single popup window, along with a few marks and icons.
// Most fill their whole canvas by way of canvas.box() and so follow the size of the picture.
void paintFrameParts(const Folder& folder) {
    using enum LobbyPicture;
    const auto paint = [&](LobbyPicture picture, auto painter) { paintPicture(folder, picture, painter); };
    // FindFrame and MarkOut share this painter, which draws a fixed 65 by 65 square whatever the
    // size of their canvas.
    const auto frame = [](Canvas& canvas) { theme::highlight(canvas, {0, 0, 65, 65}); };
    paint(PopupBackdrop, [](Canvas& canvas) { canvas.fill(theme::ink.withAlpha(0.6f)); });
    paint(PopupPanel, paintSimplePanel);
    paint(AddFriendBackground, paintSimplePanel);
    paint(PopupCaptions, paintCaptions);
    paint(LevelUpBox, paintLevelUp);
    paint(FindFrame, frame);
    paint(MarkOut, frame);
    paint(DupClanMark,
          [](Canvas& canvas) { theme::pill(canvas, canvas.box(), theme::red, "Already taken"); });
    paint(ClanMarkBackground, [](Canvas& canvas) { theme::well(canvas, canvas.box()); });
    paint(DateTip, [](Canvas& canvas) { theme::card(canvas, canvas.box(), theme::steel, 5); });
    paint(InRoomIcon, [](Canvas& canvas) { theme::sticker(canvas, Icon::Flag, canvas.box(), theme::sun); });
    paint(ItemDaySelected, [](Canvas& canvas) { theme::icon(canvas, Icon::Tick, canvas.box(), theme::sun); });
    // Covers the canvas with cells of 172 by 50, row by row. The inset of 2 leaves a card of 168
    // by 46 in each cell, and so 4 pixels between neighbours.
    paint(Tooltips, [](Canvas& canvas) {
        for (float y = 0; y < canvas.box().height; y += 50)
            for (float x = 0; x < canvas.box().width; x += 172)
                theme::card(canvas, Box{x, y, 172, 50}.inset(2));
    });
}

// Boxes come from the same layout constants that the popups use, so a change of layout moves the
// painted field too when the pictures are written again.
void paintPrompts(const Folder& folder) {
    // Serves prompts that have a single edit box. The name is written to the left of the box, and
    // an empty name leaves the box without words.
    const auto prompt = [&](const Prompt& layout, Icon icon, std::string_view title, std::string_view name) {
        paintWindow(folder, layout.window, icon, title,
                    [&](PopupSheet& sheet) { sheet.field(name, layout.box); });
    };
    prompt(roomPasswordPrompt, Icon::Lock, "This room is locked", "Password");
    prompt(commentPrompt, Icon::Person, "Change your nickname", "New nickname");
    prompt(addFriendPrompt, Icon::People, "Add a friend", "Player's name");
    prompt(writeBoxPrompt, Icon::Shield, "Write to the clan board", "");
    prompt(welcomePrompt, Icon::Mail, "Welcome mail for new members", "");
    prompt(descriptionPrompt, Icon::Shield, "About your clan", "");
    prompt(allMembersPrompt, Icon::Mail, "Message to all members", "Message");
    prompt(findClanPrompt, Icon::Shield, "Find a clan", "Clan name");
    prompt(transferPrompt, Icon::Crown, "Hand over the clan", "New master");
    // The box covers both places that the invitation prompt may have.
    prompt({invitationWindow, {458, 360, 598, 393}}, Icon::Shield, "Invite to the clan", "Player's name");

    // Has a second line above its box, so the shared lambda does not fit. "Clan" ends 10 pixels
    // left of the box, the same column in which PopupSheet::field ends its names, and is placed 23
    // pixels above the box's top.
    paintWindow(folder, joinClanPrompt.window, Icon::Shield, "Ask to join a clan", [](PopupSheet& sheet) {
        const RECT& box = joinClanPrompt.box;
        sheet.label("Clan", box.left - 10, box.top - 23, Align::Right);
        sheet.field("Your message", box);
    });
    paintWindow(folder, newMail::window, Icon::Mail, "New mail", [](PopupSheet& sheet) {
        sheet.field("To", newMail::recipientBox);
        sheet.field("Message", newMail::textBox);
    });
}

// Paints what the three messenger tabs share, and then calls `paint` for the tab's own part, which
// therefore lies on top of the window, the hint and the well of the page bar.
void paintMessengerPage(const Folder& folder, const Window& window, const PageBar& bar, std::string_view hint,
                        const std::function<void(PopupSheet&)>& paint) {
    paintWindow(folder, window, Icon::People, "Messenger", [&](PopupSheet& sheet) {
        sheet.hint(hint, 497, 183);
        // The well is 22 wide and reaches 21 pixels above the track and 22 below it. A track from
        // y 200 to 500 gives a well from 179 to 522.
        sheet.well({bar.track.left, bar.track.top - 21, bar.track.left + 22, bar.track.bottom + 22});
        paint(sheet);
    });
}

void paintMessenger(const Folder& folder) {
    // The table edges common to the three tabs. The lambdas below read them without capturing
    // them, which compiles because they are constants used by value.
    constexpr int32_t left = 266, right = 725;
    paintMessengerPage(
        folder, friendsTab::window, friendsTab::bar, "Right-click a name", [](PopupSheet& sheet) {
            using namespace friendsTab;
            sheet.table(rows, left, right, {{name, "Friend"}, {clan, "Clan"}, {place, "Channel"}});
        });
    paintMessengerPage(folder, clanTab::window, clanTab::bar, "Right-click a name", [](PopupSheet& sheet) {
        using namespace clanTab;
        sheet.table(rows, left, right,
                    {{name, "Member"}, {points, "Clan points"}, {date, "Joined"}, {place, "Channel"}});
        // The lower half of the clan tab: a large well, a narrow one on its right, then the header
        // and the input field. These numbers are screen coordinates like the layout's, and the
        // sheet takes off the window's corner.
        sheet.well({left, 430, right, 576});
        sheet.well({728, 432, 750, 575});
        // PopupSheet has no header call of its own, so the theme is called directly and the area
        // has to go through sheet.box first. The header ends one pixel short of the label's right
        // edge and one below its bottom.
        theme::header(sheet.canvas,
                      sheet.box({left, chatLabel.top, chatLabel.right - 1, chatLabel.bottom + 1}));
        sheet.field("", chatInput);
    });
    paintMessengerPage(folder, mailTab::window, mailTab::bar, "Right-click a mail", [](PopupSheet& sheet) {
        using namespace mailTab;
        sheet.table(rows, left, right, {{title, "Message"}, {sender, "From"}});
    });

    paintWindow(folder, friendList::window, Icon::People, "Your friends", [](PopupSheet& sheet) {
        using namespace friendList;
        sheet.table(rows, 226, 798, {{name, "Friend"}, {clan, "Clan"}, {points, "EXP"}, {date, "Last seen"}});
        sheet.pageNumber(pageNumber);
        sheet.field("Add a friend by name", nameBox);
    });
    // No titles are passed, so the table gets no header strip, unlike the friend list above.
    paintWindow(folder, mailbox::window, Icon::Mail, "Mailbox", [](PopupSheet& sheet) {
        sheet.table(mailbox::rows, 174, 849);
        sheet.pageNumber(mailbox::pageNumber);
    });
}

void paintClanList(PopupSheet& sheet) {
    using namespace clanList;
    sheet.table(rows, 226, 798);
    // The areas count from the top of a row, so rows.y(row) is added to their middle. An area from
    // 4 to 20 puts its word 13 pixels below the top of the row. The word ends 8 pixels left of the
    // area, which leaves the area itself free.
    for (int32_t row = 0; row < rows.count; ++row)
        for (const auto& [text, area] : {std::pair{"Clan", name},
                                         {"Master", master},
                                         {"About", intro},
                                         {"Members", members},
                                         {"Points", points}})
            sheet.label(text, area.left - 8, rows.y(row) + (area.top + area.bottom) / 2 + 1, Align::Right);
    sheet.pageNumber(pageNumber);
}

/// Where a large emblem is drawn.
void paintEmblemPlace(PopupSheet& sheet, POINT at, std::string_view name) {
    // The well is 128 by 128 with its top left corner at `at`. An empty name, as in the emblem
    // picker, leaves just the well.
    sheet.well(RECT::at(at.x, at.y, 128, 128));
    sheet.label(name, at.x - 10, at.y + 12, Align::Right);
}

void paintNewClan(PopupSheet& sheet) {
    using namespace newClan;
    sheet.hint("Check that the name is free, then press OK.", nameBox.left, 190);
    sheet.field("Clan name", nameBox);
    sheet.field("About", introBox);
    paintEmblemPlace(sheet, emblem, "Emblem");
    sheet.hint("An emblem is a picture on a\nshield. No two clans have\nthe same one.", 522, 372);
}

void paintEmblemPicker(PopupSheet& sheet) {
    using namespace emblemPicker;
    // One well for the shields and one for the pictures, both 73 high. Their width follows perPage
    // and pitch: five places at a pitch of 70 would give 350 and 8 more for the margins.
    for (const int32_t top : {backsTop, frontsTop})
        sheet.well({left - 6, top - 4, left + perPage * pitch + 2, top + 69});
    sheet.label("Shield", left, backPage.top + 10);
    sheet.label("Picture", left, frontPage.top + 10);
    sheet.pageNumber(backPage);
    sheet.pageNumber(frontPage);
    paintEmblemPlace(sheet, emblem, "");
    sheet.label("An emblem costs", 328, 426, Align::Centre);
    // Drawn through the theme, so sheet.point has to turn the screen position into one in the
    // picture. The price is plain text and stands again in the hint of paintManagement, so a new
    // price has to be entered in both.
    theme::heading(sheet.canvas, "300 QIV", sheet.point(328, 448), 20, Align::Centre, theme::sun);
    // The field is a little larger than the balance on all sides. It gets no name, because here
    // the words stand on the right, 10 pixels beyond the balance.
    sheet.field("", {balance.left - 4, balance.top - 2, balance.right + 4, balance.bottom + 3});
    sheet.label("Your QIV", balance.right + 10, balance.top + 9);
}

void paintManagement(PopupSheet& sheet) {
    using namespace management;
    sheet.field("Clan name", {name.left - 3, name.top, name.right, name.bottom});
    // The left edge comes from `name` and the other three from `intro`, so that both fields start
    // in the same column.
    sheet.field("About", {name.left - 3, intro.top, intro.right, intro.bottom});
    paintEmblemPlace(sheet, emblem, "Emblem");
    sheet.hint("A new emblem costs 300 QIV.", 498, 334);
    // A tick box is 12 high, so adding 6 puts "Options" level with the middle of the box for
    // option B.
    sheet.label("Options", emblem.x - 10, optionBTick.y + 6, Align::Right);
    sheet.tick("Accept requests without asking me", optionBTick);
    sheet.tick("Take requests to join", optionATick);
}

void paintClanScore(PopupSheet& sheet) {
    using namespace clanScore;
    // Names go with figures by position, so a reordered figure needs its name moved as well. Too
    // many names fail to compile, while too few leave the last fields without one.
    constexpr std::string_view names[std::size(figures)] = {
        "Rank", "Clan points", "in speed races", "in item races", "Clan races", "won", "lost"};
    // Starting one pixel down and taking 2 off the row height leaves a free pixel above and below
    // the field.
    for (size_t i = 0; i < std::size(figures); ++i)
        sheet.field(names[i], RECT::at(figure.x, figures[i].y + 1, figure.width, rows.height - 2));
    theme::sticker(sheet.canvas, Icon::Trophy, sheet.box(RECT::at(530, 208, 48, 48)), theme::sun);
    theme::heading(sheet.canvas, "Best members", sheet.point(590, 234), 24, Align::Left);
    sheet.table(rows, name.x, 779, {{name, "Member"}, {points, "Points"}});
}

// The last argument, where given, is the screen y at which the window ends: with 602 and a window
// at y 150 the frame would be 452 high. Without it the frame reaches the bottom of the picture.
void paintClanWindows(const Folder& folder) {
    paintWindow(folder, clanList::window, Icon::Shield, "Clans", paintClanList, 602);
    paintWindow(folder, newClan::window, Icon::Shield, "Found a clan", paintNewClan, 535);
    paintWindow(folder, emblemPicker::window, Icon::Star, "Choose an emblem", paintEmblemPicker);
    paintWindow(folder, management::window, Icon::Gear, "Manage your clan", paintManagement, 495);
    paintWindow(folder, clanScore::window, Icon::Trophy, "Clan score", paintClanScore, 442);

    paintWindow(
        folder, memberList::window, Icon::People, "Clan members",
        [](PopupSheet& sheet) {
            using namespace memberList;
            sheet.table(rows, 266, 725,
                        {{name, "Member"}, {points, "Clan points"}, {date, "Joined"}, {place, "Channel"}});
            sheet.well({728, 209, 750, 531});
            sheet.hint("Right-click a member to write, make friends or race together.", 270, 550);
        },
        574);
    paintWindow(folder, joinRequests::window, Icon::People, "Requests to join", [](PopupSheet& sheet) {
        using namespace joinRequests;
        sheet.table(rows, 230, 812);
        sheet.pageNumber(pageNumber);
        sheet.tick("Send this mail to each new member", welcomeTick);
        // Reaches 8 pixels beyond the text on the left and 6 on the right, so that the border does
        // not touch the words.
        sheet.field("", {welcome.left - 8, welcome.top, welcome.right + 6, welcome.bottom});
    });
    paintWindow(folder, clanBoard::window, Icon::Shield, "Clan board", [](PopupSheet& sheet) {
        using namespace clanBoard;
        sheet.field("", notice);
        sheet.table(rows, notice.left, 857);
        sheet.pageNumber(pageNumber);
        sheet.hint("Right-click a post of yours to delete it.", notice.left + 2, 541);
    });
}

void paintPayment(PopupSheet& sheet) {
    using namespace payment;
    // The areas of this layout already count from the window's corner. sheet.box takes that corner
    // off, so it is added back: with a window at x 200, a left edge of 40 becomes -160 and then 40
    // again. An area passed to the sheet's own methods would land in the wrong place.
    const auto place = [&](const RECT& area) {
        return sheet.box(area).moved(float(window.x), float(window.y));
    };
    theme::card(sheet.canvas, place(preview).inset(-2));
    theme::well(sheet.canvas, place(description));
    // Both balances look alike: a field slightly larger than the area, the currency on its right
    // and "You have" 10 pixels above its top.
    for (const auto& [name, area] : {std::pair{"QIV", qivBalance}, {"Reveze", pointsBalance}}) {
        const Box balance = place(area);
        theme::field(sheet.canvas, {balance.x, balance.y, balance.width + 5, balance.height + 1});
        theme::label(sheet.canvas, name, {balance.right() + 10, balance.centre().y});
        theme::label(sheet.canvas, "You have", {balance.x + 1, balance.y - 10}, Align::Left, 12);
    }
}

// Paints one column of choices in a single state. The chosen and the plain look are separate
// pictures with the same layout.
void paintPeriods(Canvas& canvas, Icon coin, Color colour, bool chosen) {
    constexpr float height = payment::optionSize.cy;
    // Runs one row past the rental days, and that extra row is the purchase for good. With three
    // rental periods there would be four cards. The test on `row` below keeps the array from being
    // read past its end.
    for (size_t row = 0; row <= std::size(payment::rentalDays); ++row) {
        const Box cell{0, height * float(row), canvas.box().width, height - 2};
        theme::card(canvas, cell, chosen ? colour : theme::steel, 8);
        if (chosen)
            theme::highlight(canvas, cell);
        theme::sticker(canvas, coin, {7, cell.y + 9, 23, 23}, colour.lighter(0.3f));
        const std::string period =
            row < std::size(payment::rentalDays) ? format("%d days", payment::rentalDays[row]) : "For good";
        canvas.text(period, {98, cell.y + 11},
                    {.size = 13, .paint = chosen ? white : theme::pale, .align = Align::Right});
    }
}

void paintShopWindows(const Folder& folder) {
    using enum LobbyPicture;
    paintWindow(folder, payment::window, Icon::Bag, "Choose how to pay", paintPayment);
    for (const bool chosen : {true, false}) {
        // The chosen look goes to the named picture and the plain one to the next value of
        // LobbyPicture. PeriodQiv, PeriodRovir and PriceDigits must therefore each be followed
        // directly by their plain twin.
        const int greyed = chosen ? 0 : 1;
        paintPicture(folder, PeriodQiv + greyed,
                     [&](Canvas& canvas) { paintPeriods(canvas, Icon::Gem, theme::violet, chosen); });
        paintPicture(folder, PeriodRovir + greyed,
                     [&](Canvas& canvas) { paintPeriods(canvas, Icon::Coin, theme::orange, chosen); });
        // The zero comes after the nine in the strip, so a reader that picks a digit by position
        // has to take 1 from the first place and 0 from the last.
        paintPicture(folder, PriceDigits + greyed, [&](Canvas& canvas) {
            theme::digits(canvas, chosen ? theme::sun : white, "1234567890");
        });
    }
    for (const auto& [badge, text] : {std::pair{Off10, "-10%"}, {Off30, "-30%"}, {Off60, "-60%"}})
        paintPicture(folder, badge, [&, words = text](Canvas& canvas) {
            // A star with 14 points whose radii, 13 and 15.5, differ little, so it looks like a
            // seal. The text is held to a width of 25, just within the inner circle, which is 26
            // across.
            canvas.fill(Shape::star(canvas.box().centre(), 13, 15.5f, 14), theme::red);
            canvas.text(words, canvas.box().centre(), {.size = 12, .maxWidth = 25});
        });

    paintWindow(folder, newGift::window, Icon::Gift, "Send a gift", [](PopupSheet& sheet) {
        using namespace newGift;
        sheet.table(rows, left - 2, right + 11);
        sheet.well({408, 334, 430, 441});
        // The names stand above their boxes here, so the fields themselves are given empty ones.
        sheet.label("To", receiverBox.left + 2, receiverBox.top - 12);
        sheet.field("", receiverBox);
        sheet.label("Your message", messageBox.left + 2, messageBox.top - 12);
        sheet.field("", messageBox);
    });
    paintWindow(folder, giftBox::window, Icon::Gift, "Your gifts", [](PopupSheet& sheet) {
        using namespace giftBox;
        // The table's edges come from the first and last columns, with margins of 4 and 6, so it
        // widens along with them.
        sheet.table(rows, use.x - 4, message.right() + 6,
                    {{item, "Item"}, {days, "Days"}, {sender, "From"}, {message, "Message"}});
        sheet.pageNumber(pageNumber);
        sheet.hint("Right-click a gift to reply or to delete it.", use.x, 552);
    });
}

}  // namespace

// Runs the five groups in turn. A painter for a new popup has to be reached from one of them, as
// the painters above are local to this file.
void writePopupPictures(const Folder& folder) {
    paintFrameParts(folder);
    paintPrompts(folder);
    paintMessenger(folder);
    paintClanWindows(folder);
    paintShopWindows(folder);
}

}  // namespace vantorel::sample
