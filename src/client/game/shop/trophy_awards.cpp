/*
 * Keeps the player's trophies in step with the game server and the settings file. At logon
 * trophiesLogon lists the owned ones that have a picture file and puts the saved pair on; later
 * trophiesMessage picks marked chat lines out and hands awards to the same listing code. Two bit
 * sets remember which ids have textures and which are listed, so both paths can run repeatedly.
 * Logon and awards do nothing unless installTrophies has applied its edits.
 */
#include "client/game/shop/trophy_awards.h"

#include "client/engine/assets/textures.h"
#include "client/engine/ui/popup_entries.h"
#include "client/game/chat/chat_lines.h"
#include "client/host/game_folder.h"
#include "client/host/patches.h"
#include "client/host/settings.h"
#include "client/state/app.h"
#include "client/state/game_server_client.h"
#include "client/state/trophies.h"

#include <bitset>
#include <cctype>
#include <charconv>

namespace vantorel {
namespace {

constexpr char serverMessageMark = 1;
constexpr uint8_t shortJump = 0xeb;
constexpr uint8_t nearJump = 0xe9;
// The first byte here tells whether the edit is in place: the edit writes a short jump over the
// trace call.
constexpr CodeOperand<uint8_t> clickTrace{0x4fe602};
constexpr CodeOperand<uint8_t> wornSlotStores[] = {{0x4fe8d7}, {0x4fe907}};
/// Never run: only the jump's first byte is looked at.
constexpr Address wornSlotHook = 0x69a000;

using TrophySet = std::bitset<trophyCount>;

// The result of applying the edits. Notices and server chat lines are handled without it.
bool enabled = false;
/// From the last logon: the settings key is the player's.
const CGameClient* remembered = nullptr;
// Ids whose picture file was found when the textures were loaded. A set that is not empty also
// marks the loading as done.
TrophySet withPicture;
// Ids already appended to the page's list, which keeps a repeated mask from listing a trophy
// twice.
TrophySet listed;

/// English, Dutch, German, Italian.
using Translations = std::array<const char*, 4>;

struct NamedTrophy {
    uint32_t id;
    Translations names;
};

constexpr Translations newTrophy{"New trophy: ", "Nieuwe beker: ", "Neuer Pokal: ", "Nuova coppa: "};
/// Each takes the month's name.
constexpr Translations racerOfMonth{"Racer of the Month (%s)", "Racer van de maand (%s)",
                                    "Fahrer des Monats (%s)", "Pilota del mese (%s)"};
constexpr Translations clanOfMonth{"Clan of the Month (%s)", "Clan van de maand (%s)", "Clan des Monats (%s)",
                                   "Clan del mese (%s)"};

constexpr NamedTrophy namedTrophies[] = {
    {0, {"Clan 20", "Clan 20", "Clan 20", "Clan 20"}},
    {10, {"Power Clan", "Powerclan", "Power-Clan", "Clan potente"}},
    {14, {"Not Alone", "Not Alone", "Not Alone", "Not Alone"}},
    {15,
     {"Master of Item Racing", "Meester van item racing", "Meister im Item-Rennen",
      "Maestro delle gare item"}},
    {16, {"Star of Item Racing", "Ster van item racing", "Star im Item-Rennen", "Stella delle gare item"}},
    {17, {"Master Player", "Meesterspeler", "Meister-Spieler", "Giocatore maestro"}},
    {30,
     {"Master of Speed Racing", "Meester van speed racing", "Meister im Speed-Rennen",
      "Maestro delle gare speed"}},
    {31,
     {"Star of Speed Racing", "Ster van speed racing", "Star im Speed-Rennen", "Stella delle gare speed"}},
    {32, {"Star Player", "Sterspeler", "Star-Spieler", "Giocatore stella"}},
};

struct Month {
    uint32_t clanTrophy;
    uint32_t racerTrophy;
    Translations names;
};

// The clan ids skip 10, which is Power Clan in namedTrophies, so October is 11 and December 13.
// The racer ids run from 18 to 29 without a gap.
constexpr Month months[] = {
    {1, 18, {"January", "januari", "Januar", "gennaio"}},
    {2, 19, {"February", "februari", "Februar", "febbraio"}},
    {3, 20, {"March", "maart", "M\xe4rz", "marzo"}},
    {4, 21, {"April", "april", "April", "aprile"}},
    {5, 22, {"May", "mei", "Mai", "maggio"}},
    {6, 23, {"June", "juni", "Juni", "giugno"}},
    {7, 24, {"July", "juli", "Juli", "luglio"}},
    {8, 25, {"August", "augustus", "August", "agosto"}},
    {9, 26, {"September", "september", "September", "settembre"}},
    {11, 27, {"October", "oktober", "Oktober", "ottobre"}},
    {12, 28, {"November", "november", "November", "novembre"}},
    {13, 29, {"December", "december", "Dezember", "dicembre"}},
};

const char* translated(const Translations& texts) {
    // Languages 1 to 4 become indices 0 to 3. Language 0 wraps round to the largest uint32_t, so
    // it fails the range test like any number above 4 and gets English.
    const auto index = static_cast<uint32_t>(app().language) - 1;
    return texts[index < texts.size() ? index : 0];
}

std::string trophyName(uint32_t id) {
    for (const NamedTrophy& trophy : namedTrophies)
        if (trophy.id == id)
            return translated(trophy.names);
    // Id 3 gives "Clan of the Month (March)" and id 20 "Racer of the Month (March)". Both texts
    // serve as format strings, so each translation needs exactly one %s.
    for (const Month& month : months)
        if (id == month.clanTrophy || id == month.racerTrophy)
            return format(translated(id == month.clanTrophy ? clanOfMonth : racerOfMonth),
                          translated(month.names));
    return format("#%u", id);
}

/// Reads numbers from text as scanf reads them: a number may follow blank space, and a mark must come
/// next as it stands.
class NumberScan {
public:
    explicit NumberScan(std::string_view text) : rest_(text) {}

