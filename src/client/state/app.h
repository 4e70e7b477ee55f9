#pragma once

#include "client/host/record.h"
#include "client/host/win_types.h"
#include "client/platform/d3d/vector_math.h"
#include "client/state/asset_cipher.h"
#include "client/state/car_parameters.h"
#include "client/state/text_id.h"

#include <iterator>

namespace vantorel {

enum class Language : int32_t { Korean, English, Dutch, German, Italian };

/// What "[%c]" in a picture path stands for, by language.
inline constexpr char languageLetters[] = {'K', 'E', 'N', 'D', 'I'};

/// `unknown` for a value outside the enum.
constexpr char languageLetter(Language language, char unknown = '\0') {
    const auto index = static_cast<uint32_t>(language);
    return index < std::size(languageLetters) ? languageLetters[index] : unknown;
}

enum class KeyboardType : int32_t { Qwerty, Azerty };

enum class MouseEvent : int32_t { None, Pressed, Released };

enum class CameraMode : int32_t {
    Overhead = 0,
    FarChase = 1,
    Chase = 2,
    Reverse = 3,
    Top = 4,
    AfterFinish = 5,
    HighTop = 7,
    Orbit = 8,
};

/// How the chase camera finds its place.
enum class CameraSubMode : int32_t {
    Bonnet,      ///< Fixed just ahead of the car.
    Held,        ///< Stays where it last was.
    HeldEasing,  ///< Eases toward its last target.
    Following,   ///< Trails the car smoothly.
};

enum class ShadowOption : uint8_t { All, OthersOnly, None };

enum class ClanState : int32_t { None, Member, RequestPending };

enum class WriteBoxMode : int32_t { Notice, Post };

enum class GiftTab : int32_t { Friends, ClanMembers };

/// Indexes of App::bannerWindows.
enum BannerWindow { channelBanner, embeddedBanner, noticeBanner, lobbyBanner, shopBanner };

inline constexpr int bannerWindowCount = 5;
inline constexpr int builtInMapCount = 12;
inline constexpr int channelCount = 6;
inline constexpr int clanRaceChannel = 5;
inline constexpr int keySlotCount = 4;
inline constexpr int weaponEntryCount = 15;
inline constexpr int levelTierCount = 17;
inline constexpr int levelGradeCount = 7;
inline constexpr int languageTextCount = 256;
inline constexpr int topGear = gearCount - 1;
/// Marks an empty weapon key slot, and a worn slot without an owned item.
inline constexpr int32_t emptySlot = -666;
inline constexpr int32_t noTrophy = -1;

/// The hidden edit windows that hold typed text; editBox() shows one for a frame.
struct EditBoxes {
    HWND mainChatBox;
    HWND roomTitleBox;
    HWND newRoomPasswordBox;
    HWND loginAccountBox;
    HWND loginPasswordBox;
    CLIENT_GAP(468, 472);
    HWND passwordBox;  ///< For entering a locked room.
    HWND chatBox;      ///< The messenger's chat line.
    HWND clanNameBox;
    HWND clanIntroBox;  ///< Of a clan being created.
    HWND joinMessageBox;
    HWND welcomeBox;
    HWND transferBox;  ///< The name of the next clan master.
    HWND introBox;     ///< Of the clan being managed.
    CLIENT_GAP(504, 508);
    HWND boardBox;
    HWND writeBox;  ///< A clan notice or board post.
    HWND clanMessageBox;
    HWND invitationBox;
    HWND friendListBox;
    CLIENT_GAP(528, 532);
    HWND nameBox;     ///< A friend to add.
    HWND commentBox;  ///< A new nickname, and also a mail's recipient.
    HWND mailTextBox;
    HWND findClanBox;
    HWND receiverBox;  ///< Of a gift.
    HWND giftMessageBox;
};

/// What the room's type means for the race.
struct RaceRules {
    bool teamRace;
    bool itemRace;  ///< Otherwise a speed race, with gears and drifting.
    bool clanRace;
    bool reserved;  ///< Cleared by every room type.
    bool boosterPickups;
};

struct CameraView {
    Vec3 eye;
    Vec3 up;
    Vec3 lookAt;
};

struct SoundOptions {
    float effectVolume;  ///< 0 to 1.
    float musicVolume;   ///< 0 to 1.
    bool musicOn;
    bool effectsOn;
    bool working;  ///< The sound system started.
};

/// A weapon as the race fires it, copied from the weapon table.
struct WeaponEntry {
    int32_t cost;        ///< Gold coins a shot.
    int32_t itemNumber;  ///< The kind sent with an item attack.
    int32_t picture;
    int32_t key;
    int32_t reloadMs;
};

struct DriftState {
    int32_t skidChannel;  ///< Sound channel of the looping skid; -1 for none.
    float gauge;          ///< 0 to 1000; a full gauge stores a boost.
    int32_t storedBoosts;
    int32_t amount;  ///< Of the last drift; enough of it earns a speed kick.
    bool speedKick;
    bool halfSpeed;  ///< Halves the car's forward move.
};

struct TeamResult {
    int32_t points[2];  ///< By team.
    int32_t winningClanPoints;
    int32_t losingClanPoints;
    int32_t winningTeam;
};

/// Requests that are out; each is cleared by its answer.
struct PendingRequests {
    bool channelsLoading;  ///< Until the first channel list arrives.
    bool nationChange;     ///< The server choice waits for the new channel list.
    bool channelChange;
    bool channelEntry;
    bool quickJoin;
    CLIENT_GAP(81327, 81328);
    bool channelList;
};

/// What the clan, messenger and gift popups keep between frames.
struct CommunityState {
    ClanState clanState;
    bool clanNameChecked;  ///< The server said that the typed name is free.
    bool emblemFree;       ///< The server said that the chosen pair is free.
    WriteBoxMode writeBoxMode;
    FixedText<256> clanWelcomeText;
    bool joinDecision;  ///< Accept, rather than refuse, the picked join request.
    int32_t foundClanRow;
    bool foundClanShown;
    int32_t pickedRow;    ///< The list row last picked with the right button.
    int32_t clanTabPage;  ///< From 1; eight members a page.
    int32_t clanTabPages;
    GiftTab giftTab;
    int32_t giftFirstRow;
    int32_t giftRowCount;
    CLIENT_GAP(81636, 81640);
    bool newGiftFlag;
};

/// The settings, and the state that the shell, the lobby and the race share.
struct App {
    CarParameters car;

