/*
 * Lays out a message once, in the constructor, and paints it from the stored lines and rectangles.
 * The text is wrapped first, because the number of lines decides the height of the box, and that
 * places the box and its button. Painting goes from back to front: veil, shadow, box, title, icon,
 * text, foot and button. The mouse state changes nothing but the button's tint.
 */
#include "dialog/message_box.h"

#include "dialog/theme.h"
#include "os/text.h"

#include <algorithm>
#include <cmath>

namespace vantorel::dialog {
namespace {

constexpr int boxWidth = 380, titleHeight = 26, footHeight = 42, padding = 16;
constexpr int lineHeight = 16, iconSize = 32, buttonWidth = 76, buttonHeight = 24;
constexpr Font textFont{12}, strongFont{12, true};
constexpr Colour veil{6, 10, 26, 150}, shadow{0, 0, 0, 22}, foot{232, 238, 249}, textColour{30, 30, 30};

void paintIcon(Picture& target, const Rect& area, Icon icon) {
    const auto [colour, sign] = icon == Icon::information ? std::pair(Colour{44, 123, 229}, "i")
                                : icon == Icon::warning   ? std::pair(Colour{240, 158, 20}, "!")
                                                          : std::pair(Colour{214, 52, 52}, "\u00d7");
    const float radius = float(area.width()) / 2;
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x) {
            // How far the pixel's centre lies inside the rim; the last pixel of it fades out,
            // which smooths the edge. At radius 16, pixel (0, 15) has a depth of about 0.49 and an
            // alpha of 125.
            const float depth = radius - std::hypot(float(x) + 0.5f - radius, float(y) + 0.5f - radius);
            const auto alpha = uint8_t(255 * std::clamp(depth, 0.0f, 1.0f));
            target.blend({area.left + x, area.top + y}, {colour.red, colour.green, colour.blue, alpha});
        }
    drawText(target, sign, area, {.font = {22, true}, .align = Align::centre, .middle = true});
}

}  // namespace

MessageBox::MessageBox(const Rect& window, std::string caption, std::string_view text, Icon icon)
    : caption_(std::move(caption)), icon_(icon) {
    // Lines get 300 pixels beside an icon and 348 without one. `textLeft` reads `icon_`, which the
    // initialisers have already set.
    for (std::string_view paragraph : split(text, '\n'))
        for (std::string& line : wrapLine(paragraph, textFont, boxWidth - textLeft() - padding))
            lines_.push_back(std::move(line));
    const int frameHeight = titleHeight + 2 * padding + footHeight;
    // Drops the lines that the window has no height for: 480 leaves 380 after the frame's 100,
    // enough for 23 lines. The inner maximum keeps a low window from giving a negative count.
    lines_.resize(std::min(lines_.size(), size_t(std::max(window.height() - frameHeight, 0) / lineHeight)));
    const int height = frameHeight + std::max(int(lines_.size()) * lineHeight, iconSize);
    area_ = Rect::at({(window.width() - boxWidth) / 2, (window.height() - height) / 2}, boxWidth, height);
    // Half of foot and button together, 33, leaves 9 pixels above and below the button.
    button_ = Rect::at({area_.right - padding - buttonWidth, area_.bottom - (footHeight + buttonHeight) / 2},
                       buttonWidth, buttonHeight);
}

int MessageBox::textLeft() const {
    return icon_ == Icon::none ? padding : 2 * padding + iconSize;
}

void MessageBox::paint(Picture& target) const {
    target.fill(target.bounds(), veil);
    // The fills overlap, so the shadow fades outwards: the pixel next to the box is darkened six
    // times, the sixth one once.
    for (int spread = 1; spread <= 6; ++spread)
        target.fill(area_.inset(-spread, -spread), shadow);
    target.fill(area_, white);

    const Rect title = Rect::at(area_.corner(), boxWidth, titleHeight);
    target.fill(title, theme::accent);
    drawText(target, caption_, title.inset(padding, 0), {.font = strongFont, .middle = true});

    if (icon_ != Icon::none)
        paintIcon(target, Rect::at({area_.left + padding, title.bottom + padding}, iconSize, iconSize),
                  icon_);
    // Centres the lines between title and foot, so a single line stands level with the middle of
    // the icon.
    int top = (title.bottom + area_.bottom - footHeight - int(lines_.size()) * lineHeight) / 2;
    for (const std::string& line : lines_) {
        drawText(target, line, {area_.left + textLeft(), top, area_.right - padding, top + lineHeight},
                 {.font = textFont, .colour = textColour, .overflow = Overflow::pathEllipsis});
        top += lineHeight;
    }

    target.fill({area_.left, area_.bottom - footHeight, area_.right, area_.bottom}, foot);
    target.fill(button_, theme::accent);
    // A held button loses its dark tint when the mouse leaves it, just as letting go there gives
    // no answer.
    if (hovered_)
        target.fill(button_, pressed_ ? Colour{0, 0, 0, 60} : Colour{255, 255, 255, 40});
    drawText(target, "OK", button_, {.font = strongFont, .align = Align::centre, .middle = true});
}

}  // namespace vantorel::dialog
