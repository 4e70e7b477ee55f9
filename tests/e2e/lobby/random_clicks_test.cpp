// A player who clicks and types at random must not bring the lobby down. VANTOREL_TEST_STEPS sets how long
// the walk is, or VANTOREL_TEST_SECONDS for how long it goes on, and VANTOREL_TEST_SEED which one it is. A
// walk of ten minutes or more also shows that the game's memory stops growing.

#include "client/state/popups.h"
#include "os/clock.h"
#include "os/process.h"
#include "support/memory_use.h"
#include "support/player.h"

#include <algorithm>
#include <limits>
#include <random>

namespace vantorel::test {
namespace {

constexpr int stepsPerBurst = 10;

int numberFromEnvironment(const char* name, int fallback) {
    const auto text = os::environment(name);
    return text ? std::atoi(text->c_str()) : fallback;
}

RECT areaOf(const UiButton& button) {
    return RECT::at(int(button.position.x), int(button.position.y), button.width, button.height);
}

/// The buttons that start a race, or end the program at once or after a question.
constexpr ButtonId endingButtons[] = {ButtonId::Start, ButtonId::GameEnd, ButtonId::HomePage,
                                      ButtonId::LogInQuit};

/// Whether the question to leave the game is open, or about to open.
bool asksToLeave(RunningGame& game) {
    const auto stack = game.look(thePopups);
    return game.look(theApp)->exitConfirmShown ||
           std::ranges::any_of(stack->slots, [](const PopupSlot& slot) {
               return slot.active && slot.kind == PopupKind::ConfirmExitToWindows;
           });
}

/// Makes up input for what a game shows. It keeps off the buttons that end the program or start a race.
class Monkey {
public:
    Monkey(RunningGame& game, int seed) : game_(game), random_(uint32_t(seed)) {}

    std::string burst() {
        buttons_ = game_.look(theUiButtons);
        layer_ = game_.look(thePopups)->anyOpen ? ButtonLayer::Popup : ButtonLayer::Screen;
        const bool inRoom = game_.look(theLobby)->mainMenu == MainMenu::WaitingRoom;
        // Start shares its place with the other screens' main actions, so it is safe only at first.
        std::string steps = !inRoom && below(6) == 0 ? click(inside(areaOf(button(ButtonId::Start)))) : "";
        for (int step = 0; step < stepsPerBurst; ++step)
            steps += stroke();
        if (below(8) == 0)
            steps += pick({"key Return\n", "key Escape\n", "key Tab\n"});
        return steps + "wait 30";
    }

private:
    int below(size_t limit) { return int(random_() % limit); }
    const char* pick(std::initializer_list<const char*> texts) { return texts.begin()[below(texts.size())]; }
    POINT inside(const RECT& area) {
        return {area.left + below(area.width()), area.top + below(area.height())};
    }
    const UiButton& button(ButtonId id) const { return buttons_->buttons[int(id)]; }

    static std::string click(POINT at) {
        return format("press %d %d\nwait 20\ndrop %d %d\n", at.x, at.y, at.x, at.y);
    }

    std::string safeClick(POINT at) const {
        const bool ends = std::ranges::any_of(endingButtons, [&](ButtonId id) {
            return areaOf(button(id)).contains(at) && button(id).layer == layer_;
        });
        return ends ? "" : click(at);
    }

    POINT onAButton() {
        for (;;)
            if (const UiButton& any = buttons_->buttons[below(uiButtonCount)];
                any.width > 0 && any.layer == layer_)
                return inside(areaOf(any));
    }

    std::string stroke() {
        const int kind = below(40);
        if (kind == 0)
            return format("text %s\n", pick({"Ada", "Jürgen", "%s%n%d", " ",
                                             "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW", "한글"}));
        const POINT at = kind < 12 ? inside({0, 0, 1024, 768}) : onAButton();
        if (kind == 1)
            return format("rclick %d %d\n", at.x, at.y) + safeClick({at.x + 60, at.y + below(96)});
        return safeClick(at);
    }