    HWND bannerWindows[bannerWindowCount];  ///< By BannerWindow.
    FixedText<64> playerName;               ///< The nickname; the server calls it the comment.
    CLIENT_GAP(288, 296);
    float windowWidth;
    float windowHeight;
    CLIENT_GAP(304, 309);
    bool fullScreen;
    bool traceStartup;   ///< Trace how long each loading step took.
    uint32_t startTime;  ///< timeGetTime when the game began.
    CLIENT_GAP(316, 320);
    MouseEvent leftClick;   ///< Of this frame.
    MouseEvent leftButton;  ///< The last event: Pressed while the button is down.
    MouseEvent rightClick;  ///< Of this frame.
    float frameStep;        ///< 60 / frames per second: scales every per-frame amount.

    CLIENT_GAP(336, 348);
    int32_t localSlot;  ///< The player's racer record.
    CLIENT_GAP(352, 364);
    int32_t watchedSlot;  ///< The racer whose view, lap and place are shown.
    bool inLobby;
    bool inRace;
    int32_t slotCount;  ///< Racer slots that are ranked and shown.
    int32_t racersInUse;
    int32_t laps;
    int32_t mapIndex;  ///< From 0; folders and files use the index + 1.
    int32_t mapTiers[builtInMapCount];
    int32_t mapCount;
    int32_t channel;
    bool avatarsOn;  ///< Character models are shown.
    bool simpleMap;  ///< lowShaders, as it was when the map was set up.
    bool netMode;    ///< Online; requests are sent only then.
    EditBoxes boxes;

