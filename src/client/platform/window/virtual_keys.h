/*
 * Gives Windows virtual-key codes as plain 32-bit constants, so that key numbers can be compared
 * and passed on as integers.
 */
#pragma once

#include <cstdint>

namespace vantorel {

/// Letters and digits have the code of their upper-case character.
enum VirtualKey : int32_t {
    VK_LBUTTON = 1,
    VK_RBUTTON = 2,
    VK_BACK = 8,
    VK_TAB = 9,
    VK_RETURN = 13,
    VK_SHIFT = 16,
    VK_CONTROL = 17,
    VK_MENU = 18,
    VK_ESCAPE = 27,
    VK_SPACE = 32,
    VK_PRIOR = 33,
    // Entries without a number count on from the one above, so their order is part of their value:
    // this is 34, and the run ends with VK_DOWN at 40.
    VK_NEXT,
    VK_END,
    VK_HOME,
    VK_LEFT,
    VK_UP,
    VK_RIGHT,
    VK_DOWN,
    VK_SNAPSHOT = 44,
    VK_INSERT,
    VK_DELETE,
    VK_NUMPAD0 = 96,
    VK_NUMPAD1,
    VK_NUMPAD2,
    VK_NUMPAD3,
    VK_NUMPAD4,
    VK_NUMPAD5,
    VK_NUMPAD6,
    VK_NUMPAD7,
    VK_NUMPAD8,
    VK_NUMPAD9,
    VK_F1 = 112,
    VK_F2,
    VK_F3,
    VK_F4,
    VK_F5,
    VK_F6,
    VK_F7,
    VK_F8,
    VK_F9,
    VK_F10,
    VK_F11,
    VK_F12,
    VK_LSHIFT = 160,
    VK_RSHIFT,
    VK_LCONTROL,
    VK_RCONTROL,
};

}  // namespace vantorel
