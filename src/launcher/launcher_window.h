#pragma once

#include "launcher/core/updater.h"
#include "launcher/news_panel.h"
#include "launcher/settings.h"
#include "launcher/skin.h"

namespace vantorel::launcher {

/// Shows the news and the update, then takes the login and starts the game.
class LauncherWindow : public dialog::Window {
public:
    /// Starts the update on a thread of its own, which shares nothing with the window and may outlive it.
    explicit LauncherWindow(const core::Updater& updater);

    /// The window closed because the update brought a new launcher.
    bool wantsRestart() const { return wantsRestart_; }

private:
    enum class Area { none, close, signUp, login, lostCredentials };

    /// The update thread. It touches `self` only in what it posts.
    static void runUpdate(LauncherWindow* self, dialog::Mailbox mailbox, core::Updater updater);
    void showProgress(const core::UpdateProgress& progress);
    void updateDone(core::UpdateResult result, const std::string& error);
    void openSkin();

    void startLogin();
    void loginDone(const Credentials& credentials, const LoginReply& reply);
    void startGame(const Credentials& credentials);

    void onPaint(dialog::Picture& target) override;
    void paintUpdate(dialog::Picture& target, const dialog::LanguageSkin& language);
    void paintLogin(dialog::Picture& target, const dialog::LanguageSkin& language);

    Area areaAt(dialog::Point point) const;
    void onMouseMove(dialog::Point point) override;
    void onMouseDown(dialog::Point point) override;
    void onMouseUp(dialog::Point point) override;
    void onMouseLeave() override;
    void onWheel(dialog::Point point, int notches) override;
    bool onKey(const dialog::KeyPress& press) override;
    bool dragsAt(dialog::Point point) const override;

    std::array<dialog::Control*, 4> controls() {
        return {&userEdit_, &passwordEdit_, &languages_, &keyboards_};
    }

    const std::string gameDir_;
    const std::string site_;
    Skin skin_;
    NewsPanel news_;
    dialog::Edit userEdit_, passwordEdit_;
    dialog::DropDown languages_, keyboards_;
    bool remember_ = false;
    bool fullScreen_ = false;

    bool updating_ = true;
    bool loggingIn_ = false;
    bool wantsRestart_ = false;
    Area hover_ = Area::none;
    Area pressed_ = Area::none;
    std::string statusText_ = "Checking for updates...";
    core::UpdateProgress progress_;
};

}  // namespace vantorel::launcher
