/*
 * Plays scripted input through the same functions that serve real devices. Lines become
 * `ScriptStep`s in `script`, and `runInputScript` takes them from the front once `nextStepAt` has
 * passed. A command that needs a press and a release does the press, then puts the release at the
 * front of the queue with a pause before it. Steps that set no pause run one after another in the
 * same pass.
 */
#include "client/platform/window/input_script.h"

#include <SDL3/SDL.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <deque>
#include <string>
#include <utility>

#include "client/platform/gl/view.h"
#include "client/platform/window/edit_box.h"
#include "client/platform/window/gamepad.h"
#include "client/platform/window/keyboard.h"
#include "client/platform/window/message_queue.h"
#include "client/platform/window/mouse.h"
#include "client/platform/window/touch.h"

namespace vantorel::window {
namespace {

/// Long enough for the game to see a key or button in a frame before it changes again.
constexpr int32_t strokeMs = 100;
// The limit on `prolongUnseenStroke`: if the game stops taking messages, the script goes on after
// this time.
constexpr uint64_t longestStrokeMs = 3000;

// `a` and `b` are the numbers that the argument starts with, and stay 0 where it has none.
// Commands use them as a position, or `a` alone as a time.
struct ScriptStep {
    std::string command;
    std::string argument;
    int32_t a = 0;
    int32_t b = 0;

