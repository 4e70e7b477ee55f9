#include "launcher/launcher_window.h"

#include "launcher/core/banners.h"
#include "launcher/layout.h"
#include "launcher/system_backend.h"
#include "os/process.h"
#include "os/text.h"

#include <thread>
#include <utility>

namespace vantorel::launcher {
namespace {

using namespace dialog;
using core::UpdateResult;

constexpr size_t longestTypedText = 16;
constexpr Colour plainBackground{38, 52, 92}, plainBar{30, 80, 170};

std::vector<std::string> languageNames() {
    std::vector<std::string> names;
    for (const LanguageSkin& language : languageSkins)
        names.emplace_back(language.name);
    return names;
}

}  // namespace

LauncherWindow::LauncherWindow(const core::Updater& updater)
    : Window(productName, layout::window.width(), layout::window.height()), gameDir_(updater.gameDir),
      site_(updater.site), userEdit_(layout::userEdit), passwordEdit_(layout::passwordEdit),
      languages_(layout::languageList, languageNames()),
      keyboards_(layout::keyboardList, {"QWERTY", "AZERTY"}) {
    const Choices choices = readChoices(gameDir_);
    userEdit_.limit = passwordEdit_.limit = longestTypedText;
    passwordEdit_.masked = true;
    userEdit_.setText(choices.credentials.user);
    passwordEdit_.setText(choices.credentials.password);
    languages_.select(choices.language);
    keyboards_.select(choices.keyboardType);
    remember_ = choices.remember;
    fullScreen_ = choices.fullScreen;
    for (Control* control : controls()) {
        control->visible = false;
        add(*control);
    }
    openSkin();
    std::thread(runUpdate, this, mailbox(), updater).detach();
}

void LauncherWindow::openSkin() {
    skin_.open(gameDir_);
    if (const Picture& icon = skin_[programIconId]; !icon.pixels.empty())
        setIcon(icon);
}

void LauncherWindow::runUpdate(LauncherWindow* self, Mailbox mailbox, core::Updater updater) {
    const auto post = [&](auto change) {
        mailbox.post([self, change = std::move(change)] {
            change(*self);
            self->repaint();
        });
    };
    SystemBackend backend;
    if (const auto news = backend.httpGet(updater.site + "/launcher/news", core::longestDocument); news.ok())
        post([news](LauncherWindow& window) { window.news_.setText(news.body); });
    if (const auto file = backend.httpGet(updater.site + "/launcher/news.png", core::longestDocument);
        file.ok())
        if (const std::optional<Picture> picture = decodePicture(asBytes(file.body)))
            post([picture](LauncherWindow& window) { window.news_.setPicture(*picture); });

    updater.progress = [&](const core::UpdateProgress& progress) {
        post([progress](LauncherWindow& window) { window.showProgress(progress); });
    };
    const UpdateResult result = updater.run(backend);
    if (result != UpdateResult::launcherReplaced)
        core::syncBanners(backend, updater.site, updater.gameDir);
    post([result, error = updater.error](LauncherWindow& window) { window.updateDone(result, error); });
}

void LauncherWindow::showProgress(const core::UpdateProgress& progress) {
    statusText_ = format("Patch Downloading... (%u/%u)", progress.fileNumber, progress.fileCount);
    progress_ = progress;
}

void LauncherWindow::updateDone(UpdateResult result, const std::string& error) {
    wantsRestart_ = result == UpdateResult::launcherReplaced;
    if (wantsRestart_)
        return close();
    if (result == UpdateResult::unavailable)
        messageBox(productName, unreachableText, Icon::warning);
    else if (result == UpdateResult::badSignature)
        messageBox(productName, "The update from the server has an invalid signature and was not installed.",
                   Icon::warning);
    else if (result == UpdateResult::failed)
        messageBox(productName, "Update failed: " + error, Icon::warning);

    openSkin();  // The update may just have brought it.
    updating_ = false;
    for (Control* control : controls())
        control->visible = true;
    focus(userEdit_.text().empty() ? userEdit_ : passwordEdit_);
}

void LauncherWindow::startLogin() {
    if (loggingIn_ || updating_)
        return;
    const Credentials credentials{userEdit_.text(), passwordEdit_.text()};
    if (credentials.user.empty())
        return messageBox(" ", "Enter username/password.");
    if (credentials.password.empty())
        return messageBox(" ", "Enter password.");

    loggingIn_ = true;
    repaint();
    std::thread([this, window = mailbox(), site = site_, credentials] {
        window.post([this, credentials, reply = logIn(site, credentials)] { loginDone(credentials, reply); });
    }).detach();
}

void LauncherWindow::loginDone(const Credentials& credentials, const LoginReply& reply) {
    loggingIn_ = false;
    repaint();
    if (reply.result != LoginResult::accepted) {
        const Message message = loginResultMessage(reply.result, site_);
        return messageBox(message.caption, message.text, message.icon);
    }
    const Choices choices{.language = languages_.selection(),
                          .keyboardType = std::max(keyboards_.selection(), 0),
                          .fullScreen = fullScreen_,
                          .remember = remember_,
                          .credentials = credentials};
    saveLogin(gameDir_, choices, reply.settings);
    startGame(credentials);
}

void LauncherWindow::startGame(const Credentials& credentials) {
    const std::string path = os::programFile(gameDir_ + "VantorelKesra.exe");
    const std::string arguments[] = {credentials.user, credentials.password, readLaunchKey(gameDir_)};
    if (os::startProgram(path, arguments, gameDir_))
        close();
    else
        messageBox(productName, "Cannot start " + path, Icon::error);
}

void LauncherWindow::onPaint(Picture& target) {
    target.fill(layout::window, plainBackground);
    if (!skin_.isOpen()) {
        target.fill(layout::topBar, plainBar);
        drawText(target, "VANTOREL Kesra", layout::plainTitle, {.font = {15, true}, .middle = true});
    }
    const ResourceId closeLook = pressed_ == Area::close ? skin::closeInitial
                                 : hover_ == Area::close ? skin::closeHover
                                                         : skin::closeNormal;
    target.draw(skin_[skin::topBar], layout::topBar.corner());
    target.draw(skin_[closeLook], layout::closeButton.corner());
    target.draw(skin_[skin::leftBorder], layout::leftBorder);
    target.draw(skin_[skin::rightBorder], layout::rightBorder);
    news_.paint(target);

    const LanguageSkin& language = languageSkins[languages_.selection()];
    if (updating_)
        paintUpdate(target, language);
    else
        paintLogin(target, language);
}

void LauncherWindow::paintUpdate(Picture& target, const LanguageSkin& language) {
    target.draw(skin_[skin::patchBackground], layout::bottomBackground);
    target.draw(skin_[language.patchPanel], layout::bottomPanel);
    drawText(target, statusText_, layout::statusLine, {.overflow = Overflow::endEllipsis});
    drawText(target, progress_.currentFile, layout::fileLine, {.overflow = Overflow::pathEllipsis});
    Rect filled = layout::progressBar;
    filled.right = filled.left + int(progress_.fraction * filled.width());
    target.drawPart(skin_[skin::progressBar], filled);
}

void LauncherWindow::paintLogin(Picture& target, const LanguageSkin& language) {
    ResourceId signUp = hover_ == Area::signUp ? language.registerHover : language.registerNormal;
    ResourceId login = hover_ == Area::login ? language.loginHover : language.loginNormal;
    if (loggingIn_) {
        signUp = language.registerDisabled;
        login = language.loginPressed;
    }
    target.draw(skin_[language.loginBackground], layout::bottomBackground);
    target.draw(skin_[language.loginPanel], layout::bottomPanel);
    target.draw(skin_[signUp], layout::signUpButton.corner());
    target.draw(skin_[login], layout::loginButton.corner());
    target.draw(skin_[hover_ == Area::lostCredentials ? language.linkHover : language.linkNormal],
                layout::lostCredentialsLink.corner());
    if (remember_)
        target.draw(skin_[skin::tick], layout::rememberBox.corner());
    if (fullScreen_)
        target.draw(skin_[skin::tick], layout::fullScreenBox.corner());
    if (loggingIn_)
        drawText(target, "Logging in...", layout::loggingInLine, {.align = Align::right});
}

LauncherWindow::Area LauncherWindow::areaAt(Point point) const {
    static constexpr std::pair<Area, Rect> areas[] = {{Area::close, layout::closeButton},
                                                      {Area::signUp, layout::signUpButton},
                                                      {Area::login, layout::loginButton},
                                                      {Area::lostCredentials, layout::lostCredentialsLink}};
    for (const auto& [area, place] : areas)
        if (place.contains(point) && (area == Area::close || !updating_))
            return area;
    return Area::none;
}

void LauncherWindow::onMouseMove(Point point) {
    if (const Area area = areaAt(point); std::exchange(hover_, area) != area)
        repaint();
    setCursor(hover_ == Area::none ? Cursor::arrow : Cursor::hand);
}

void LauncherWindow::onMouseDown(Point point) {
    pressed_ = areaAt(point);
    if (!updating_) {
        remember_ ^= layout::rememberBox.contains(point);
        fullScreen_ ^= layout::fullScreenBox.contains(point);
    }
    repaint();
}

void LauncherWindow::onMouseUp(Point point) {
    const Area area = areaAt(point);
    repaint();
    if (std::exchange(pressed_, Area::none) != area)
        return;
    if (area == Area::close)
        close();
    else if (area == Area::signUp)
        os::openInBrowser(site_ + "/register");
    else if (area == Area::login)
        startLogin();
    else if (area == Area::lostCredentials)
        os::openInBrowser(site_ + "/lost-credentials");
}

void LauncherWindow::onMouseLeave() {
    if (hover_ != Area::none || pressed_ != Area::none)
        repaint();
    hover_ = pressed_ = Area::none;
}

void LauncherWindow::onWheel(Point point, int notches) {
    if (!NewsPanel::area.contains(point))
        return;
    news_.scrollBy(notches);
    repaint();
}

bool LauncherWindow::onKey(const KeyPress& press) {
    if (!hasFocus(userEdit_) && !hasFocus(passwordEdit_))
        return false;
    if (press.key == Key::enter)
        startLogin();
    else if (press.key == Key::tab)
        focus(hasFocus(userEdit_) ? passwordEdit_ : userEdit_);
    return press.key == Key::enter || press.key == Key::tab;
}

bool LauncherWindow::dragsAt(Point point) const {
    return layout::topBar.contains(point) && !layout::closeButton.contains(point);
}

}  // namespace vantorel::launcher
