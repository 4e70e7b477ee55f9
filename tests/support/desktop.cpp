/*
 * Drives a dialog window on an X screen by running command-line tools one at a time and reading
 * what they print. The constructor settles the display that these tools receive. hasWindow, or
 * findWindow which polls it, then stores the id of the window that mouse moves, pictures, icons
 * and the close request go to, so one of them has to succeed first. Typed text and keys carry no
 * id and reach whatever has the keyboard.
 */
#include "support/desktop.h"

#include "os/files.h"
#include "os/process.h"
#include "os/text.h"

#include <cctype>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

namespace vantorel::test {

Desktop::Desktop(bool ownScreen, const std::string& screen) {
    // environment() puts the home folder first in PATH, so a program that opens an address through
    // xdg-open runs this script instead of the system's. It has to be executable to be found
    // there.
    os::writeFile(home_ / "xdg-open", asBytes("#!/bin/sh\necho \"$1\" >>\"$HOME/pages\"\n"));
    chmod((home_ / "xdg-open").c_str(), 0700);
    // A session of its own, so that programs that run one copy per session do not meet another test's.
    mkdir((home_ / "run").c_str(), 0700);
    if (!ownScreen) {
        display_ = "DISPLAY=" + os::environment("DISPLAY").value_or("");
        return;
    }
    // With -displayfd the server picks a free display itself and writes its number to standard
    // output. -noreset keeps it from resetting whenever the last client leaves, which happens here
    // between one tool and the next.
    server_.emplace(std::vector<std::string>{"Xvfb", "-displayfd", "1", "-screen", "0", screen, "-nolisten",
                                             "tcp", "-noreset"});
    // The display's number comes on a line of its own, among any warnings.
    const auto announced = [&] {
        const std::string output = server_->output();
        // Only finished lines count, so a number that is half written is not taken. For "9"
        // without a line end, rfind gives npos, npos + 1 wraps to 0 and nothing is looked at;
        // "99\n" gives "DISPLAY=:99".
        for (std::string_view line : split(std::string_view(output).substr(0, output.rfind('\n') + 1), '\n'))
            if (!line.empty() && line.find_first_not_of("0123456789") == line.npos)
                display_ = "DISPLAY=:" + std::string(line);
        return !display_.empty();
    };
    if (!eventually(announced))
        throw std::runtime_error("Xvfb did not start: " + server_->output());
}

Desktop::~Desktop() {
    // The window manager goes while its screen still exists.
    windowManager_.reset();
    // Asked politely, the server takes its socket away with it.
    if (server_ && !server_->exitCode())
        ::kill(server_->id(), SIGTERM);
    eventually([&] { return !server_ || server_->exitCode().has_value(); }, 5);
}

std::vector<std::string> Desktop::environment() const {
    return {display_,
            "SDL_VIDEO_DRIVER=x11",
            "HOME=" + home_.path(),
            "XDG_CONFIG_HOME=" + home_ / ".config",
            "XDG_RUNTIME_DIR=" + home_ / "run",
            "PATH=" + home_.path() + ":" + os::environment("PATH").value_or("")};
}

bool Desktop::manageWindows() {
    constexpr const char* openbox = "/usr/bin/openbox";
    if (!os::fileExists(openbox))
        return false;
    windowManager_.emplace(std::vector<std::string>{openbox, "--sm-disable"}, environment());
    // Up once it names itself on the screen's root window.
    return eventually([&] {
        return runToEnd({"/usr/bin/xprop", "-root", "_NET_SUPPORTING_WM_CHECK"}).find("window id") !=
               std::string::npos;
    });
}

bool Desktop::openWindowMenu() {
    // The menu is a window of its own, without a name.
    const auto unnamed = [&] {
        return split(xdotool({"search", "--onlyvisible", "--maxdepth", "1", "--name", "^$"}), '\n').size();
    };
    // Other unnamed windows may be showing already, so only a rise above this count tells that the
    // menu came.
    const size_t before = unnamed();
    press("alt+space");
    return eventually([&] { return unnamed() > before; });
}

bool Desktop::findWindow(const std::string& title) {
    return eventually([&] { return hasWindow(title); });
}

bool Desktop::hasWindow(const std::string& title) {
    // xdotool reads the name as a regular expression: the anchors demand the whole title, and
    // special characters in it keep their pattern meaning.
    const std::string output = xdotool({"search", "--onlyvisible", "--name", "^" + title + "$"});
    // Takes the first id printed. No match reads as 0, which also replaces the id of a window
    // found earlier.
    window_ = std::to_string(leadingInt(output));
    if (window_ == "0")
        return false;
    xdotool({"windowfocus", window_});
    return true;
}

void Desktop::moveMouse(dialog::Point point) {
    xdotool({"mousemove", "--window", window_, std::to_string(point.x), std::to_string(point.y)});
}

void Desktop::click(dialog::Point point) {
    moveMouse(point);
    xdotool({"click", "1"});
}

void Desktop::type(const std::string& text) {
    // The "--" ends the options, so that text with a leading dash is typed too.
    xdotool({"type", "--", text});
}

void Desktop::press(const std::string& key) {
    xdotool({"key", key});
}

void Desktop::askToClose() {
    // The screen has no window manager, so the message that one sends is sent here.
    constexpr const char* script = R"(
import ctypes, sys
x = ctypes.cdll.LoadLibrary("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XInternAtom.restype = ctypes.c_ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
x.XFlush.argtypes = x.XCloseDisplay.argtypes = [ctypes.c_void_p]
class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5), ("pad", ctypes.c_long * 12)]
display = x.XOpenDisplay(None)
window = int(sys.argv[1])
message = ClientMessage(type=33, window=window, message_type=x.XInternAtom(display, b"WM_PROTOCOLS", 0),
                        format=32)
message.data[0] = x.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
x.XSendEvent(display, window, 0, 0, ctypes.byref(message))
x.XFlush(display)
x.XCloseDisplay(display)
)";
    // After -c the window's id arrives as sys.argv[1], and XOpenDisplay(None) takes the display
    // from the environment that runToEnd sets.
    runToEnd({"/usr/bin/python3", "-c", script, window_});
}

