#pragma once

#include "dialog/picture.h"
#include "support/programs.h"

namespace vantorel::test {

/// A private X screen with a mouse and a keyboard, for programs that open one dialog window.
/// Points count from the window's top left corner.
class Desktop {
public:
    /// On a screen of its own, or on the one that DISPLAY names: Wine's programs share the screen of the
    /// Wine session that they run in.
    explicit Desktop(bool ownScreen = true, const std::string& screen = "800x600x24");
    ~Desktop();

    /// What a `Program` needs to open its window here, with a home folder of its own. Addresses that it
    /// opens in the browser end up in `openedPages`.
    std::vector<std::string> environment() const;
    /// One address a line.
    std::string openedPages() const { return textOf(home_ / "pages"); }

    /// Puts a window manager on the screen, which closes the window that has the keyboard on Alt+F4 and opens
    /// its menu on Alt+Space. False where the system has none.
    bool manageWindows();
    /// Opens the window manager's menu of the window and waits for it to show.
    bool openWindowMenu();

    /// Waits for a visible window whose whole title matches, and gives it the keyboard.
    bool findWindow(const std::string& title);
    /// The same at one look, without waiting.
    bool hasWindow(const std::string& title);

    void moveMouse(dialog::Point point);
    void click(dialog::Point point);
    void type(const std::string& text);
    /// By X key name: "Return", "Tab", "ctrl+a".
    void press(const std::string& key);
    /// Asks the window to close, as its window manager's close command does.
    void askToClose();
    /// Any other xdotool command; answers its output.
    std::string xdotool(std::vector<std::string> words);

    /// The window as it looks now.
    dialog::Picture look();
    /// The images of the icon that the window wears, as the window manager reads them.
    std::vector<dialog::Picture> windowIcons();
    /// Whether `wanted`, or as much of it as the area holds, comes to lie in the area within `seconds`.
    bool comesToShow(const dialog::Picture& wanted, const dialog::Rect& area, int seconds = 40);
    /// Whether it lies there now.
    bool shows(const dialog::Picture& wanted, const dialog::Rect& area);
    /// Keeps that picture as NAME.png in the folder that VANTOREL_SHOTS names, if it names one.
    void keepPicture(const std::string& name);

private:
    std::string runToEnd(std::vector<std::string> commandLine);

    TemporaryFolder home_;
    std::optional<Program> server_;
    std::optional<Program> windowManager_;
    std::string display_;
    std::string window_;
};

}  // namespace vantorel::test
