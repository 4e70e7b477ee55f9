#pragma once

// What the QIV shop's window and its messages share.

#include <cstdint>
#include <optional>
#include <string>

namespace vantorel::qivShop {

struct NameColour {
    const char* name;
    uint32_t argb;
    int32_t price = 200;  ///< In QIV.
};

/// The first stands for no bought colour.
inline constexpr NameColour nameColourTable[] = {
    {"White", 0xffffffff, 0},    {"Gold", 0xffffc020, 500},   {"Red", 0xffff4848},
    {"Orange", 0xffff9a2e},      {"Green", 0xff52e052},       {"Cyan", 0xff48e4ff},
    {"Blue", 0xff6c8cff},        {"Purple", 0xffc46cff},      {"Pink", 0xffff78c8},
    {"Silver", 0xffd0d8e4, 400}, {"Bronze", 0xffd8894a, 300},
};

enum class RequestKind : uint8_t { None, Buy, Wear };

struct Request {
    RequestKind kind;
    uint32_t colour;
    uint32_t price;
};

/// The player's colours, as the server last told them.
struct Wardrobe {
    uint32_t ownedMask = 0;
    uint8_t worn = 0;
    bool busy = false;  ///< A request is out.

    bool owns(uint32_t colour) const { return ownedMask >> colour & 1; }
};
const Wardrobe& wardrobe();

void send(const Request& request);

/// Opens the shop's dialog with a message; the detail, when there is one, goes on a line of its own.
void tell(std::string text, std::string detail = {});

inline constexpr const char* notEnoughQiv = "Not enough QIV.";
inline constexpr const char* notEnoughQivDetail = "QIV is earned by racing.";

}  // namespace vantorel::qivShop
