#pragma once

// What the start-up, UI and web patch groups have switched. None of these reads the settings file.

#include "client/host/image.h"

namespace vantorel {

void describeShellSwitches(ImageBuilder& image);
void installStartup();
void installUi();
void installWeb();

/// instances: several copies may run from one game folder.
bool severalInstancesAllowed();
/// no_minimize: the window's menu cannot minimise it.
bool minimizeBlocked();
/// string_index: a line of a language file names its text by the number in brackets, not by its place.
bool textsIndexedByNumber();
/// no_path_start: the launcher is started from the game folder, and not looked up on the search path.
bool launcherStartedByFullPath();
/// network_log: while it is on, no network log is written.
bool networkLogEnabled();

/// no_banners is off.
bool bannersShown();
/// How the channel choice shows its banner window: SW_SHOWNOACTIVATE, or SW_HIDE under no_banners.
int32_t bannerWindowShowCommand();
/// no_ads: no web page opens by itself when the game ends.
bool adsBlocked();

/// all_nations: every nation can be chosen, and one without pictures of its own takes the first set.
bool allNationsOpen();
/// all_nations, as the channel panel's server label reads it.
bool allNationsLabelled();
/// The NationState that the nations start with.
int32_t initialNationState();
/// popup_click: the click that answers a popup does not reach the screen under it.
bool popupClickSwallowed();
/// help_drift: the help has its added pages.
bool addedHelpPagesShown();
int32_t helpPageCount();
/// zz_popup is off: a peer's room signal, or racing signal, for the player's own slot opens a message box.
bool ownSlotSignalReported(bool racing);
/// unlock_maps: a channel of this grade, 1 to 3, offers every map.
bool mapsUnlocked(int32_t grade);
/// unlock_items: the shop sells items above the player's level (a click on such a card selects it).
bool itemsUnlocked();
/// unlock_items: the shop cards of such items carry no lock picture.
bool itemLocksHidden();
/// unlock_items is not applied: the previews of such items show their locked mesh.
bool lockedMeshesShown();
/// unlock_clans: a player of any level may found a clan.
bool clansUnlocked();
/// clan_invite: the clan page shows drawMasterButtons().
bool masterButtonsShown();
/// start_not_ready: a start that fails says who is not ready.
bool notReadyReported();
/// drift_gauge: drifting fills a gauge that stores boosts.
bool driftGaugeOn();

/// The clan invitation dialog, as invite_prompt lays it out.
struct InvitePromptLayout {
    int32_t left, top, right, bottom;  ///< The name's edit box.
    int32_t okX, okY, cancelX, cancelY;
};
InvitePromptLayout invitePromptLayout();

/// The text of a received clan invitation, as invite_text lays it out.
struct InviteTextLayout {
    int32_t left, right;
    uint32_t format;
};
InviteTextLayout inviteTextLayout();

// The web pages. The urls group puts them on the site that [Connection] web_site names.
inline constexpr ImageText firstBannerPage{0x6b99dc, "http://127.0.0.1/banners/banner1.html"};
inline constexpr ImageText fourthBannerPage{0x6b9a54, "http://127.0.0.1/banners/banner4.html"};
/// Null while the second banner is the local file.
const char* secondBannerPage();
/// The address of a page of the site; `path` begins with '/'.
std::string webPage(std::string_view path);
/// Shows a page of the site in the player's browser.
void openWebPage(std::string_view path);

}  // namespace vantorel
