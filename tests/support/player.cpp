/*
 * Drives a running game the way a player would: input steps go out through `play` and `send`, and
 * their effect is read back from the game's state with `look`. Clicks are repeated until a
 * condition holds, and comesTrue turns a timeout, an ended game or trouble into a failure that
 * carries the log. The steps build on each other: channel, room list, waiting room, race. The
 * Driver steers from a thread of its own, so it reads and feeds the same game while the test goes
 * on.
 */
#include "support/player.h"

#include "client/game/hud/race_hud.h"
#include "client/state/chat.h"
#include "client/state/popups.h"
#include "client/state/racers.h"
#include "os/clock.h"
#include "os/process.h"
#include "support/race.h"

#include <algorithm>

namespace vantorel::test {
namespace {

constexpr POINT firstChannel{390, 300};
constexpr POINT firstRoom{600, 150};
constexpr POINT oneLap{311, 580};

bool isOn(RunningGame& game, MainMenu screen) {
    return game.look(theLobby)->mainMenu == screen;
}

/// The middle of the card of the n-th place beside the player's own.
POINT cardOfPlace(int32_t place) {
    // Four cards to a row: place 5 is column 1 of row 1, so its middle lies at 303 + 175 + 86 =
    // 564 across and 126 + 213 + 100 = 439 down.
    return {303 + 175 * (place % 4) + 86, 126 + 213 * (place / 4) + 100};
}

std::string clickAt(POINT place) {
    return format("move %d %d\nwait 100\nclick %d %d", place.x, place.y, place.x, place.y);
}

POINT middleOf(RunningGame& game, ButtonId id) {
    const UiButton button = game.look(theUiButtons)->buttons[static_cast<int>(id)];
    return {int(button.position.x) + button.width / 2, int(button.position.y) + button.height / 2};
}

/// With the title typed.
Outcome openCreateRoom(RunningGame& game, const std::string& title) {
    const Outcome open =
        clickUntil(game, ButtonId::CreateRoom, [&] { return game.look(theLobby)->createRoomOpen; });
    if (open)
        game.play("wait 800\ntext " + title);
    return open;
}

// The condition is tried before the steps, so nothing is played when it already holds or when the
// effect of the last try came late. The steps are made afresh for each try. A try gives its effect
// three seconds; the 60 seconds are checked between tries, so the last one may run past them.
Outcome repeatUntil(RunningGame& game, const std::function<std::string()>& steps,
                    const std::function<bool()>& condition) {
    return comesTrue(
        game, [&] { return condition() || (game.play(steps()) && eventually(condition, 3)); }, 60);
}

}  // namespace

Outcome comesTrue(RunningGame& game, const std::function<bool()>& condition, int seconds) {
    bool held = false;
    // The wait also stops when the game ends, so `held` keeps which of the two it was. Without
    // that, a game that has ended would cost the whole timeout.
    eventually([&] { return (held = condition()) || game.ended(); }, seconds);
    if (held && game.trouble().empty())
        return testing::AssertionSuccess();
    keepPicture(game, "failure");
    const std::string log = game.log();
    // The minimum keeps the start of the cut from wrapping below zero when the log is shorter than
    // 3000 characters.
    return testing::AssertionFailure()
           << game.trouble() << log.substr(log.size() - std::min<size_t>(log.size(), 3000));
}

Outcome reaches(RunningGame& game, MainMenu screen) {
    // Back from a race, the room's records still hold the race's state until the first lobby frame.
    return comesTrue(game, [&] {
        const auto app = game.look(theApp);
        return isOn(game, screen) && app->inLobby && !app->returnedFromRace;
    });
}

Outcome hears(RunningGame& game, std::string_view words) {
    const auto says = [&](const ChatLine& line) {
        return line.shown &&
               (line.wide ? toUtf8(line.wideText) : line.text.c_str()).find(words) != std::string::npos;
    };
    return comesTrue(game, [&] { return std::ranges::any_of(game.look(theChat)->main.lines, says); });
}

Outcome showsNotice(RunningGame& game, std::string_view words) {
    const auto says = [&](const PopupSlot& slot) {
        const std::string text = lowerCase(slot.wide ? toUtf8(slot.titleWide) : slot.title.c_str());
        return slot.active && text.find(words) != std::string::npos;
    };
    return comesTrue(game, [&] { return std::ranges::any_of(game.look(thePopups)->slots, says); });
}

Outcome dismissNotice(RunningGame& game) {
    // Input sees a popup from the first frame that draws it until the frame after it has faded out, while
    // its slot shows it from opening to the end of the fade: keys sent in between would be lost.
    const auto closed = [&] {
        const auto popups = game.look(thePopups);
        return !popups->anyOpen && std::ranges::none_of(popups->slots, &PopupSlot::active);
    };
    return clickUntil(game, ButtonId::MessageOk, closed);
}

Outcome clickUntil(RunningGame& game, POINT place, const std::function<bool()>& condition) {
    return repeatUntil(
        game, [&] { return clickAt(place); }, condition);
}

Outcome clickUntil(RunningGame& game, ButtonId button, const std::function<bool()>& condition) {
    // The button's place is looked up again for each click, so a button that is still moving or
    // not yet laid out is followed.
    return repeatUntil(
        game, [&] { return clickAt(middleOf(game, button)); }, condition);
}

Outcome say(RunningGame& game, const std::string& line) {
    game.play("key Return\nwait 600\ntext " + line + "\nkey Return");
    return hears(game, line);
}

Outcome enterChannel(RunningGame& game, int channel) {
    if (Outcome started = reaches(game, MainMenu::ChannelChoice); !started)
        return started;
    // Channel 5 is column 1 of row 1: 390 + 171 = 561 across, 300 + 195 = 495 down.
    const POINT card{firstChannel.x + 171 * (channel % 4), firstChannel.y + 195 * (channel / 4)};
    // Clicking ends as soon as the channel choice is left, whichever screen comes next. Waiting
    // for the room list here instead would go on clicking at the card's place on the screens in
    // between.
    return clickUntil(game, card, [&] { return !isOn(game, MainMenu::ChannelChoice); })
               ? reaches(game, MainMenu::RoomList)
               : testing::AssertionFailure() << "no channel opens";
}

Outcome createRoom(RunningGame& game, const std::string& title, const std::string& choices) {
    if (Outcome open = openCreateRoom(game, title); !open)
        return open;
    game.play(choices);
    return clickUntil(game, ButtonId::CreateRoomOk, [&] { return isOn(game, MainMenu::WaitingRoom); });
}

Outcome createRoom(RunningGame& game, const std::string& title, POINT modeTile, RoomType mode) {
    if (Outcome open = openCreateRoom(game, title); !open)
        return open;
    if (Outcome chosen =
            clickUntil(game, modeTile, [&] { return game.look(theLobby)->newRoom.type == mode; });
        !chosen)
        return chosen;
    return clickUntil(game, ButtonId::CreateRoomOk, [&] { return isOn(game, MainMenu::WaitingRoom); });
}

Outcome enterFirstRoom(RunningGame& game) {
    const auto steps = [&] { return clickAt({810, 581}) + "\nwait 1000\n" + clickAt(firstRoom); };
    return repeatUntil(game, steps, [&] { return isOn(game, MainMenu::WaitingRoom); });
}

Outcome quickJoin(RunningGame& game) {
    return clickUntil(game, ButtonId::QuickSpeedSingle, [&] { return isOn(game, MainMenu::WaitingRoom); });
}

Outcome getReady(RunningGame& game) {
    return clickUntil(game, ButtonId::Ready,
                      [&] { return game.look(theRacerSlots)->records[game.look(theApp)->localSlot].ready; });
}

Outcome chooseOneLap(RunningGame& game) {
    return clickUntil(game, oneLap, [&] { return game.look(theApp)->laps == 1; });
}

Outcome startRace(RunningGame& game) {
    // The results of the race before stay up until the new race has been set up.
    return clickUntil(game, ButtonId::Start, [&] {
        const auto app = game.look(theApp);
        return app->inRace && !app->resultsShown;
    });
}

int32_t racersInRoom(RunningGame& game) {
    const auto slots = game.look(theRacerSlots);
    // The count is limited to the first racerSlotCount records, the ones that stand for places in
    // the room.
    return static_cast<int32_t>(
        std::ranges::count(std::span(slots->records).first(racerSlotCount), true, &RacerRecord::inUse));
}

Outcome addBots(RunningGame& game, int32_t racers) {
    // Places leave out the player's own, so a room of one starts at place 0 and waits for 0 + 2 =
    // 2 racers. For four racers the loop runs over places 0, 1 and 2. A room that already holds
    // enough is left as it is.
    for (int32_t place = racersInRoom(game) - 1; place < racers - 1; ++place) {
        const POINT card = cardOfPlace(place);
        const std::string steps =
            format("move %d %d\nwait 150\nrclick %d %d", card.x, card.y, card.x, card.y);
        const int32_t wanted = place + 2;
        const auto added = [&] { return racersInRoom(game) >= wanted; };
        if (Outcome seated = comesTrue(
                game, [&] { return added() || (game.play(steps) && eventually(added, 3)); }, 60);
            !seated)
            return seated << "place " << place << " holds no bot";
    }
    return testing::AssertionSuccess();
}

Outcome finishesRace(RunningGame& game, int stallSeconds) {
    // A snapshot of how far each racer has come. A change in a single one counts as movement, so
    // the player's own car may stand still while others drive.
    const auto marks = [&] {
        std::vector<std::pair<int32_t, int32_t>> passed;
        for (const RacerRecord& racer : std::span(game.look(theRacerSlots)->records).first(racerSlotCount))
            passed.emplace_back(racer.checkpoint, racer.progressKey);
        return passed;
    };
    const auto shown = [&] { return game.look(theApp)->resultsShown; };
    const int64_t end = os::steadyMilliseconds() + 600'000;
    for (auto last = marks(); !shown(); last = marks()) {
        // Each round waits for a change from the newest snapshot, so the stall time starts again
        // after every movement. The results count as well, since nobody may move once they show.
        if (Outcome moving = comesTrue(
                game, [&] { return shown() || marks() != last; }, stallSeconds);
            !moving)
            return moving << "\nno racer passed a checkpoint for " << stallSeconds << " s";
        // This limit is looked at only after a movement. With a stall time of 90 s, a race that
        // freezes after 599 s is therefore reported as stalled at about 689 s, not as too long.
        if (os::steadyMilliseconds() > end && !shown())
            return testing::AssertionFailure() << "the race did not end in ten minutes";
    }
    return testing::AssertionSuccess();
}

Outcome listsEveryRacer(RunningGame& game) {
    return comesTrue(game, [&] {
        // The rows must number racerSlotCount, so this holds only for a race with every place
        // taken, as addBots fills them by default.
        return std::ranges::count(game.look(theRaceHud)->rows, true, &ResultRow::used) == racerSlotCount;
    });
}

void keepPicture(RunningGame& game, const std::string& name) {
    if (const auto folder = os::environment("VANTOREL_TEST_PICTURES"))
        game.play("shot " + *folder + "/" + name + ".png\nwait 200");
}

std::vector<std::string> drawingOnlyForPictures() {
    // The same variable turns on the screenshots in keepPicture, so pictures are not taken of a
    // game that draws nothing.
    if (os::environment("VANTOREL_TEST_PICTURES"))
        return {};
    return {"VANTOREL_GRAPHICS=null"};
}

// The thread is the last member: it starts after the others are built, and is stopped and joined
// before they go. The game must outlive the driver, and the goal is called on the driver's thread.
Driver::Driver(RunningGame& game, Goal goal)
    : game_(game), goal_(std::move(goal)), thread_([this](const std::stop_token& stop) {
          for (; !stop.stop_requested(); os::sleepMilliseconds(15))
              steer();
          // Keys still down would stay down in the game after the driver has gone. Each `hold`
          // takes its key out of the set, which ends the loop.
          while (!held_.empty())
              hold(*held_.begin(), false);
      }) {}

void Driver::steer() {
    const auto game = game_.look(theApp);
    if (!game->inRace || !game->raceRunning)
        return;
    const auto checkpoints = game_.look(theCheckpoints);
    // A map index outside the table is clamped into it, and a map without checkpoints of its own
    // falls back to the first block.
    const CheckpointBlock& own = checkpoints->blocks[std::clamp(game->mapIndex, 0, builtInMapCount - 1)];
    const CheckpointBlock& block = own.count > 0 ? own : checkpoints->blocks[0];
    if (block.count <= 0)
        return;
    const int32_t next = game_.look(theRacerSlots)->records[game->localSlot].checkpoint;
    const auto car = game_.look(thePlayerCar);
    // An empty function must not be called, so it stands for no goal. Below, the sign of the dot
    // product tells ahead from behind: a goal 1000 in front counts as near, one 1000 behind does
    // not, though both are within range.
    const std::optional<Vec3> goal = goal_ ? goal_() : std::nullopt;
    // A goal that the car has passed is left behind.
    const bool nearGoal = goal && distance(*goal, car->frame.position) < goalRange &&
                          dot(*goal - car->frame.position, car->frame.look) > 0;
    // A tapped key alternates every 150 ms by the clock: at 1000 ms, 1000 / 150 = 6 is even and
    // the key is down; at 1100 ms, 7 is odd and it is up.
    for (const KeyWish& wish :
         nearGoal ? homingKeys(*goal, *car, *game) : pilotKeys(block, next, *car, *game))
        hold(wish.name, wish.down && !(wish.tapped && os::steadyMilliseconds() / 150 % 2));
}

// Input is sent only when the key changes state, since steering asks for the same keys every 15
// ms. The set keeps views, so the names must lie in storage that outlives the driver.
void Driver::hold(std::string_view key, bool down) {
    if (down ? held_.insert(key).second : held_.erase(key) > 0)
        game_.send((down ? "down " : "up ") + std::string(key));
}

}  // namespace vantorel::test