    CLIENT_GAP(556, 600);
    bool mayDrive;
    CLIENT_GAP(601, 602);
    bool raceEndStarted;
    CameraMode cameraMode;
    bool returnedFromRace;  ///< The next lobby frame is the first after a race.
    int32_t soundChannelsInUse;
    bool beforeCountdown;  ///< Set by the race set-up, cleared by the countdown.
    int32_t finishValue;   ///< 8 less the racers who finished before the player.
    float fallHeight;      ///< A car below it is put back on the track.
    CLIENT_GAP(628, 629);
    bool loggedOn;
    uint32_t raceStamp;    ///< timeGetTime while waiting for the racers: tells races apart.
    int32_t mapSetupStep;  ///< Cleared by the map's set-up.
    int32_t regionFlag;    ///< Set by every launch and by the region check.
    int32_t qiv;           ///< The QIV balance.
    int32_t money;         ///< In Reveze.
    RaceRules rules;
    float fieldOfView;      ///< The vertical field of view is pi divided by it.
    float baseFieldOfView;  ///< What fieldOfView eases back to after a boost.
    bool buttonsReadCursor;
    CameraView camera;
    CLIENT_GAP(708, 836);
    bool boosting;

    CLIENT_GAP(837, 920);
    bool resultsShown;  ///< The results stage: no car input, and bots stop.
    bool freeView;      ///< No car input, ground, sky or race end.
    bool raceRunning;   ///< From the start picture to the results stage.
    CLIENT_GAP(923, 928);
    bool shaderSkinning;
    int32_t layoutOffsetX;  ///< 0 at 1024 x 768, 256 at 1280 x 1024.
    int32_t layoutOffsetY;  ///< 0 or 128; many pictures add it to both coordinates.
    bool lowShaders;
    bool waitingForRacers;  ///< Until every racer has loaded the map.
    bool countdownStarted;  ///< Cars collide only while it is set.
    int32_t offlineWait;    ///< Cleared by the countdown of an offline race.
    bool countdownRunning;
    int32_t pendingSwipe;  ///< Garage page step: 1, -1 or 0.
    bool targetLocked;
    int32_t coins;
    int32_t coinCapacity;
    CLIENT_GAP(968, 969);
    bool missileIncoming;
    int32_t incomingMissiles;
    float nearestMissile;  ///< Its distance; 999999 for none.
    Language language;
    KeyboardType keyboardType;
    bool rearMirror;
    int32_t racersAtStart;
    int32_t gear;  ///< 0 to topGear; a boost holds the top gear.
    CLIENT_GAP(1000, 1008);
    int32_t groundedFrames;  ///< Cleared while the car is in the air.
    int32_t lastWeapon;      ///< Index into weapons.
    CLIENT_GAP(1016, 1020);
    int32_t keySlots[keySlotCount];  ///< Index into weapons, or emptySlot.
    bool wrongWay;
    int32_t level;                                           ///< The player's tier + 1.
    float levelThresholds[levelTierCount][levelGradeCount];  ///< EXP at which each grade begins.
    FixedText<128> account;
    bool randomMap;
    float previewScale;  ///< Of the characters in the lobby.
    CLIENT_GAP(1656, 1664);
    SoundOptions sound;
    int32_t recordHolderWidth;  ///< Of the name beside the best time, in pixels.
    CLIENT_GAP(1680, 1684);
    CameraSubMode cameraSubMode;
    bool debugMode;
    uint32_t signalValue;  ///< Sent to the peers with each racing signal.
    bool lightEditor;
    bool coinsOff;  ///< The track's gold coins are left out.
    bool leaveDialogShown;
    bool teamDialogShown;
    CLIENT_GAP(1700, 1704);
    int32_t medals[3];  ///< Speed records held at places 1, 2 and 3.
    CameraSubMode subModeBeforeFinish;
    CLIENT_GAP(1720, 1733);
    bool teamLeadersDecide;  ///< A team race ends when one team's leaders finish.
    bool racerFinished;      ///< Somebody has finished: the race is over.
    bool noFinish;           ///< No finish, banner, weapon HUD or hit list.
    CLIENT_GAP(1736, 1744);
    bool coinEditor;
    FixedWideText<128> languageTexts[languageTextCount];  ///< By TextId; see appText().

