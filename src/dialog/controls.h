#pragma once

#include "dialog/text.h"

#include <functional>

namespace vantorel::dialog {

enum class Key { other, enter, escape, tab, backspace, erase, left, right, up, down, home, end, a, c, v, x };

struct KeyPress {
    Key key = Key::other;
    bool shift = false;
    bool control = false;
};

/// A part of a window that paints itself and can have the keyboard. The window repaints after any input
/// that it gives to one; after a change from outside, call `Window::repaint`.
class Control {
public:
    /// Where the keys come that reach the control while it has the keyboard. It answers whether it took the
    /// key; one it leaves is the window's (Tab goes to the next control).
    using Procedure = bool (*)(Control& control, const KeyPress& press);
    /// A control's procedure until another replaces it: every key but Tab to `key`.
    static bool ownProcedure(Control& control, const KeyPress& press);

    explicit Control(const Rect& place) : area(place) {}
    virtual ~Control() = default;

    virtual void paint(Picture& target, bool focused) const = 0;
    virtual void press(Point point) = 0;
    /// The mouse moved, with the left button as `held` says. Answers whether the control looks different.
    virtual bool track(Point point, bool held) = 0;
    virtual void key(const KeyPress& press) = 0;
    virtual void type(std::string_view text) = 0;
    /// The keyboard came to it by other means than the mouse.
    virtual void enter() {}
    /// While true, it lies over everything else and gets all input.
    virtual bool isOpen() const { return false; }

    Rect area;
    Procedure procedure = &ownProcedure;
    bool visible = true;
    Font font;
    Colour ink = white;
    Colour background = black;  ///< An alpha of 0 lets the window show through.
};

/// One line of text with a caret, a selection and the clipboard.
class Edit : public Control {
public:
    using Control::Control;

    std::string text() const;
    /// Not bound by `limit`.
    void setText(std::string_view text);

    void paint(Picture& target, bool focused) const override;
    void press(Point point) override;
    bool track(Point point, bool held) override;
    void key(const KeyPress& press) override;
    void type(std::string_view text) override;
    void enter() override;

    size_t limit = 255;   ///< How many characters can be typed.
    bool masked = false;  ///< Shows dots, and never gives its text to the clipboard.

private:
    std::string shown(size_t count) const;
    int offsetOf(size_t index) const;
    size_t indexAt(Point point) const;
    void moveCaret(size_t index, bool extend);
    void eraseSelection();
    void useClipboard(Key key);

    std::vector<std::string> characters_;
    size_t caret_ = 0;
    size_t anchor_ = 0;  ///< The other end of the selection.
    int scroll_ = 0;
};

/// A list to choose one item from. `area` is that of the closed box.
class DropDown : public Control {
public:
    static constexpr int none = -1;

    DropDown(const Rect& place, std::vector<std::string> items);

    int selection() const { return selection_; }
    /// An index that is not in the list selects `none`. Does not call `onChange`.
    void select(int index);
    /// Where an item lies while the list is open: above the box, for windows end right below theirs.
    Rect itemArea(int index) const;

    void paint(Picture& target, bool focused) const override;
    void press(Point point) override;
    bool track(Point point, bool held) override;
    void key(const KeyPress& press) override;
    void type(std::string_view text) override;
    bool isOpen() const override { return open_; }

    /// Called when the user has chosen another item.
    std::function<void(int index)> onChange;

private:
    int count() const { return int(items_.size()); }
    int itemAt(Point point) const;
    void choose(int index);
    void paintList(Picture& target) const;

    std::vector<std::string> items_;
    int selection_ = none;
    int highlighted_ = none;
    bool open_ = false;
};

}  // namespace vantorel::dialog
