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
constexpr int progress_width = 460;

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

/// As much of an edit's text as the login reads: its first 63 UTF-16 units.
std::string edit_text(const Edit& edit) {
    constexpr size_t longest_read_text = 63;
    std::u16string text = utf8_to_wide(edit.text());
    // A character of two units is not cut in half.
    if (text.size() > longest_read_text)
        text.resize(longest_read_text -
                    (text[longest_read_text - 1] >= 0xd800 && text[longest_read_text - 1] < 0xdc00));
    return wide_to_utf8(text);
}

std::vector<std::string> language_names() {
    std::vector<std::string> names;
    for (const skin_row& language : skin_table)
        names.emplace_back(language.name);
    return names;
}

}  // namespace

void open_skin_module() {
    if (window_globals.skin_module)
        return;
    auto skin = std::make_unique<larkmoor_skin>();
    skin->open(game_dir_text());
    // It lives as long as the process.
    if (skin->is_open())
        window_globals.skin_module = skin.release();
}

launcher_window::launcher_window(Bytes update_key)
    : Window(product_name, layout::window.width(), layout::window.height()) {
    window_globals.main_window = this;
    user_edit = std::make_unique<Edit>(layout::userEdit);
    password_edit = std::make_unique<Edit>(layout::passwordEdit);
    password_edit->masked = true;
    for (const std::unique_ptr<Edit>& edit : {std::cref(user_edit), std::cref(password_edit)}) {
        edit->font = window_globals.font_normal;
        edit->limit = longest_typed_text;
        window_globals.edit_base_proc = std::exchange(edit->procedure, &edit_proc);
    }
    window_globals.user_edit = user_edit.get();
    window_globals.password_edit = password_edit.get();

    language_combo = std::make_unique<DropDown>(layout::languageList, language_names());
    language_combo->font = window_globals.font_normal;
    language_combo->select(window_globals.language);
    language_combo->onChange = [this](int index) {
        window_globals.language = index;
        repaint();
    };
    window_globals.language_combo = language_combo.get();

    const window_choices choices = read_choices(game_dir_text());
    keyboard_combo =
        std::make_unique<DropDown>(layout::keyboardList, std::vector<std::string>{"QWERTY", "AZERTY"});
    keyboard_combo->font = window_globals.font_normal;
    keyboard_combo->select(choices.keyboard_type);
    window_globals.keyboard_combo = keyboard_combo.get();

    user_edit->setText(choices.user);
    if (window_globals.remember)
        password_edit->setText(choices.password);

    for (Control* control :
         {static_cast<Control*>(user_edit.get()), static_cast<Control*>(password_edit.get()),
          static_cast<Control*>(language_combo.get()), static_cast<Control*>(keyboard_combo.get())})
        add(*control);

    std::thread(run_update, this, mailbox(),
                updater{{.site = site_text(),
                         .game_dir = game_dir_text(),
                         .self_name = wide_to_utf8(window_globals.exe_name),
                         .public_key = std::move(update_key)}})
        .detach();
}

void launcher_window::wear_own_icon() {
    constexpr int small_icon_size = 16;
    const ResourcePictures own(os::ResourceModule::open(os::programPath()));
    setIcon(own.icon(launcher_icon_id, windowIconSize), own.icon(launcher_icon_id, small_icon_size));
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
        window_globals.status_text = utf8_to_wide(format(
            "Patch Downloading... (%u/%u)", payload.progress.file_number, payload.progress.file_count));
        window_globals.progress_file = utf8_to_wide(payload.progress.current_file);
        window_globals.progress_fraction = payload.progress.fraction;
        break;
    case worker_message::WM_UPDATE_DONE: update_done(payload.code, payload.text); break;
    case worker_message::WM_LOGIN_DONE: login_done(payload.code, payload.text); break;
    case worker_message::WM_NEWS_TEXT: news_panel::set_text(payload.text); break;
    case worker_message::WM_NEWS_PICTURE: news_panel::set_picture(std::move(*payload.picture)); break;
    }
    repaint();
}