    RunningGame& game_;
    std::mt19937 random_;
    std::shared_ptr<const UiButtons> buttons_;
    ButtonLayer layer_ = ButtonLayer::Screen;
};

void walkAtRandom(RunningGame& game) {
    const int seed = numberFromEnvironment("VANTOREL_TEST_SEED", 1);
    const int seconds = numberFromEnvironment("VANTOREL_TEST_SECONDS", 0);
    const int steps =
        seconds > 0 ? std::numeric_limits<int>::max() : numberFromEnvironment("VANTOREL_TEST_STEPS", 600);
    std::printf("The walk of seed %d begins.\n", seed);
    std::fflush(stdout);
    SCOPED_TRACE(format("seed %d", seed));

    const int64_t start = os::steadyMilliseconds();
    const auto minutesGone = [&] { return int((os::steadyMilliseconds() - start) / 60'000); };
    std::vector<MemoryUse> uses;  // One for each five minutes.
    Monkey monkey(game, seed);
    std::set<MainMenu> screens;
    std::set<PopupKind> kinds;
    for (int step = 0; step < steps && (seconds == 0 || os::steadyMilliseconds() - start < seconds * 1000LL);
         step += stepsPerBurst) {
        const std::string burst = monkey.burst();
        const bool played = game.play(burst);
        const MainMenu screen = game.look(theLobby)->mainMenu;
        const std::string log = game.log();
        ASSERT_TRUE(played && game.trouble().empty())
            << "step " << step << ", screen " << int(screen) << ", exit code "
            << game.program().exitCode().value_or(-1) << ":\n"
            << burst << '\n'
            << game.trouble() << log.substr(log.size() - std::min<size_t>(log.size(), 3000));
        screens.insert(screen);
        if (const auto stack = game.look(thePopups); stack->current >= 0)
            kinds.insert(stack->slots[stack->current].kind);
        // Escape asks to leave, in a frame that may come after the burst has been played.
        if (burst.find("key Escape") != std::string::npos)
            eventually([&] { return asksToLeave(game); }, 2);
        ASSERT_TRUE(clickUntil(game, ButtonId::LoginCancel, [&] { return !asksToLeave(game); }));
        if (minutesGone() >= 5 * int(uses.size() + 1)) {
            uses.push_back(memoryUseOf(game));
            std::printf("%d minutes, step %d: %s\n", minutesGone(), step, uses.back().text().c_str());
            std::fflush(stdout);
        }
    }
    std::printf("The walk came by %zu screens and %zu kinds of popup.\n", screens.size(), kinds.size());
    EXPECT_GT(screens.size() + kinds.size(), 1u) << "the clicks do not arrive";
    if (uses.size() >= 2) {
        const MemoryUse last = memoryUseOf(game);
        std::printf("at the end: %s\n", last.text().c_str());
        EXPECT_TRUE(stoppedGrowing(uses[uses.size() / 2], last));
    }
}

/// Nothing is drawn, and no browser is found for the web pages. The memory is reported.
const std::vector<std::string> unseen{"VANTOREL_GRAPHICS=null", "PATH=/nonexistent", "VANTOREL_PERF=1"};

TEST(RandomClicks, DoNoHarmOnline) {
    const RunningServers servers({}, 20'000);
    RunningGame other({.account = "Ada", .servers = servers.ports, .environment = unseen});
    RunningGame game({.account = "Jürgen", .servers = servers.ports, .environment = unseen});
    ASSERT_TRUE(enterChannel(other, 1));
    ASSERT_TRUE(createRoom(other, "Open to all"));
    ASSERT_TRUE(enterChannel(game, 1));
    walkAtRandom(game);
    EXPECT_EQ(other.trouble(), "");
}

TEST(RandomClicks, DoNoHarmOffline) {
    RunningGame game({.environment = unseen});
    ASSERT_TRUE(enterChannel(game));
    walkAtRandom(game);
}

}  // namespace
}  // namespace vantorel::test
