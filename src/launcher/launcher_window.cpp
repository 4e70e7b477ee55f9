#include "launcher/launcher_window.h"

#include "launcher/layout.h"
#include "launcher/system_backend.h"
#include "os/launch_key.h"
#include "os/pictures.h"
#include "os/process.h"
#include "os/text.h"

#include <cstring>
#include <thread>
#include <utility>

namespace vantorel::launcher {
namespace {

using namespace dialog;
using core::update_result;

constexpr size_t longest_typed_text = 16;
constexpr Colour plain_background{38, 52, 92}, plain_bar{30, 80, 170};

/// Decoded as the system decodes pictures, and shown as it is, without transparency.
std::optional<Picture> news_picture(ByteSpan file) {
    constexpr int largest_news_picture = 2000;
    const std::optional<os::OpaquePicture> decoded = os::decodeOpaquePicture(file, largest_news_picture);
    if (!decoded)
        return std::nullopt;
    static_assert(sizeof(Colour) == 4);
    Picture picture(decoded->width, decoded->height);
    std::memcpy(picture.pixels.data(), decoded->pixels.data(), decoded->pixels.size());
    return picture;
}

std::vector<std::string> language_names() {
    std::vector<std::string> names;
    for (const skin_row& language : skin_table)
        names.emplace_back(language.name);
    return names;
}

}  // namespace

launcher_window::launcher_window(const updater& update)
    : Window(product_name, layout::window.width(), layout::window.height()), game_dir(update.game_dir),
      site(update.site), user_edit(layout::userEdit), password_edit(layout::passwordEdit),
      language_combo(layout::languageList, language_names()),
      keyboard_combo(layout::keyboardList, {"QWERTY", "AZERTY"}) {
    const window_choices choices = read_choices(game_dir);
    user_edit.limit = password_edit.limit = longest_typed_text;
    password_edit.masked = true;
    user_edit.setText(choices.user);
    password_edit.setText(choices.password);
    language_combo.select(choices.language);
    keyboard_combo.select(choices.keyboard_type);
    remember = choices.remember;
    full_screen = choices.full_screen;
    for (Control* control : controls()) {
        control->visible = false;
        add(*control);
    }
    wear_own_icon();
    open_skin_module();
    std::thread(run_update, this, mailbox(), update).detach();
}

void launcher_window::wear_own_icon() {
    constexpr int small_icon_size = 16;
    const ResourcePictures own(os::ResourceModule::open(os::programPath()));
    setIcon(own.icon(launcher_icon_id, windowIconSize), own.icon(launcher_icon_id, small_icon_size));
}

void launcher_window::open_skin_module() {
    skin_module.open(game_dir);
}

void launcher_window::post(launcher_window* self, const Mailbox& mailbox, worker_message message,
                           worker_payload payload) {
    mailbox.post(
        [self, message, payload = std::move(payload)]() mutable { self->window_proc(message, payload); });
}

/// On a thread of its own, so that a slow news server holds back neither the update nor the login.
void launcher_window::fetch_news(launcher_window* self, const Mailbox& mailbox, const std::string& site) {
    using enum worker_message;
    if (const auto news = http_get(site + "/launcher/news", core::longest_list); news.ok())
        post(self, mailbox, WM_NEWS_TEXT, {.text = news.body});
    if (const auto file = http_get(site + "/launcher/news.png", core::longest_picture); file.ok())
        if (std::optional<Picture> picture = news_picture(asBytes(file.body)))
            post(self, mailbox, WM_NEWS_PICTURE, {.picture = std::move(picture)});
}

void launcher_window::run_update(launcher_window* self, Mailbox mailbox, updater update) {
    using enum worker_message;
    std::thread(fetch_news, self, mailbox, update.site).detach();
    const auto post_progress = [&](const update_progress& progress) {
        post(self, mailbox, WM_UPDATE_PROGRESS, {.progress = progress});
    };
    update.progress = post_progress;
    const update_result result = update.run();
    post(self, mailbox, WM_UPDATE_DONE, {.code = int32_t(result), .text = update.error});
}

void launcher_window::login_thread(launcher_window* self, const Mailbox& mailbox, login_request request) {
    login_reply reply = send_login(request);
    post(self, mailbox, worker_message::WM_LOGIN_DONE, {.code = reply.result, .text = std::move(reply.body)});
}

void launcher_window::window_proc(worker_message message, worker_payload& payload) {
    switch (message) {
    case worker_message::WM_UPDATE_PROGRESS:
        status_text =
            format("Patch Downloading... (%u/%u)", payload.progress.file_number, payload.progress.file_count);
        progress_file = payload.progress.current_file;
        progress_fraction = payload.progress.fraction;
        break;
    case worker_message::WM_UPDATE_DONE: update_done(payload.code, payload.text); break;
    case worker_message::WM_LOGIN_DONE: login_done(payload.code, payload.text); break;
    case worker_message::WM_NEWS_TEXT: news.set_text(payload.text); break;
    case worker_message::WM_NEWS_PICTURE: news.set_picture(std::move(*payload.picture)); break;
    }
    repaint();
}

void launcher_window::update_done(int32_t code, const std::string& error) {
    const auto result = update_result(code);
    restart = result == update_result::launcher_replaced;
    if (restart)
        return close();
    unreachable = result == update_result::unavailable;
    if (unreachable)
        messageBox(product_name, unreachable_text, Icon::warning);
    else if (result == update_result::bad_signature)
        messageBox(product_name, "The update from the server has an invalid signature and was not installed.",
                   Icon::warning);
    else if (result == update_result::failed)
        messageBox(product_name, "Update failed: " + error, Icon::warning);

    open_skin_module();  // The update may just have brought it.
    updating = false;
    for (Control* control : controls())
        control->visible = true;
    focus(user_edit.text().empty() ? user_edit : password_edit);
}

void launcher_window::start_login() {
    if (logging_in || updating)
        return;
    // The box that said so before the window became ready would otherwise be untrue.
    if (unreachable)
        return messageBox(product_name, unreachable_text, Icon::warning);
    login_request request{user_edit.text(), password_edit.text(), site};
    if (request.user.empty())
        return messageBox(" ", "Enter username/password.");
    if (request.password.empty())
        return messageBox(" ", "Enter password.");

    logging_in = true;
    repaint();
    std::thread(login_thread, this, mailbox(), std::move(request)).detach();
}

void launcher_window::login_done(int32_t code, const std::string& reply) {
    logging_in = false;
    repaint();
    if (code != int32_t(login_result::accepted)) {
        const login_message message = login_result_message(code, site);
        return messageBox(message.caption, message.text, message.icon);
    }
    // What the edits hold now, which may have been typed while the service answered.
    const window_choices choices{.language = language_combo.selection(),
                                 .keyboard_type = std::max(keyboard_combo.selection(), 0),
                                 .full_screen = full_screen,
                                 .remember = remember,
                                 .user = user_edit.text(),
                                 .password = password_edit.text()};
    save_login(game_dir, choices, parse_server_settings(reply));
    start_game(choices.user, choices.password);
}

void launcher_window::start_game(const std::string& user, const std::string& password) {
    const std::string path = os::programFile(game_dir + "VantorelKesra.exe");
    const auto arguments = [&](const std::string& channel) {
        return std::vector<std::string>{user, handedPasswordPrefix + channel, read_launch_key(game_dir)};
    };
    if (os::startProgramWithSecret(path, arguments, game_dir, password))
        close();
    else
        messageBox(product_name, "Cannot start " + path, Icon::error);
}

void launcher_window::onPaint(Picture& target) {
    target.fill(layout::window, plain_background);
    if (!skin_module.is_open()) {
        target.fill(layout::topBar, plain_bar);
        drawText(target, "VANTOREL Kesra", layout::plainTitle, {.font = layout::font_title, .middle = true});
    }
    const ResourceId close = pressed == Area::close ? close_look::pressed
                             : hover == Area::close ? close_look::hover
                                                    : close_look::normal;
    draw_legacy_bitmap(target, skin::topBar, layout::topBar.corner());
    draw_legacy_bitmap(target, close, layout::closeButton.corner());
    draw_legacy_bitmap(target, skin::leftBorder, layout::leftBorder);
    draw_legacy_bitmap(target, skin::rightBorder, layout::rightBorder);
    news.paint(target);

    const skin_row& language = skin_table[language_combo.selection()];
    if (updating)
        paint_update(target, language);
    else
        paint_login(target, language);
}

void launcher_window::paint_update(Picture& target, const skin_row& language) {
    draw_legacy_bitmap(target, skin::patchBackground, layout::bottomBackground);
    draw_legacy_bitmap(target, language.patchPanel, layout::bottomPanel);
    drawText(target, status_text, layout::statusLine, {.overflow = Overflow::endEllipsis});
    drawText(target, progress_file, layout::fileLine, {.overflow = Overflow::pathEllipsis});
    Rect filled = layout::progressBar;
    filled.right = filled.left + int(progress_fraction * filled.width());
    target.drawPart(skin_module[skin::progressBar], filled);
}

void launcher_window::paint_login(Picture& target, const skin_row& language) {
    ResourceId sign_up = hover == Area::sign_up ? language.signUpHover : language.signUpNormal;
    ResourceId login = hover == Area::login ? language.loginHover : language.loginNormal;
    if (logging_in)
        sign_up = language.signUpDisabled;
    if (logging_in || unreachable)
        login = language.loginDisabled;
    draw_legacy_bitmap(target, language.loginBackground, layout::bottomBackground);
    draw_legacy_bitmap(target, language.loginPanel, layout::bottomPanel);
    draw_legacy_bitmap(target, sign_up, layout::signUpButton.corner());
    draw_legacy_bitmap(target, login, layout::loginButton.corner());
    draw_legacy_bitmap(target, hover == Area::lost_credentials ? language.linkHover : language.linkNormal,
                       layout::lostCredentialsLink.corner());
    if (remember)
        draw_legacy_bitmap(target, skin::tick, layout::rememberBox.corner());
    if (full_screen)
        draw_legacy_bitmap(target, skin::tick, layout::fullScreenBox.corner());
    if (logging_in)
        drawText(target, "Logging in...", layout::loggingInLine, {.align = Align::right});
}

launcher_window::Area launcher_window::area_at(Point point) const {
    static constexpr std::pair<Area, Rect> areas[] = {{Area::close, layout::closeButton},
                                                      {Area::sign_up, layout::signUpButton},
                                                      {Area::login, layout::loginButton},
                                                      {Area::lost_credentials, layout::lostCredentialsLink}};
    for (const auto& [area, place] : areas)
        if (place.contains(point) && (area == Area::close || !updating))
            return area;
    return Area::none;
}

void launcher_window::onMouseMove(Point point) {
    if (const Area area = area_at(point); std::exchange(hover, area) != area)
        repaint();
    setCursor(hover == Area::none ? Cursor::arrow : Cursor::hand);
}

void launcher_window::onMouseDown(Point point) {
    pressed = area_at(point);
    if (!updating) {
        remember ^= layout::rememberBox.contains(point);
        full_screen ^= layout::fullScreenBox.contains(point);
    }
    repaint();
}

void launcher_window::onMouseUp(Point point) {
    const Area area = area_at(point);
    repaint();
    if (std::exchange(pressed, Area::none) != area)
        return;
    if (area == Area::close)
        close();
    else if (area == Area::sign_up)
        open_site_page("/register");
    else if (area == Area::login)
        start_login();
    else if (area == Area::lost_credentials)
        open_site_page("/lost-credentials");
}

void launcher_window::onMouseLeave() {
    if (hover != Area::none || pressed != Area::none)
        repaint();
    hover = pressed = Area::none;
}

void launcher_window::onWheel(Point point, int notches) {
    if (!news_panel::area.contains(point))
        return;
    news.scroll_by(notches);
    repaint();
}

void launcher_window::open_site_page(std::string_view path) {
    os::openInBrowser(site + std::string(path));
}

void launcher_window::draw_legacy_bitmap(Picture& target, ResourceId id, Point at) {
    target.draw(skin_module[id], at);
}

bool launcher_window::onKey(const KeyPress& press) {
    return edit_proc(press);
}

bool launcher_window::edit_proc(const KeyPress& press) {
    if (!hasFocus(user_edit) && !hasFocus(password_edit))
        return false;
    if (press.key == Key::enter)
        start_login();
    else if (press.key == Key::tab)
        focus(hasFocus(user_edit) ? password_edit : user_edit);
    return press.key == Key::enter || press.key == Key::tab;
}

bool launcher_window::dragsAt(Point point) const {
    return layout::topBar.contains(point) && !layout::closeButton.contains(point);
}

}  // namespace vantorel::launcher