void launcher_window::update_done(int32_t code, const std::string& error) {
    const auto result = update_result(code);
    if (result == update_result::launcher_replaced) {
        const std::string path =
            wide_to_utf8(wstring_concat(window_globals.game_dir, window_globals.exe_name));
        // So that the new launcher can take it.
        delete std::exchange(window_globals.instance_mutex, nullptr);
        os::startProgram(path, {}, game_dir_text());
        return close();
    }
    unreachable = result == update_result::unavailable;
    if (unreachable)
        messageBox(product_name, unreachable_text, Icon::warning);
    else if (result == update_result::bad_signature)
        messageBox(product_name, "The update from the server has an invalid signature and was not installed.",
                   Icon::warning);
    else if (result == update_result::failed)
        messageBox(product_name, "Update failed: " + error, Icon::warning);

    open_skin_module();  // The update may just have brought it.
    window_globals.updating = false;
    for (Control* control : {static_cast<Control*>(window_globals.user_edit),
                             static_cast<Control*>(window_globals.password_edit),
                             static_cast<Control*>(window_globals.language_combo),
                             static_cast<Control*>(window_globals.keyboard_combo)})
        control->visible = true;
    focus(user_edit->text().empty() ? *user_edit : *password_edit);
    repaint();
}

void launcher_window::start_login() {
    if (window_globals.logging_in || window_globals.updating)
        return;
    // The box that said so before the window became ready would otherwise be untrue.
    if (unreachable)
        return messageBox(product_name, unreachable_text, Icon::warning);
    login_request request{edit_text(*user_edit), edit_text(*password_edit), site_text()};
    if (request.user.empty())
        return messageBox(" ", "Enter username/password.");
    if (request.password.empty())
        return messageBox(" ", "Enter password.");

    window_globals.logging_in = true;
    repaint();
    std::thread(login_thread, this, mailbox(), std::move(request)).detach();
}

void launcher_window::login_done(int32_t code, const std::string& reply) {
    window_globals.logging_in = false;
    repaint();
    if (code != int32_t(login_result::accepted)) {
        const login_message message = login_result_message(code, site_text());
        return messageBox(message.caption, message.text, message.icon);
    }
    // What the edits hold now, which may have been typed while the service answered.
    const window_choices choices{.language = window_globals.language,
                                 .keyboard_type = std::max(keyboard_combo->selection(), 0),
                                 .full_screen = window_globals.full_screen,
                                 .remember = window_globals.remember,
                                 .user = edit_text(*user_edit),
                                 .password = edit_text(*password_edit)};
    save_login(game_dir_text(), choices, parse_server_settings(reply));
    start_game(choices.user, choices.password);
}

void launcher_window::start_game(const std::string& user, const std::string& password) {
    const std::string game_dir = game_dir_text();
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
    if (!window_globals.skin_module) {
        target.fill(layout::window, plain_background);
        target.fill(layout::topBar, plain_bar);
        drawText(target, "VANTOREL Kesra", layout::plainTitle,
                 {.font = window_globals.font_title, .middle = true});
    }
    draw_legacy_bitmap(skin::topBar, target, layout::topBar.corner());
    const ResourceId close = window_globals.pressed == area_close ? close_look::pressed
                             : window_globals.hover == area_close ? close_look::hover
                                                                  : close_look::normal;
    draw_legacy_bitmap(close, target, layout::closeButton.corner());
    draw_legacy_bitmap(skin::leftBorder, target, layout::leftBorder);
    draw_legacy_bitmap(skin::rightBorder, target, layout::rightBorder);
    news_panel::paint(target);

    const skin_row& language = skin_table[window_globals.language];
    if (window_globals.updating)
        paint_update(target, language);
    else
        paint_login(target, language);
}

void launcher_window::onControlColours(Control& control) {
    control.ink = white;
    control.background = window_globals.control_brush;
}

void launcher_window::paint_update(Picture& target, const skin_row& language) {
    draw_legacy_bitmap(skin::patchBackground, target, layout::bottomBackground);
    draw_legacy_bitmap(language.patchPanel, target, layout::bottomPanel);
    drawText(target, wide_to_utf8(window_globals.status_text), layout::statusLine,
             {.font = window_globals.font_normal, .overflow = Overflow::endEllipsis});
    drawText(target, wide_to_utf8(window_globals.progress_file), layout::fileLine,
             {.font = window_globals.font_normal, .overflow = Overflow::pathEllipsis});
    const int width = int(window_globals.progress_fraction * progress_width);
    if (window_globals.skin_module && width > 0)
        target.drawPart((*window_globals.skin_module)[skin::progressBar],
                        Rect::at(layout::progressBar.corner(), width, layout::progressBar.height()));
}