std::string Desktop::xdotool(std::vector<std::string> words) {
    words.insert(words.begin(), "xdotool");
    return runToEnd(std::move(words));
}

dialog::Picture Desktop::look() {
    const std::string file = home_ / "look.png";
    // Otherwise a failed capture would be answered with the previous picture.
    os::removeFile(file);
    runToEnd({"import", "-silent", "-window", window_, "PNG24:" + file});
    return dialog::decodePicture(os::readFile(file).value_or(Bytes())).value_or(dialog::Picture(800, 600));
}

std::vector<dialog::Picture> Desktop::windowIcons() {
    // Width, height and the pixels as 0xAARRGGBB, image after image, after an equals sign.
    const std::string output =
        runToEnd({"xprop", "-id", window_, "-f", "_NET_WM_ICON", "32c", "_NET_WM_ICON"});
    std::vector<uint32_t> numbers;
    // Without an equals sign strchr gives null and the list stays empty.
    for (const char* at = std::strchr(output.c_str(), '='); at && *at; ++at)
        if (std::isdigit(static_cast<unsigned char>(*at))) {
            char* end = nullptr;
            numbers.push_back(uint32_t(std::strtoul(at, &end, 10)));
            // Steps back onto the last digit, because the loop's own ++at follows.
            at = end - 1;
        }
    std::vector<dialog::Picture> icons;
    for (size_t at = 0; at + 2 <= numbers.size();) {
        const int width = int(numbers[at]), height = int(numbers[at + 1]);
        at += 2;
        // An image cut short ends the list but keeps those before it: 2, 2 and only three pixels
        // stop here.
        if (width <= 0 || height <= 0 || numbers.size() - at < size_t(width) * size_t(height))
            break;
        dialog::Picture icon(width, height);
        for (dialog::Colour& pixel : icon.pixels) {
            const uint32_t value = numbers[at++];
            // For example, 0x80FF0000 becomes red 255, green 0, blue 0, alpha 128.
            pixel = {uint8_t(value >> 16), uint8_t(value >> 8), uint8_t(value), uint8_t(value >> 24)};
        }
        icons.push_back(std::move(icon));
    }
    return icons;
}

bool Desktop::comesToShow(const dialog::Picture& wanted, const dialog::Rect& area, int seconds) {
    return eventually([&] { return shows(wanted, area); }, seconds);
}

bool Desktop::shows(const dialog::Picture& wanted, const dialog::Rect& area) {
    dialog::Picture seen(area.width(), area.height()), expected(area.width(), area.height());
    // Shifts the window's picture so that the area's corner lands on 0,0: for an area at 10,20 the
    // window's pixel 12,25 is compared at 2,5.
    seen.draw(look(), {-area.left, -area.top});
    expected.draw(wanted, {});
    return seen.pixels == expected.pixels;
}

void Desktop::keepPicture(const std::string& name) {
    if (const auto folder = os::environment("VANTOREL_SHOTS"))
        runToEnd({"import", "-silent", "-window", window_, *folder + "/" + name + ".png"});
}

std::string Desktop::runToEnd(std::vector<std::string> commandLine) {
    Program program(std::move(commandLine), {display_});
    // The outcome of the wait is not checked: a tool still running at its end is answered with
    // what it has printed so far.
    eventually([&] { return program.exitCode().has_value(); });
    return program.output();
}

}  // namespace vantorel::test