    CLIENT_GAP(67282, 78552);
    bool keyHelpShown;
    CLIENT_GAP(78553, 78560);
    bool lapLock;             ///< Set by "/Lock".
    int32_t wornTrophies[2];  ///< Ids, or noTrophy.
    bool isClanMaster;
    bool hasClan;
    bool roomCountdown;  ///< The player holds a room but looks at another screen.
    int32_t roomCountdownSeconds;
    CLIENT_GAP(78580, 78592);
    bool exitConfirmShown;
    WeaponEntry weapons[weaponEntryCount];
    CLIENT_GAP(78896, 78996);
    bool sendPositionNow;  ///< The car hit something: the peers cannot predict it.
    CLIENT_GAP(78997, 78998);
    bool newMailFlag;
    bool newRequestFlag;    ///< Somebody asks to join the clan.
    float shownExperience;  ///< The experience bar's eased progress.
    float nearestWall;      ///< Its distance in this frame.
    ShadowOption shadows;
    DriftState drift;
    CLIENT_GAP(79032, 79036);
    Vec3 smoothedLook;  ///< Of the chase camera.
    Vec3 smoothedUp;
    float bounceOffset;  ///< Height added to the player's model.
    AssetCipher cipher;

    CLIENT_GAP(80154, 80180);
    bool quitting;  ///< Read by the quit-watch thread.
    int32_t tipIndex;
    uint32_t tipChangedAt;
    TeamResult teamResult;
    bool trophiesHidden;
    bool fourthSlotOpen;
    int32_t frameOffsetX;  ///< The window frame's width, left of the client area.
    int32_t frameOffsetY;
    CLIENT_GAP(80224, 80232);
    int32_t rewardMultipliers[channelCount];
    CLIENT_GAP(80256, 80260);
    float chaseExtraDistance;
    float chaseExtraHeight;
    float modelScale;             ///< Of the characters in a race.
    float distancePerExtraScale;  ///< Far racers are drawn larger, so that they stay visible.
    float chaseSmoothing;
    int32_t levelIndex;  ///< 1 to 119, of the EXP last given to level().
    int32_t lastGrade;   ///< A change of either opens the level-up popup.
    int32_t lastTier;
    CLIENT_GAP(80292, 80296);
    bool jumpPadFlight;  ///< From a jump pad's launch to the landing.
    bool qivShopOpen;
    CLIENT_GAP(80298, 81322);
    PendingRequests pending;
    CommunityState community;

    bool clicked() const { return leftClick == MouseEvent::Pressed; }
    bool released() const { return leftClick == MouseEvent::Released; }
    bool rightClicked() const { return rightClick == MouseEvent::Pressed; }
    bool inClanRaceChannel() const { return channel == clanRaceChannel; }

    void switchToLobby() {
        inLobby = true;
        inRace = false;
    }

    void switchToRace() {
        inLobby = false;
        inRace = true;
    }
};

inline constexpr Global<Ptr32<App>> theApp{0x9e90cc};

inline App& app() {
    return *theApp;
}

/// A text in the player's language; empty for an id outside the table.
inline const char16_t* appText(TextId id) {
    const auto index = static_cast<uint32_t>(id);
    return index < languageTextCount ? app().languageTexts[index].c_str() : u"";
}

}  // namespace vantorel