void launcher_window::paint_login(Picture& target, const skin_row& language) {
    const bool logging_in = window_globals.logging_in;
    const int32_t hover = window_globals.hover;
    draw_legacy_bitmap(language.loginBackground, target, layout::bottomBackground);
    draw_legacy_bitmap(language.loginPanel, target, layout::bottomPanel);
    draw_legacy_bitmap(logging_in              ? language.signUpDisabled
                       : hover == area_sign_up ? language.signUpHover
                                               : language.signUpNormal,
                       target, layout::signUpButton.corner());
    // Off too while the service cannot be reached, as its box said.
    draw_legacy_bitmap(logging_in || unreachable ? language.loginDisabled
                       : hover == area_login     ? language.loginHover
                                                 : language.loginNormal,
                       target, layout::loginButton.corner());
    draw_legacy_bitmap(hover == area_lost_credentials ? language.linkHover : language.linkNormal, target,
                       layout::lostCredentialsLink.corner());
    if (window_globals.remember)
        draw_legacy_bitmap(skin::tick, target, layout::rememberBox.corner());
    if (window_globals.full_screen)
        draw_legacy_bitmap(skin::tick, target, layout::fullScreenBox.corner());
    if (logging_in)
        drawText(target, "Logging in...", layout::loggingInLine,
                 {.font = window_globals.font_normal, .align = Align::right});
}

int32_t launcher_window::hit_test(Point point) {
    if (layout::closeButton.contains(point))
        return area_close;
    if (window_globals.updating)
        return area_none;
    static constexpr std::pair<int32_t, Rect> areas[] = {
        {area_sign_up, layout::signUpButton},
        {area_login, layout::loginButton},
        {area_lost_credentials, layout::lostCredentialsLink}};
    for (const auto& [area, place] : areas)
        if (place.contains(point))
            return area;
    return area_none;
}

void launcher_window::onMouseMove(Point point) {
    const int32_t area = hit_test(point);
    if (area != window_globals.hover) {
        window_globals.hover = area;
        repaint();
    }
    setCursor(area != area_none ? Cursor::hand : Cursor::arrow);
}

void launcher_window::onMouseDown(Point point) {
    window_globals.pressed = hit_test(point);
    if (!window_globals.updating) {
        if (layout::rememberBox.contains(point))
            window_globals.remember = !window_globals.remember;
        if (layout::fullScreenBox.contains(point))
            window_globals.full_screen = !window_globals.full_screen;
    }
    repaint();
}

void launcher_window::onMouseUp(Point point) {
    const int32_t area = hit_test(point);
    const int32_t pressed = std::exchange(window_globals.pressed, area_none);
    repaint();
    if (area != pressed)
        return;
    if (area == area_close)
        close();
    else if (area == area_sign_up)
        open_site_page("/register");
    else if (area == area_login)
        start_login();
    else if (area == area_lost_credentials)
        open_site_page("/lost-credentials");
}

void launcher_window::onMouseLeave() {
    window_globals.hover = window_globals.pressed = area_none;
    repaint();
}

void launcher_window::onWheelTurned(Point point, int delta) {
    if (!news_panel::area.contains(point) || window_globals.news_max_scroll <= 0)
        return;
    // Each turn alone, as a signed 16-bit delta: less than a notch scrolls nothing.
    news_panel::scroll_by(int16_t(delta) / wheelDeltaOfNotch);
    repaint();
}

void launcher_window::open_site_page(std::string_view path) {
    os::openInBrowser(site_text() + std::string(path));
}

void launcher_window::draw_legacy_bitmap(ResourceId id, Picture& target, Point at) {
    if (window_globals.skin_module)
        target.draw((*window_globals.skin_module)[id], at);
}

bool launcher_window::edit_proc(Control& window, const KeyPress& press) {
    if (press.key == Key::enter) {
        window_globals.main_window->start_login();
        return true;
    }
    if (press.key == Key::tab) {
        window_globals.main_window->focus(&window == window_globals.user_edit
                                              ? static_cast<Control&>(*window_globals.password_edit)
                                              : static_cast<Control&>(*window_globals.user_edit));
        return true;
    }
    return window_globals.edit_base_proc(window, press);
}

bool launcher_window::dragsAt(Point point) const {
    return layout::topBar.contains(point) && !layout::closeButton.contains(point);
}

}  // namespace vantorel::launcher