    bool mark(char expected) {
        if (!rest_.starts_with(expected))
            return false;
        rest_.remove_prefix(1);
        return true;
    }

    void blanks() {
        // isspace is undefined for negative values, which a plain char above 127 can have, hence
        // the cast.
        while (!rest_.empty() && std::isspace(static_cast<unsigned char>(rest_.front())))
            rest_.remove_prefix(1);
    }

    template <class Number>
    bool number(Number& value) {
        blanks();
        // from_chars does not accept a leading plus, while scanf does.
        if (rest_.starts_with('+'))
            rest_.remove_prefix(1);
        // Without digits nothing is consumed and value keeps what it had; a number out of range
        // also leaves value alone but its digits are consumed. Callers can therefore preset a
        // default.
        const auto [end, error] = std::from_chars(rest_.data(), rest_.data() + rest_.size(), value);
        rest_.remove_prefix(size_t(end - rest_.data()));
        return error == std::errc();
    }

private:
    std::string_view rest_;
};

Edits trophyEdits() {
    const auto hook = [](CodeOperand<uint8_t> at, const char* expected) {
        // The 6 is the length of the store that is replaced, the same as that of the expected
        // bytes.
        return edit{at.address, hex(expected), jmp(at.address, wornSlotHook, 6), {}};
    };
    // Both sides are nine bytes long, so the code after them does not move. The next edit covers
    // speedMasterCard, which lies three bytes into it.
    return {{clickTrace.address, hex("8b55f4 52 6878116c00"), hex("eb2d 90909090909090"), {}},
            {0x4fde67, hex("c745fc15000000"), hex("c745fc02000000"), {}},
            hook(wornSlotStores[0], "8988e4320100"),
            hook(wornSlotStores[1], "8991e8320100")};
}

std::string picturePath(uint32_t id) {
    return format("./Media/Trophy/%u.png", id);
}

void loadTextures() {
    // Does its work once. If theTrophies was null or no picture was found, the next call tries
    // again.
    if (withPicture.any() || !theTrophies)
        return;
    for (uint32_t id = 0; id < trophyCount; ++id) {
        if (!gameFileExists(picturePath(id)))
            continue;
        withPicture.set(id);
        loadTrophyTextures(trophies(), int32_t(id));
    }
}

void addAll(uint64_t mask) {
    // The bitset keeps only the bits below trophyCount, so higher bits of the mask are dropped.
    const TrophySet owned(mask);
    for (uint32_t id = 0; id < trophyCount; ++id) {
        if (!owned[id] || listed[id] || !theTrophies || !gameFileExists(picturePath(id)))
            continue;
        listed.set(id);
        // Makes up for a logon at which theTrophies was still null, so the textures are tried
        // before the trophy is appended.
        loadTextures();
        listAppend(trophies(), int32_t(id));
    }
}

std::string wornKey() {
    // Read through the pointer at each call, so the client given at logon must outlive any later
    // save. Before a logon the key is worn_0.
    return format("worn_%u", remembered ? remembered->logon.userIndex : 0);
}

void say(std::string_view text, uint32_t colour) {
    FixedText<128> line;
    line = text;
    addChatLine(line, colour);
}

/// "T", the two halves of the owned trophies' mask, and the new trophy.
void award(std::string_view message) {
    NumberScan scan(message);
    uint32_t low = 0;
    uint32_t high = 0;
    uint32_t id = 0;
    if (!scan.mark('T'))
        return;
    scan.blanks();
    if (!scan.number(low) || !scan.number(high) || !scan.number(id))
        return;
    // "T 5 0 2" owns ids 0 and 2 and announces "New trophy: Clan of the Month (February)" in
    // English. A high half of 1 stands for id 32.
    addAll(uint64_t{high} << 32 | low);
    FixedText<128> announcement;
    announcement.format("%s%s", translated(newTrophy), trophyName(id).c_str());
    say(announcement.view(), chatColour::announcement);
}

}  // namespace

void trophiesLogon(const CGameClient& game) {
    if (!enabled)
        return;
    remembered = &game;
    loadTextures();
    // Must precede the worn pair below, which accepts listed ids only.
    addAll(game.logon.ownedTrophies());

    constexpr size_t longestValue = 31;
    const std::string value = setting("Trophies", wornKey(), "-1,-1").substr(0, longestValue);
    int32_t worn[] = {noTrophy, noTrophy};
    NumberScan scan(value);
    // "3, 7" is read as 3 and 7, since number skips blanks, but "3 ,7" stops at the blank before
    // the comma and leaves the second slot empty.
    if (scan.number(worn[0]) && scan.mark(','))
        scan.number(worn[1]);
    // worn needs at least as many entries as app().wornTrophies, as the loop is bounded by the
    // latter.
    for (size_t slot = 0; slot < std::size(app().wornTrophies); ++slot) {
        const int32_t id = worn[slot];
        app().wornTrophies[slot] = id >= 0 && id < trophyCount && listed[size_t(id)] ? id : noTrophy;
    }
    app().trophiesHidden = false;
}

bool trophiesMessage(std::string_view line) {
    if (!line.starts_with(serverMessageMark))
        return false;
    constexpr size_t longestNotice = 255;
    // A size of at least 4 means some text follows the mark, the letter and the blank. A bare "N "
    // or "G " ends up in award, which ignores whatever lacks the T.
    if (line.size() >= 4 && line.substr(1, 2) == "N ")
        openPopupEntry(popups(), PopupKind::Notice, line.substr(3, longestNotice));
    else if (line.size() >= 4 && line.substr(1, 2) == "G ")
        say(line.substr(3), chatColour::server);
    else if (enabled)
        award(line.substr(1));
    // Also true for a marked line that nothing acted on, so the caller can tell it from ordinary
    // chat.
    return true;
}

void trophiesWornChanged() {
    // Same key and same form as trophiesLogon reads; an empty slot is written as -1.
    writeSetting("Trophies", wornKey(), format("%d,%d", app().wornTrophies[0], app().wornTrophies[1]));
}

bool hasTrophyPicture(int32_t id) {
    // The range is tested first because the bitset's index operator does not check it.
    return id >= 0 && id < trophyCount && withPicture[size_t(id)];
}

bool trophyClickTraced() {
    return *clickTrace != shortJump;
}

bool wornTrophySaved(int32_t slot) {
    return *wornSlotStores[slot] == nearJump;
}

void installTrophies() {
    enabled = vantorel::apply("trophies", trophyEdits());
}

void describeTrophyAwards(ImageBuilder& image) {
    describeEdits(image, trophyEdits());
}

}  // namespace vantorel
