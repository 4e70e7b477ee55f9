#pragma once

#include "larkmoor/patcher/logon.h"
#include "larkmoor/patcher/news_view.h"
#include "larkmoor/patcher/patcher_windows.h"
#include "larkmoor/patcher/skin.h"

#include "os/message_box.h"

#include <atomic>
#include <thread>

namespace vantorel::larkmoor {

/// Larkmoor's one window: first the login view, then the patch view, until the game starts.
class CTidewickDlg : public dialog::Window {
public:
    /// Patches must be signed with the key. The record holds the logon object.
    CTidewickDlg(Settings settings, Bytes updateKey, PatcherWindows& windows);

    /// Returns when the dialog has ended.
    void DoModal();

private:
    enum class LoginBy { button, enterKey };

    bool OnInitDialog();
    void addControls();
    void ShowInfo(const std::string& text);
    /// The system's box, owned by the dialog, with one OK button.
    void showBox(const std::string& caption, const std::string& text, uint32_t style = os::boxOkButton);
    void SetStatusText(std::string text);

    void onPaint(dialog::Picture& target) override;
    void onMouseMove(dialog::Point point) override;
    void onMouseDown(dialog::Point point) override;
    void onMouseUp(dialog::Point point) override;
    void onMouseLeave() override;
    void onWheel(dialog::Point point, int notches) override;
    bool onKey(const dialog::KeyPress& press) override;
    /// Enter logs in, or starts the game once the patches are in; Escape cannot end the dialog.
    bool PreTranslateMessage(const dialog::KeyPress& press);
    void onTick() override;
    void onBoxShown(bool shown) override;
    bool dragsAt(dialog::Point point) const override;

    Area activeAreaAt(dialog::Point point) const;
    void hover(Area area);
    void act(Area area);
    void repeatAfter(int milliseconds);
    void toggleLater(Area box);
    void toggle(Area box);

    void logIn(LoginBy by);
    void loginEnded(LoginBy by);
    void followLogon();
    void connectionFailed();
    void showPatchView();

    void StartPatchThread();
    /// Touches the dialog only through the mailbox.
    void PatchThread(const std::stop_token& stop, const dialog::Mailbox& window);
    void patchingEnded(const PatchResult& result);
    void startClient();

    const Settings settings_;
    const Bytes updateKey_;
    Skin skin_;
    /// Icon group 191 of the program's own resources.
    const os::IconHandle icon_;
    DialogState state_;
    dialog::Edit userEdit_;
    dialog::Edit passwordEdit_;
    dialog::DropDown languageCombo_;
    dialog::DropDown keyboardCombo_;
    PatcherWindows& windows_;
    Credentials credentials_;
    /// When the hovered area acts again, while the button is held on it.
    std::optional<int64_t> repeatAt_;
    /// A tick box flips a while after the press, released or not, and again while the button stays on it.
    struct PendingToggle {
        Area box;
        int64_t at;
    };
    std::optional<PendingToggle> toggleAt_;
    bool buttonHeld_ = false;
    bool patchThreadStarted_ = false;
    /// Set by the close button and the two links; the patch thread then ends the process after the next
    /// installed file.
    std::atomic<bool> leaveRequested_ = false;
    /// Waits for the answer to a login by the button.
    std::jthread loginThread_;
    /// Lives, as the dialog does, until the process ends.
    std::jthread patchThread_;
};

}  // namespace vantorel::larkmoor
