/*
 * Leads the player through one window from the login over the patching to the start of the game.
 * The tick carries out delayed clicks, follows the logon object and starts the client once
 * patching has finished. A login by the button and the patch run have threads of their own, which
 * change the window's state only through functions posted to its mailbox. The flags loggingIn,
 * loggedIn and patchingFinished mark the phases, and the input handlers go by them.
 */
#include "larkmoor/patcher/main_dialog.h"

#include "larkmoor/patcher/patch_server.h"
#include "os/clock.h"
#include "os/desktop.h"
#include "os/files.h"
#include "os/launch_key.h"
#include "os/process.h"

#include <utility>

namespace vantorel::larkmoor {
namespace {

using namespace dialog;

constexpr Colour listBackground{16, 29, 71};

/// A control of the dialog's template, whose 302 x 231 units cover the window's pixels.
constexpr Rect templateControl(int x, int y, int width, int height) {
    // Adding half the divisor rounds to the nearest pixel: were dialogWidth 1000, 60 units would
    // be 198.68 pixels and give 199, where plain division gives 198.
    const auto across = [](int units) { return (units * dialogWidth + 151) / 302; };
    const auto down = [](int units) { return (units * dialogHeight + 115) / 231; };
    return Rect::at({across(x), down(y)}, across(width), down(height));
}

/// The system menu's entry, whose command does nothing.
constexpr uint16_t aboutTextId = 101;
constexpr uint32_t aboutCommand = 0x10;

/// One cycle of the skin's input: the areas' timers, the start of the game and the logon object's turn.
constexpr int tickMilliseconds = 1;
// The wait between a click on a box and its change, and also the pace at which a box held down
// goes on changing.
constexpr int toggleDelayMilliseconds = 200;
// How long the button must stay down on the registration area before the page opens again.
constexpr int registerRepeatMilliseconds = 2000;
/// Lets the player see the full bar.
constexpr uint32_t closingPauseMilliseconds = 600;

constexpr const char* noPatchServer =
    "Unable to connect to the Patch Server...\nCheck your Internet connection!";
// Told as such: "Check your Internet connection!" would send the player after a fault that is not there.
constexpr const char* accountRefused =
    "The Patch Server refused the account or its password.\nCheck ftp_user and ftp_password in the settings.";
constexpr const char* listNotSigned =
    "The patch list is not signed by the publisher.\nNothing was installed. Please try again later.";
constexpr const char* containerNotAsSigned = "%s does not match the patch list that the publisher signed.\n"
                                             "It was not installed. Please try again later.";
constexpr const char* unsafeEntry = "The patch list names %s, which is not a file inside the game folder.\n"
                                    "Nothing was installed. Please try again later.";

// The names keep the table's order, on which the stored language number depends: it is the entry's
// index plus one.
std::vector<std::string> languageNames() {
    std::vector<std::string> names;
    for (const skin_row& language : skin_table)
        names.emplace_back(language.name);
    return names;
}

// A wrong name and a wrong password share the default text, so the player is not told which of the
// two failed.
const char* refusalText(LoginResult result) {
    switch (result) {
    case LoginResult::unregistered: return "Unregistered User!";
    case LoginResult::duplicate: return "Duplicate Login!";
    case LoginResult::banned: return "You have been banned. \n\n Please check your mail for more details.";
    default: return "Username or password incorrect.";
    }
}

// Says whether the server itself turned the login down; noConnection and pending are not its
// verdicts. A new kind of refusal needs a place here and in loginEnded, and a text in refusalText
// unless the default fits.
bool isRefusal(LoginResult result) {
    switch (result) {
    case LoginResult::unregistered:
    case LoginResult::duplicate:
    case LoginResult::wrongName:
    case LoginResult::wrongPassword:
    case LoginResult::banned: return true;
    default: return false;
    }
}

}  // namespace

CTidewickDlg::CTidewickDlg(Settings settings, Bytes updateKey, PatcherWindows& windows)
    : Window("Larkmoor", dialogWidth, dialogHeight), settings_(std::move(settings)),
      updateKey_(std::move(updateKey)), skin_(ResourcePictures(os::ResourceModule::ofProgram())),
      icon_(os::LoadIconA(os::programModule(), os::intResource(programIconId))),
      userEdit_(templateControl(149, 165, 60, 12)), passwordEdit_(templateControl(149, 182, 55, 12)),
      // Of the height that a closed list has in the template's font; the template's is that of the open one.
      languageCombo_(templateControl(19, 208, 57, 12), languageNames()),
      keyboardCombo_(templateControl(89, 208, 57, 12), {"QWERTY", "AZERTY"}), windows_(windows) {}

void CTidewickDlg::DoModal() {
    if (OnInitDialog())
        run();
    // Its connection closes at once; the run ends with the process, which ends next, as it would wherever
    // the system's calls wait.
    patchThread_.request_stop();
}

bool CTidewickDlg::OnInitDialog() {
    // Held until the process ends.
    static const os::NamedMutex instance("Update");
    // Tested before all else, so a second launcher ends without having read the login file or
    // connected.
    if (instance.alreadyExisted()) {
        showBox("Message", "Duplicate Launcher Execution");
        os::endProcess(0);
    }
    openSystemMenuByKeys();
    os::addSystemMenuEntry(systemWindow(), aboutTextId, aboutCommand);
    setIcon(icon_, true);
    setIcon(icon_, false);
    state_.fullScreen = settings_.option("FullScreen") != 0;
    state_.language = settings_.option("Language");
    // Comes after the language is loaded, because the language box selects its entry from
    // state_.language.
    addControls();
    state_.rememberPassword = settings_.option("SavePassWord") != 0;
    // With the option off the file is not read and the edits start empty.
    if (state_.rememberPassword) {
        const Credentials remembered = ReadLeap(settings_.gameFolder());
        userEdit_.setText(remembered.user);
        passwordEdit_.setText(remembered.password);
    }
    setTick(tickMilliseconds);
    windows_.webView = new CWebBrowser;
    windows_.webView->CreateInDialog(*this);
    windows_.webView->Navigate(settings_.pages().news, *this);

    // Holds up the start until the join is decided or the patience is over. False means only that
    // the address was refused; a join that fails still opens the window, and followLogon reports
    // it on a later tick.
    if (!windows_.logon->Reconnect(settings_.sessionServer())) {
        showBox("Notice", "Unable to connect to the Server...\n Please try again in a minute");
        return false;
    }
    return true;
}

void CTidewickDlg::addControls() {
    for (Edit* edit : {&userEdit_, &passwordEdit_}) {
        // Matches the login file, whose fields of 128 bytes hold 127 and a terminator.
        edit->limit = longestCredential;
        edit->background.alpha = 0;
        add(*edit);
    }
    passwordEdit_.masked = true;
    focus(userEdit_);

    // The setting counts from 1 and the box from 0: a stored 3 selects entry 2, while 0 or less
    // gives -1, which is no entry's index.
    languageCombo_.select(std::max(state_.language, 0) - 1);
    languageCombo_.onChange = [this](int index) {
        state_.language = index + 1;
        settings_.setOption("Language", state_.language);
        repaint();
    };
    keyboardCombo_.select(settings_.option("KeyBoardType"));
    // Unlike the language, the index is stored unchanged: 0 is QWERTY and 1 is AZERTY.
    keyboardCombo_.onChange = [this](int index) {
        settings_.setOption("KeyBoardType", index);
        repaint();
    };
    languageCombo_.background = keyboardCombo_.background = listBackground;
    add(languageCombo_);
    add(keyboardCombo_);
}

void CTidewickDlg::ShowInfo(const std::string& text) {
    showBox("Info", text);
}

void CTidewickDlg::showBox(const std::string& caption, const std::string& text, uint32_t style) {
    os::MessageBoxA(boxOwner(), text.c_str(), caption.c_str(), style);
}

void CTidewickDlg::SetStatusText(std::string text) {
    // Replaces the text alone; the figures of the last progress report stay, and patchingEnded
    // still reads them.
    state_.progress.status = std::move(text);
    repaint();
}

void CTidewickDlg::onBoxShown(bool shown) {
    // A box can appear before the web view exists, as the one about a duplicate start does.
    if (windows_.webView)
        windows_.webView->ShowWindow(!shown);
}

void CTidewickDlg::onPaint(Picture& target) {
    skin_.paint(target, state_);
    // Painted after the skin, which would otherwise cover it.
    if (windows_.webView)
        windows_.webView->paint(target);
}

// Mouse and keyboard

Area CTidewickDlg::activeAreaAt(Point point) const {
    const Area area = areaAt(point);
    // Once the player is logged in no area answers, so the whole skin outside the web view drags
    // the window.
    return state_.loggedIn ? Area::none : area;
}

bool CTidewickDlg::dragsAt(Point point) const {
    return activeAreaAt(point) == Area::none && !CWebBrowser::area.contains(point);
}

void CTidewickDlg::hover(Area area) {
    // While a login by the button waits, the hovered area is frozen, and with it the picture of
    // the pressed button.
    if (area == state_.hover || state_.loggingIn)
        return;
    state_.hover = area;
    // A waiting repeat belongs to the area just left, so moving away cancels it.
    repeatAt_.reset();
    repaint();
}

void CTidewickDlg::onMouseMove(Point point) {
    hover(activeAreaAt(point));
    setCursor(state_.hover != Area::none || !windows_.webView->linkAt(point).empty() ? Cursor::hand
                                                                                     : Cursor::arrow);
}

void CTidewickDlg::onMouseDown(Point point) {
    buttonHeld_ = true;
    if (const std::string link = windows_.webView->linkAt(point); !link.empty())
        os::openInBrowser(link);
    // Brings the area up to date with the press itself, as act works on state_.hover and not on
    // the point.
    hover(activeAreaAt(point));
    act(state_.hover);
}

void CTidewickDlg::onMouseUp(Point) {
    buttonHeld_ = false;
    // Ends the repeat only. A toggle that already waits is still carried out, so a short click on
    // a box takes effect.
    repeatAt_.reset();
}

void CTidewickDlg::onMouseLeave() {
    hover(Area::none);
}

void CTidewickDlg::onWheel(Point point, int notches) {
    if (!CWebBrowser::area.contains(point))
        return;
    windows_.webView->scroll(notches);
    repaint();
}

bool CTidewickDlg::onKey(const KeyPress& press) {
    return PreTranslateMessage(press);
}

bool CTidewickDlg::PreTranslateMessage(const KeyPress& press) {
    // Every other key repaints the skin under the transparent edits.
    if (press.key != Key::enter)
        repaint();
    // Enter depends on the phase: it logs in before the login, starts the client after the
    // patching, and in between is left unhandled with false.
    if (press.key == Key::enter && !state_.loggedIn)
        logIn(LoginBy::enterKey);
    else if (press.key == Key::enter && state_.patchingFinished)
        startClient();
    else if (press.key == Key::enter)
        return false;
    // Escape also answers true, though beyond the repaint nothing is done for it.
    return press.key == Key::enter || press.key == Key::escape;
}

void CTidewickDlg::onTick() {
    // The exchange reads the old value and sets the flag in one step, so later ticks do not
    // repaint for this reason.
    if (!std::exchange(state_.polled, true))
        repaint();
    if (state_.patchingFinished)
        return startClient();
    // The skin's areas wait with a login by the button.
    if (state_.loggingIn)
        return;
    // Registration is the one area that asks for a repeat, and act sets the next time again, so
    // the page reopens every 2 seconds while the button is held there.
    if (repeatAt_ && os::steadyMilliseconds() >= *repeatAt_)
        act(state_.hover);
    if (toggleAt_ && os::steadyMilliseconds() >= toggleAt_->at)
        toggle(std::exchange(toggleAt_, std::nullopt)->box);
    // Not reached while a login waits on its own thread, which is then turning the same session
    // client's frames.
    followLogon();
}

void CTidewickDlg::act(Area area) {
    if (state_.loggingIn)
        return;
    switch (area) {
    case Area::none: return;
    case Area::login: return logIn(LoginBy::button);
    case Area::close:
        // The patch run polls this flag through the function that PatchThread gives it.
        leaveRequested_ = true;
        SetStatusText("");
        repaint();
        SetStatusText("Ending...");
        return close();
    case Area::registration:
        os::openPage(settings_.pages().registration);
        leaveRequested_ = true;
        return repeatAfter(registerRepeatMilliseconds);
    case Area::lostCredentials:
        os::openPage(settings_.pages().lostCredentials);
        leaveRequested_ = true;
        os::endProcess(0);
    case Area::rememberPassword:
    case Area::fullScreen: return toggleLater(area);
    }
}

void CTidewickDlg::repeatAfter(int milliseconds) {
    repeatAt_ = os::steadyMilliseconds() + milliseconds;
}

void CTidewickDlg::toggleLater(Area box) {
    // One change waits at a time: a click on the other box during the delay is ignored, and a
    // second click on the same one does not postpone it.
    if (!toggleAt_)
        toggleAt_ = {box, os::steadyMilliseconds() + toggleDelayMilliseconds};
}

void CTidewickDlg::toggle(Area box) {
    const bool remember = box == Area::rememberPassword;
    bool& option = remember ? state_.rememberPassword : state_.fullScreen;
    option = !option;
    settings_.setOption(remember ? "SavePassWord" : "FullScreen", option);
    repaint();
    // Still held on the same box, the button asks for another change: pressed at 0 ms, the box
    // changes at about 200, 400 and 600 ms until it is let go.
    if (buttonHeld_ && state_.hover == box)
        toggleLater(box);
}

// Login

void CTidewickDlg::logIn(LoginBy by) {
    // Enter while the button's login waits starts no second one: it would rewrite the credentials that the
    // first is sending, and both would wait on the one state and report the one answer.
    if (state_.loggingIn)
        return;
    // Copied from the edits once, for these are also the credentials that startClient later hands
    // to the game and may save.
    credentials_ = {userEdit_.text(), passwordEdit_.text()};
    if (credentials_.user.empty() || credentials_.password.empty()) {
        const std::string prompt = credentials_.user.empty() ? "Enter username/password" : "Enter password";
        return by == LoginBy::button ? ShowInfo(prompt) : showBox(" ", prompt + ".");
    }
    // Set for both ways of logging in and cleared by loginEnded; until then act, hover and logIn
    // turn further input away.
    state_.loggingIn = true;
    if (by == LoginBy::enterKey) {
        // The window waits with the login, unpainted.
        windows_.logon->Login(credentials_);
        return loginEnded(by);
    }
    // The button's login holds up only the skin's areas: the window goes on painting and the edits on typing.
    repaint();
    // Assigning a new thread joins the previous one. That wait is short, since the old thread's
    // last step was to post the loginEnded that made this login possible.
    loginThread_ = std::jthread([this, window = mailbox()] {
        windows_.logon->Login(credentials_);
        window.post([this] { loginEnded(LoginBy::button); });
    });
}

void CTidewickDlg::loginEnded(LoginBy by) {
    // Cleared before the result is handled, because hover does nothing while it is set and
    // showPatchView relies on hover to let go of the login button.
    state_.loggingIn = false;
    const LoginResult result = windows_.logon->GetResult();
    // The button's wait drew the button pressed; after Enter a refusal leaves the window as it was.
    if (by == LoginBy::button || !isRefusal(result))
        repaint();
    switch (result) {
    case LoginResult::success: showPatchView(); return StartPatchThread();
    case LoginResult::noConnection: return connectionFailed();
    case LoginResult::unregistered:
    case LoginResult::duplicate:
    case LoginResult::wrongName:
    case LoginResult::wrongPassword:
    case LoginResult::banned: return showBox(by == LoginBy::button ? "Info" : "Logon", refusalText(result));
    case LoginResult::pending: return;
    }
}

void CTidewickDlg::followLogon() {
    // Also where a join that failed or timed out during the dialog's start reaches the player.
    if (windows_.logon->GetResult() == LoginResult::noConnection)
        return connectionFailed();
    if (windows_.logon->GetResult() != LoginResult::success)
        windows_.logon->FrameMove();
    if (!state_.loggedIn)
        windows_.logon->FrameMove();
}

void CTidewickDlg::connectionFailed() {
    ShowInfo("Unable to connect to the server... \n\n Please try to login later.");
    close();
}

void CTidewickDlg::showPatchView() {
    state_.loggedIn = true;
    // Lets go of the area under the mouse, which would otherwise stay lit although it no longer
    // answers.
    hover(Area::none);
    userEdit_.visible = passwordEdit_.visible = languageCombo_.visible = keyboardCombo_.visible = false;
}

// Patching and the start of the game

void CTidewickDlg::StartPatchThread() {
    // Tests and sets in one step, so a second call during a run starts nothing. A completed run
    // clears the flag in patchingEnded.
    if (std::exchange(patchThreadStarted_, true))
        return;
    // The thread passes its own stop token as the first argument, which is how the stop request in
    // DoModal reaches the run.
    patchThread_ =
        std::jthread([this, window = mailbox()](const std::stop_token& stop) { PatchThread(stop, window); });
}

// Runs on the patch thread, so whatever it shows or changes in the window is posted. It opens,
// connects and checks the server in that order, and a step that fails posts its message and ends
// the thread before any patching.
void CTidewickDlg::PatchThread(const std::stop_token& stop, const Mailbox& window) {
    PatchServer server(settings_.patchServer(), stop);
    if (!server.InternetOpen())
        return window.post([this] { ShowInfo(noPatchServer); });
    // The flag tells a rejected account from a missing connection. The posted function takes a
    // copy, as it runs after this block may have ended.
    if (bool refused = false; !server.InternetConnect(refused))
        return window.post([this, refused] {
            ShowInfo(refused ? accountRefused : noPatchServer);
            close();
        });
    if (!server.CheckConnection()) {
        // From here on the server is closed before each way out of the function.
        server.Close();
        return window.post([this] {
            showBox("Larkmoor", noPatchServer);
            close();
        });
    }

    const auto report = [&](const PatchProgress& progress) {
        // The progress is copied into the function, which runs later on the window's thread, when
        // the run may already have changed or dropped its own.
        window.post([this, progress] {
            state_.progress = progress;
            repaint();
        });
    };
    // Two things can end the run early: the stop token, raised when the dialog ends, and
    // leaveRequested_, set by the player's clicks.
    const PatchResult result = PatchRun(settings_.gameFolder(), updateKey_, server, report).run(stop, [this] {
        return leaveRequested_.load();
    });
    if (result.outcome == PatchOutcome::left) {
        server.Close();
        os::endProcess(0);
    }
    // The pause is taken on this thread, so the window goes on painting the full bar meanwhile.
    if (result.outcome == PatchOutcome::complete)
        os::sleepMilliseconds(closingPauseMilliseconds);
    server.Close();
    window.post([this, result] { patchingEnded(result); });
}

// Only a complete run leaves the switch. Every other outcome returns from it, so patchingFinished
// stays false and neither the tick nor Enter starts a client whose update did not succeed. A new
// outcome must keep to that.
void CTidewickDlg::patchingEnded(const PatchResult& result) {
    switch (result.outcome) {
    case PatchOutcome::complete: break;
    case PatchOutcome::listFailed:
    case PatchOutcome::stopped:
    case PatchOutcome::left: return;
    case PatchOutcome::notSigned: SetStatusText("Failed! Please try again."); return ShowInfo(listNotSigned);
    case PatchOutcome::unsafeEntry:
        SetStatusText("Failed! Please try again.");
        return ShowInfo(format(unsafeEntry, result.failedFile.c_str()));
    case PatchOutcome::downloadFailed:
        return ShowInfo(format("Failed! %s download", result.failedFile.c_str()));
    case PatchOutcome::notAsSigned:
        SetStatusText("Failed! Please try again.");
        return ShowInfo(format(containerNotAsSigned, result.failedFile.c_str()));
    }
    // Seen by the next tick, or by Enter if that comes first, either of which calls startClient.
    state_.patchingFinished = true;
    patchThreadStarted_ = false;
    SetStatusText(state_.progress.total > 0 ? "Client update completed." : "Your client is updated.");
}

void CTidewickDlg::startClient() {
    // The patcher starts "Client.exe", but the game folder's client is VantorelKesra: the setting names the
    // file, or Larkmoor would start nothing there.
    const std::string client = settings_.own("client", "Client.exe");
    // A function rather than a finished list, since the channel's name comes from the one who
    // calls it. The argument after the user name carries that name behind a prefix, and not the
    // password.
    const auto arguments = [this](const std::string& channel) {
        return std::vector<std::string>{credentials_.user, handedPasswordPrefix + channel,
                                        settings_.launchKey()};
    };
    const std::string program = os::programFile(os::resolvePath(settings_.gameFolder(), client));
    // The password goes through a pipe: on the command line every program of the machine could read it.
    const bool started = os::startProgramWithSecret(program, arguments, {}, credentials_.password);
    // Saved only now, when the server has accepted the login and the patching is complete, so a
    // mistyped password does not replace the remembered one.
    if (state_.rememberPassword)
        WriteLeap(settings_.gameFolder(), credentials_);
    // Told, for otherwise a game that never starts would look like one that did.
    if (!started)
        showBox("Error", format("Unable to start %s.", client.c_str()), os::boxErrorIcon);
    // Closes even when the start failed; left open, the window's next tick would find
    // patchingFinished still set and start the client again.
    close();
}

}  // namespace vantorel::larkmoor
