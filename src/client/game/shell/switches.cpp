/*
 * Switches game behaviour by changing bytes in the game's code, and answers which behaviour is in
 * force. The edit builders pair the bytes expected at an address with their replacements, the
 * install functions apply them, and the describe function feeds the same lists to an image
 * builder. Queries then read a changed operand back or use a kept flag, so before installation
 * they report the unchanged behaviour. The web site's address is shared state: the banner edits
 * and the page functions both build on it.
 */
#include "client/game/shell/switches.h"

#include "client/engine/render/start_up.h"
#include "client/game/shell/mirror.h"
#include "client/host/log.h"
#include "client/host/patches.h"
#include "client/host/settings.h"
#include "client/runtime/memory.h"
#include "os/process.h"

#include <algorithm>

namespace vantorel {
namespace {

// The opcodes by which a changed instruction is known.
constexpr uint8_t nop = 0x90;
// A near jump, which takes a four-byte displacement after the opcode.
constexpr uint8_t jump = 0xe9;
constexpr uint8_t jumpIfNotGreater = 0x7e;
constexpr uint8_t jumpIfNotEqual = 0x75;
// Like 0x75, this is followed by a one-byte displacement, so exchanging the two opcodes keeps both
// the length and the target.
constexpr uint8_t shortJump = 0xeb;
constexpr uint8_t push = 0x68;
// The first byte of `83 c4 10`, which adds 16 to the stack pointer. Finding it at a report's
// address means that the call there is gone.
constexpr uint8_t addToStack = 0x83;
constexpr uint8_t loadRegister = 0xba;

/// The main function's jump past its refusal when another copy holds the game folder, taken always under
/// instances.
constexpr CodeOperand<> singleInstanceTest{0x4074a3};
// Points at the operand of a two-byte push, one byte after the address that noBannersEdits()
// changes. It holds 4, or 0 under no_banners.
constexpr CodeOperand<> bannerSwitch{0x4495ac};
constexpr CodeOperand<> channelBannerCommand{0x4641e3};
constexpr CodeOperand<> firstNationState{0x444551};
// The displacement byte of a short jump that starts one byte earlier. all_nations turns it from
// 0x40 into 0x0d, and likewise the server label's byte below.
constexpr CodeOperand<> channelCardsDefault{0x4645da};
constexpr CodeOperand<> serverLabelDefault{0x45a47a};
constexpr CodeOperand<> channelCardLatch{0x4649bd};
constexpr CodeOperand<int32_t> helpPages{0x4441c7};
constexpr CodeOperand<> helpPageChoice{0x466013};
// Indexed by `racing`: the room signal's call first, then the racing signal's.
constexpr CodeOperand<> ownSlotReports[] = {{0x508fd9}, {0x50967a}};
// Indexed by grade less one.
constexpr CodeOperand<> mapTierTests[] = {{0x4571af}, {0x457727}, {0x457c9f}};
constexpr CodeOperand<> shopLevelTest{0x4bd39a};
constexpr CodeOperand<> lockPictureTest{0x4bf006};
constexpr CodeOperand<> lockedMeshTest{0x4c0aa2};
constexpr CodeOperand<> masterButtons{0x44bcd4};
constexpr CodeOperand<> driftGaugeTest{0x424cdb};
// The opcode and the four-byte operand right after it form one instruction, so the two must be
// changed together.
constexpr CodeOperand<> secondBannerForm{0x443909};
constexpr CodeOperand<Address> secondBannerText{0x44390a};

// The invitation dialog's places, from its corner.
constexpr CodeOperand<> inviteLeftForm{0x4e884b};
constexpr CodeOperand<int32_t> inviteLeft{0x4e884c};
constexpr CodeOperand<int8_t> inviteLeftShort{0x4e8853};
constexpr CodeOperand<int8_t> inviteTop{0x4e8862};
constexpr CodeOperand<int32_t> inviteRight{0x4e8871};
constexpr CodeOperand<int8_t> inviteBottom{0x4e8883};
constexpr CodeOperand<int32_t> inviteOkX{0x4e88db};
constexpr CodeOperand<int8_t> inviteOkY{0x4e88fe};
constexpr CodeOperand<int32_t> inviteCancelX{0x4e892b};
constexpr CodeOperand<int8_t> inviteCancelY{0x4e894f};
constexpr CodeOperand<int32_t> inviteTextLeft{0x4ec8f3};
constexpr CodeOperand<int32_t> inviteTextRight{0x4ec907};
constexpr CodeOperand<> inviteTextFormat{0x4ec98b};

// The room for a page address in bytes, its closing zero included.
constexpr size_t pageFieldSize = 60;

// Builds an edit as wide as the operand. A value must fit T, because the bytes beyond its size are
// cut off: help pages from 8 to 12 become 08 00 00 00 to 0c 00 00 00, while the one-byte
// invitation top from 61 to 56 becomes 3d to 38.
template <class T>
edit change(CodeOperand<T> operand, int32_t from, int32_t to) {
    const auto bytesOf = [](int32_t value) {
        Bytes bytes = u32(static_cast<uint32_t>(value));
        bytes.resize(sizeof(T));
        return bytes;
    };
    return {operand.address, bytesOf(from), bytesOf(to), {}};
}

// Takes both sides as hex text. They must be equally long, or the edit would leave part of an
// instruction behind or run into the next one.
edit change(Address address, std::string_view from, std::string_view to) {
    return {address, hex(from), hex(to), {}};
}

// Fills the whole instruction with one-byte no-operations, so that control falls through to the
// next one and nothing moves.
edit removal(Address address, std::string_view instruction) {
    return {address, hex(instruction), nops(hex(instruction).size()), {}};
}

// One switchable set of edits, with the state that installUi() hands to apply() as its default.
struct Group {
    const char* name;
    bool defaultOn;
    Edits edits;
};

// Both drawing paths are changed in one group, so the mirror does not depend on whether shaders
// are in use.
Edits rearMirrorEdits() {
    return {change(rearMirrorWithShaders, 0, 1), change(rearMirrorWithoutShaders, 0, 1)};
}

Edits instancesEdits() {
    return {change(singleInstanceTest, jumpIfNotEqual, shortJump)};
}

// Turns `push 4` into `push 0` in both places. These are the window show commands
// SW_SHOWNOACTIVATE and SW_HIDE.
Edits noBannersEdits() {
    return {change(0x4495ab, "6a04", "6a00"), change(0x4641e2, "6a04", "6a00")};
}

// The one table behind both describeShellSwitches() and installUi(), so that a new group reaches
// the image description and the patching together.
std::vector<Group> uiGroups() {
    // A six-byte conditional jump. Removing it lets the grade test fall through whatever the
    // comparison gave.
    constexpr std::string_view farJumpIfGreater = "0f8f00010000";
    // An indirect call of six bytes. Its replacement is equally long and adds 16 to the stack
    // pointer, as the call itself would have removed its four arguments of four bytes.
    constexpr std::string_view messageBoxCall = "ff15b4636b00";
    return {
        {"all_nations",
         false,
         {change(firstNationState, 3, 2), change(0x459f41, "7740", "770d"), change(0x45a479, "7740", "770d"),
          change(0x4645d9, "7740", "770d")}},
        {"popup_click", true, {change(channelCardLatch, 0xc6, jump)}},
        {"help_drift", true, {change(helpPages, 8, 12), change(helpPageChoice, 0x8b, jump)}},
        {"zz_popup",
         true,
         {change(ownSlotReports[0].address, messageBoxCall, "83c410 909090"),
          change(ownSlotReports[1].address, messageBoxCall, "83c410 909090")}},
        {"unlock_maps",
         false,
         {removal(mapTierTests[0].address, farJumpIfGreater),
          removal(mapTierTests[1].address, farJumpIfGreater),
          removal(mapTierTests[2].address, farJumpIfGreater), removal(0x49b451, "7f10"),
          removal(0x49b4a1, "7f10"), removal(0x49b4e0, "7f10")}},
        {"unlock_items",
         false,
         {change(shopLevelTest, 0x0f, nop), change(lockPictureTest, 0x0f, jump),
          change(lockedMeshTest, jumpIfNotGreater, shortJump)}},
        {"clan_invite", true, {change(masterButtons, 0x68, jump)}},
        {"drift_gauge", true, {change(driftGaugeTest, 0x0f, nop)}},
        {"invite_prompt",
         true,
         {change(inviteLeftForm, 0x8b, loadRegister), change(inviteLeft, 0, 138),
          change(inviteLeftShort, 126, 0), change(inviteTop, 61, 56), change(inviteRight, 263, 266),
          change(inviteBottom, 86, 78), change(inviteOkX, 216, 210), change(inviteOkY, 111, 94),
          change(inviteCancelX, 283, 277), change(inviteCancelY, 111, 94)}},
        {"invite_text",
         true,
         {change(inviteTextLeft, 346, 370), change(inviteTextRight, 679, 650),
          change(inviteTextFormat, 1, 0x11)}},
    };
}

/// The groups that change no byte.
struct {
    // With no byte to read back, the answer of apply() has to be kept. Static storage makes these
    // false until the install functions run.
    bool noMinimize, stringIndex, noPathStart, noAds, unlockClans, startNotReady;
} applied;

// Starts as the site that the banner texts in the header name, so webPage() agrees with them while
// the urls group is not applied.
std::string site = "http://127.0.0.1";

// Besides the scheme, this demands that no character is a space, a control character or a double
// quote.
bool isWebAddress(std::string_view address) {
    return (address.starts_with("http://") || address.starts_with("https://")) &&
           std::ranges::all_of(address, [](char c) { return c > ' ' && c != '"'; });
}

// Reads the site through webPage(), so `site` must already hold the new value. Padding with zeros
// to the full field ends the string and wipes what a longer text left there.
edit pageEdit(const ImageText& text, std::string_view path) {
    const ByteSpan before = asBytes(text.initial);
    const std::string address = webPage(path);
    Bytes after(address.begin(), address.end());
    after.resize(pageFieldSize);
    return {text.address, {before.begin(), before.end()}, after, {}};
}

void installUrls() {
    constexpr std::string_view longestPath = "/banners/banner1.html";
    std::string wanted = setting("Connection", "web_site", site);
    // Paths begin with a slash, so one at the end of the site would be doubled.
    if (wanted.ends_with('/'))
        wanted.pop_back();
    // The longest path has 21 characters. A site of 38 gives 59 and leaves one byte for the
    // closing zero; a site of 39 is refused, and the pages stay as they were.
    if (!isWebAddress(wanted) || wanted.size() + longestPath.size() >= pageFieldSize)
        return log("%-14s [Connection] web_site is no short http or https address", "urls");

    // Exchanged before the edits are built, because they take their addresses from `site`. The old
    // value is kept for the case that they cannot be applied.
    const std::string usual = std::exchange(site, wanted);
    // The changed instruction will hold this text's address, so the text must outlive this
    // function. It is freed here only if the edits fail.
    auto* second = gameNew<FixedText<pageFieldSize>>();
    *second = webPage("/banners/banner2.html");
    const Edits edits{pageEdit(firstBannerPage, "/banners/banner1.html"),
                      pageEdit(fourthBannerPage, "/banners/banner4.html"),
                      change(secondBannerForm, 0x8d, push),
                      change(secondBannerText, 0, static_cast<int32_t>(arenaAddress(second)))};
    // On failure the site goes back too, or webPage() would name a site that the banners do not
    // use.
    if (!vantorel::apply("urls", edits)) {
        site = usual;
        gameDelete(second);
    }
}

}  // namespace

void describeShellSwitches(ImageBuilder& image) {
    for (const Group& group : uiGroups())
        describeEdits(image, group.edits);
    describeEdits(image, instancesEdits());
    describeEdits(image, rearMirrorEdits());
    describeEdits(image, noBannersEdits());
    // The urls edits depend on a setting and are not in a shared list, so their starting bytes are
    // set by hand. They must match the `from` values in installUrls().
    image.set(secondBannerForm, 0x8d);
    image.set(secondBannerText, 0);
    image.text(firstBannerPage);
    image.text(fourthBannerPage);
}

void installStartup() {
    vantorel::apply("instances", instancesEdits(), false);
    applied.noMinimize = apply("no_minimize", {}, false);
    applied.stringIndex = apply("string_index", {});
    applied.noPathStart = apply("no_path_start", {});
    // The answer is not kept, because networkLogEnabled() asks for the group's state itself.
    apply("network_log", {});
}

void installUi() {
    // The mirror learns whether its edits went in, not merely whether they were wanted.
    installMirror(vantorel::apply("rear_mirror", rearMirrorEdits()));
    for (const Group& group : uiGroups())
        vantorel::apply(group.name, group.edits, group.defaultOn);
    applied.unlockClans = apply("unlock_clans", {}, false);
    applied.startNotReady = apply("start_not_ready", {});
}

void installWeb() {
    // Independent of no_banners below: the pages get their addresses even when the banner windows
    // are hidden.
    installUrls();
    applied.noAds = apply("no_ads", {});
    vantorel::apply("no_banners", noBannersEdits(), false);
}

bool severalInstancesAllowed() {
    return *singleInstanceTest == shortJump;
}

bool minimizeBlocked() {
    return applied.noMinimize;
}

bool textsIndexedByNumber() {
    return applied.stringIndex;
}

bool launcherStartedByFullPath() {
    return applied.noPathStart;
}

bool bannersShown() {
    return *bannerSwitch != 0;
}

int32_t bannerWindowShowCommand() {
    return *channelBannerCommand;
}

bool adsBlocked() {
    return applied.noAds;
}

bool allNationsOpen() {
    return *channelCardsDefault == 0x0d;
}

bool allNationsLabelled() {
    return *serverLabelDefault == 0x0d;
}

int32_t initialNationState() {
    return *firstNationState;
}

bool popupClickSwallowed() {
    return *channelCardLatch == jump;
}

bool addedHelpPagesShown() {
    return *helpPageChoice == jump;
}

// 8, or 12 while help_drift is applied.
int32_t helpPageCount() {
    return *helpPages;
}

bool ownSlotSignalReported(bool racing) {
    return *ownSlotReports[racing] != addToStack;
}

// The range is tested first, since the grade less one indexes the three tests. Any other grade
// counts as locked.
bool mapsUnlocked(int32_t grade) {
    return grade >= 1 && grade <= 3 && *mapTierTests[grade - 1] == nop;
}

bool itemsUnlocked() {
    return *shopLevelTest == nop;
}

bool itemLocksHidden() {
    return *lockPictureTest == jump;
}

bool lockedMeshesShown() {
    return *lockedMeshTest == jumpIfNotGreater;
}

bool clansUnlocked() {
    return applied.unlockClans;
}

bool masterButtonsShown() {
    return *masterButtons == jump;
}

bool notReadyReported() {
    return applied.startNotReady;
}

bool driftGaugeOn() {
    return *driftGaugeTest == nop;
}

InviteTextLayout inviteTextLayout() {
    return {*inviteTextLeft, *inviteTextRight, *inviteTextFormat};
}

// The operand is an address only behind a push opcode, so the form is tested before it is read.
const char* secondBannerPage() {
    return *secondBannerForm == push ? toPtr<const char>(*secondBannerText) : nullptr;
}

// Joins the two without adding a slash.
std::string webPage(std::string_view path) {
    return site + std::string(path);
}

// Asked once, at the first call; a later change of the group is not seen.
bool networkLogEnabled() {
    static const bool on = groupEnabled("network_log");
    return on;
}

// Adds the operands to the dialog's corner at (332, 307). Under invite_prompt the edit box starts
// at 332 + 138 = 470 and 307 + 56 = 363, otherwise at 458 and 368.
InvitePromptLayout invitePromptLayout() {
    constexpr int32_t x = 332, y = 307;
    const int32_t left = *inviteLeftForm == loadRegister ? *inviteLeft : *inviteLeftShort;
    return {x + left,       y + *inviteTop, x + *inviteRight,   y + *inviteBottom,
            x + *inviteOkX, y + *inviteOkY, x + *inviteCancelX, y + *inviteCancelY};
}

void openWebPage(std::string_view path) {
    const std::string address = webPage(path);
    if (!os::openInBrowser(address))
        log("web: no browser for %s", address.c_str());
}

}  // namespace vantorel