    POINT position() const { return {a, b}; }
};

std::deque<ScriptStep> script;
uint64_t nextStepAt = 0;
uint64_t strokeEndsBy = 0;

void waitFor(int32_t milliseconds) {
    nextStepAt = SDL_GetTicks() + static_cast<uint64_t>(std::max(milliseconds, 0));
}

void waitForStroke() {
    waitFor(strokeMs);
    strokeEndsBy = SDL_GetTicks() + longestStrokeMs;
}

/// A stroke's pause counts from when the game has taken its messages. Otherwise a slow frame would
/// deliver a press together with its release, and the game would see only the release.
void prolongUnseenStroke() {
    // Each pass with messages still queued starts the pause afresh, so a release comes at least
    // 100 ms after the queue was last seen full.
    if (SDL_GetTicks() < strokeEndsBy && messagesWaiting())
        waitFor(strokeMs);
}

/// Ends a stroke, a moment later, with another command on the same argument.
void finishWith(const char* command, ScriptStep step) {
    // The front of the queue, so that the release runs before the next line of the script. `click
    // 100 200` presses at once and leaves `release` with the same position to run about 100 ms
    // later.
    step.command = command;
    script.push_front(std::move(step));
    waitForStroke();
}

// The override makes `GetCursorPos` agree with the message, and lasts until real mouse motion or
// another override replaces it.
void pointAt(POINT position, WPARAM buttonsHeld = 0) {
    cursorOverride = position;
    postToMain(WM_MOUSEMOVE, buttonsHeld, packPoint(position));
}

void press(MouseButton button, POINT position) {
    pointAt(position);
    virtualButton(button, true, position);
}

void releaseLeft(POINT position) {
    postToMain(WM_LBUTTONUP, 0, packPoint(position));
    setKey(VK_LBUTTON, false);
}

void touch(const ScriptStep& step) {
    int32_t number = 0;
    char kind[16] = {};
    WindowPoint point;
    // Four fields are required, or the step does nothing. The width 15 leaves room in `kind` for
    // the closing zero.
    if (std::sscanf(step.argument.c_str(), "%d %15s %f %f", &number, kind, &point.x, &point.y) != 4)
        return;
    const std::string_view word = kind;
    // Words other than `up` and `down` count as motion.
    const auto action = word == "up"     ? FingerAction::Up
                        : word == "down" ? FingerAction::Down
                                         : FingerAction::Motion;
    // The script gives window positions, but `finger` takes fractions of the window as SDL's
    // events do: x 320 in a window 1280 wide becomes 0.25. Finger 0 of a script gets the id 1.
    const WindowPoint size = windowSize();
    finger(static_cast<uint64_t>(number) + 1, action, point.x / size.x, point.y / size.y);
}

using Step = const ScriptStep&;

// Names are matched whole and in lower case as written; `execute` passes over a step whose command
// is not here.
constexpr std::pair<std::string_view, void (*)(Step)> commands[] = {
    {"move", [](Step step) { pointAt(step.position()); }},
    {"press", [](Step step) { press(MouseButton::Left, step.position()); }},
    {"release",
     [](Step step) {
         releaseLeft(step.position());
         waitForStroke();
     }},
    {"click",
     [](Step step) {
         press(MouseButton::Left, step.position());
         finishWith("release", step);
     }},
    {"drop",
     [](Step step) {
         // The move carries the left button as held, and the release follows in the same step
         // without a pause. It ends a drag that an earlier `press` began.
         pointAt(step.position(), MK_LBUTTON);
         releaseLeft(step.position());
     }},
    {"rclick",
     [](Step step) {
         press(MouseButton::Right, step.position());
         finishWith("rrelease", step);
     }},
    {"rrelease", [](Step step) { virtualButton(MouseButton::Right, false, step.position()); }},
    {"down", [](Step step) { key(vkByName(step.argument), true); }},
    {"up", [](Step step) { key(vkByName(step.argument), false); }},
    {"key",
     [](Step step) {
         key(vkByName(step.argument), true);
         finishWith("up", {.argument = step.argument});
     }},
    {"wait", [](Step step) { waitFor(step.a); }},
    {"text", [](Step step) { editText(step.argument); }},
    {"shot", [](Step step) { vantorelScreenshot(step.argument.c_str()); }},
    {"pad",
     [](Step step) {
         placePadCursor(step.position());
         pointAt(step.position());
     }},
    {"finger", touch},
    {"quit", [](Step) { postToMain(WM_CLOSE); }},
    {"log", [](Step step) { std::fprintf(stderr, "input: %s\n", step.argument.c_str()); }},
};

void execute(const ScriptStep& step) {
    for (const auto& [name, run] : commands) {
        if (name == step.command)
            return run(step);
    }
}

}  // namespace

int32_t vkByName(std::string_view name) {
    // Matched exactly, with case: `Return` is found, `return` is not and ends up as 0.
    static constexpr std::pair<std::string_view, VirtualKey> namedKeys[] = {
        {"Return", VK_RETURN}, {"Escape", VK_ESCAPE}, {"Tab", VK_TAB},          {"Space", VK_SPACE},
        {"Back", VK_BACK},     {"Left", VK_LEFT},     {"Right", VK_RIGHT},      {"Up", VK_UP},
        {"Down", VK_DOWN},     {"Shift", VK_LSHIFT},  {"Control", VK_LCONTROL},
    };
    for (const auto& [known, vk] : namedKeys) {
        if (known == name)
            return vk;
    }
    if (name.size() >= 2 && name[0] == 'F' && SDL_isdigit(name[1])) {
        // A number past the range of an int has no value to add to; its key is 0.
        int32_t number = 0;
        // `F5` gives VK_F1 - 1 + 5, which is VK_F5. Parsing stops at the first character that is
        // not a digit, and the test on INT32_MAX keeps the sum below from overflowing.
        if (std::from_chars(name.data() + 1, name.data() + name.size(), number).ec != std::errc{} ||
            number > INT32_MAX - (VK_F1 - 1))
            return 0;
        return VK_F1 - 1 + number;
    }
    // A lone letter or digit is its own key code, letters in upper case: `w` gives 'W'. A lone `F`
    // comes here too, since function keys need a digit after it.
    if (name.size() == 1)
        return SDL_isalnum(name[0]) ? SDL_toupper(name[0]) : 0;
    return 0;
}

void queueScriptLine(std::string_view line) {
    while (line.ends_with('\n') || line.ends_with('\r'))
        line.remove_suffix(1);
    if (line.empty() || line.starts_with('#'))
        return;
    // `click 100 200` has its blank at 5, which gives the command `click` and the argument `100
    // 200`. With no blank, both limits stop at the end of the line, so the argument is empty and
    // `substr` does not throw.
    const size_t blank = std::min(line.find(' '), line.size());
    ScriptStep step{std::string(line.substr(0, blank)),
                    std::string(line.substr(std::min(blank + 1, line.size())))};
    std::sscanf(step.argument.c_str(), "%d %d", &step.a, &step.b);
    script.push_back(std::move(step));
}

void queueInputScript(std::string_view text) {
    while (!text.empty()) {
        // Takes the line break along with its line: `wait 50` and its break are 8 bytes. A last
        // line without a break ends with the text, and a piece is at most 511 bytes. The length is
        // at least 1, so the loop ends.
        const size_t length = std::min({text.find('\n'), text.size() - 1, longestScriptLine - 1}) + 1;
        queueScriptLine(text.substr(0, length));
        text.remove_prefix(length);
    }
}

bool inputScriptEmpty() {
    return script.empty();
}

void runInputScript() {
    // Must come before the time is checked, or a release that is due would run while its press
    // still waits in the queue.
    prolongUnseenStroke();
    // Steps post to the main window, so the script holds until there is one.
    while (!script.empty() && mainWindowHandle() != HWND::none && SDL_GetTicks() >= nextStepAt) {
        // Taken off the queue before it runs, because a command may push its own second half to
        // the front.
        const ScriptStep step = std::move(script.front());
        script.pop_front();
        // Steps that are no stroke leave this at 0, so the pause of a `wait` is not prolonged by
        // waiting messages.
        strokeEndsBy = 0;
        execute(step);
    }
}

}  // namespace vantorel::window
