/*
 * Runs the launcher's window and takes the player from the update through the login to the start
 * of the game. `window_proc` receives the messages; creating the window makes the controls and
 * starts `run_update` on a thread of its own, which starts another for the news. The worker
 * threads hand over their results by posting messages whose payload `worker_proc` takes over, so
 * the window's state changes on the window's thread. `updating` and `logging_in` decide which
 * panel is painted, what reacts to the mouse and whether a login may start. An accepted login
 * saves the choices, starts the game and closes the window.
 */
#include "launcher/launcher_window.h"

#include "launcher/layout.h"
#include "launcher/painting.h"
#include "launcher/system_backend.h"
#include "launcher/update_key.h"
#include "os/launch_key.h"
#include "os/pictures.h"
#include "os/process.h"
#include "os/text.h"

#include <thread>
#include <utility>

namespace vantorel::launcher {
namespace {

using core::update_result;
using dialog::Point;
using dialog::Rect;
namespace skin = dialog::skin;

// This limits what the player enters, not what `SetWindowTextW` puts there, so a saved name may be
// longer.
constexpr os::LPARAM longest_typed_text = 16;
/// What the login reads of an edit, with room for the closing zero.
constexpr int32_t read_text_room = 64;
constexpr int progress_width = 460;
constexpr int32_t picture_bits = 32;
constexpr os::COLORREF white = os::RGB(255, 255, 255), black = os::RGB(0, 0, 0);

/// The update could not reach the service: as its box says, there is no logging in until it is back, which
/// is for the next start to find out.
bool unreachable = false;

os::HWND create_control(os::HWND parent, const char16_t* kind, os::DWORD style, const Rect& place) {
    // Without `WS_VISIBLE` the control starts hidden; `update_done` shows it when the login panel
    // takes over.
    return os::CreateWindowExW(0, kind, u"", os::WS_CHILD | style, place.left, place.top, place.width(),
                               place.height(), parent, nullptr, window_globals.instance, nullptr);
}

os::HWND create_edit(os::HWND parent, os::DWORD style, const Rect& place) {
    const os::HWND edit = create_control(parent, u"EDIT", os::ES_AUTOHSCROLL | style, place);
    os::SendMessageW(edit, os::WM_SETFONT, os::WPARAM(window_globals.font_normal), true);
    os::SendMessageW(edit, os::EM_LIMITTEXT, longest_typed_text, 0);
    // Both edits are of the same window class and so had the same procedure before, which is why
    // one `edit_base_proc` serves for the two.
    window_globals.edit_base_proc =
        os::WNDPROC(os::SetWindowLongPtrW(edit, os::GWLP_WNDPROC, os::LONG_PTR(&edit_proc)));
    return edit;
}

os::HWND create_combo(os::HWND parent, const Rect& place, std::initializer_list<const char16_t*> items,
                      int32_t selection) {
    const os::HWND combo = create_control(parent, u"COMBOBOX", os::WS_VSCROLL | os::CBS_DROPDOWNLIST, place);
    os::SendMessageW(combo, os::WM_SETFONT, os::WPARAM(window_globals.font_normal), true);
    // The order of the items matters: the selected index is itself the stored language or keyboard
    // type, and the language's index also picks the row of `skin_table`.
    for (const char16_t* item : items)
        os::SendMessageW(combo, os::CB_ADDSTRING, 0, os::LPARAM(item));
    os::SendMessageW(combo, os::CB_SETCURSEL, os::WPARAM(selection), 0);
    return combo;
}

/// As much of an edit's text as the login reads: its first 63 UTF-16 units.
std::string edit_text(os::HWND edit) {
    char16_t text[read_text_room] = {};
    // The count leaves out the closing zero, so 63 means a full buffer, the one case in which a
    // pair of units may have been cut. The `max` keeps a negative count from becoming a huge size.
    int32_t length = std::max(os::GetWindowTextW(edit, text, read_text_room), 0);
    // A character of two units is not cut in half: half of one is no character.
    if (length == read_text_room - 1 && text[length - 1] >= 0xd800 && text[length - 1] < 0xdc00)
        --length;
    return wide_to_utf8(std::u16string_view(text, size_t(length)));
}

os::UINT box_style(dialog::Icon icon) {
    switch (icon) {
    case dialog::Icon::none: return os::MB_OK;
    case dialog::Icon::information: return os::MB_OK | os::MB_ICONINFORMATION;
    case dialog::Icon::warning: return os::MB_OK | os::MB_ICONWARNING;
    case dialog::Icon::error: return os::MB_OK | os::MB_ICONERROR;
    }
    return os::MB_OK;
}

// The box runs a message loop of its own until it is closed, so the window goes on painting and
// receiving the workers' messages meanwhile. Code after the call must allow for state changed in
// between.
void message_box(std::string_view text, std::string_view caption, dialog::Icon icon = dialog::Icon::none) {
    os::MessageBoxW(window_globals.main_window, utf8_to_wide(text).c_str(), utf8_to_wide(caption).c_str(),
                    box_style(icon));
}

void repaint(os::HWND window, const os::RECT* area = nullptr) {
    // No erasing is asked for, since `on_paint` covers the whole window. A null area stands for
    // all of it.
    os::InvalidateRect(window, area, false);
}

void repaint_news(os::HWND window) {
    const os::RECT news = layout::system_rect(news_panel::area);
    repaint(window, &news);
}

Point client_point(os::LPARAM lParam) {
    return {os::GET_X_LPARAM(lParam), os::GET_Y_LPARAM(lParam)};
}

Point screen_to_client(os::HWND window, os::LPARAM lParam) {
    // The macros keep the sign, which matters on a monitor to the left of or above the main one,
    // where screen coordinates are negative.
    os::POINT point{os::GET_X_LPARAM(lParam), os::GET_Y_LPARAM(lParam)};
    os::ScreenToClient(window, &point);
    return {point.x, point.y};
}

/// Frees the payload when the window is gone and nobody will.
template <class Payload>
void post(os::HWND window, worker_message message, os::WPARAM wParam, Payload* payload) {
    // Once posted, the payload belongs to `worker_proc`, which takes it into a `unique_ptr`; the
    // sender must not touch it again.
    if (!os::PostMessageW(window, message, wParam, os::LPARAM(payload)))
        delete payload;
}

/// The system's picture of pixels from the top down, which any thread may make.
os::HBITMAP make_bitmap(int32_t width, int32_t height, void** bits) {
    os::BITMAPINFO info{};
    // The negative height is what puts the top row first. At 32 bits a pixel the rows need no
    // padding, so `copy_pixels` can fill the picture as one run.
    info.bmiHeader = {.biSize = sizeof(os::BITMAPINFOHEADER),
                      .biWidth = width,
                      .biHeight = -height,
                      .biPlanes = 1,
                      .biBitCount = picture_bits,
                      .biCompression = os::BI_RGB};
    return os::CreateDIBSection(nullptr, &info, os::DIB_RGB_COLORS, bits, nullptr, 0);
}

/// The pixels' order in memory is blue, green, red and a byte that the system leaves alone.
void copy_pixels(void* bits, const uint8_t* red_green_blue, size_t pixel_count, size_t stride) {
    auto* target = static_cast<uint8_t*>(bits);
    // `stride` is the step from one source pixel to the next, so any bytes after the three colours
    // are skipped. A source pixel of 10, 20, 30 is stored as 30, 20, 10, 0.
    for (size_t pixel = 0; pixel < pixel_count; ++pixel, target += 4, red_green_blue += stride) {
        target[0] = red_green_blue[2];
        target[1] = red_green_blue[1];
        target[2] = red_green_blue[0];
        target[3] = 0;
    }
}

/// Copies the top-left `width` x `height` of a picture to (x, y).
void draw_bitmap(os::HDC context, os::HBITMAP picture, int32_t x, int32_t y, int32_t width, int32_t height) {
    const os::HDC source = os::CreateCompatibleDC(context);
    const os::HGDIOBJ before = os::SelectObject(source, picture);
    os::BitBlt(context, x, y, width, height, source, 0, 0, os::SRCCOPY);
    // A bitmap should not be deleted while it is selected into a context, and callers delete
    // theirs right after this returns; so the former object goes back first.
    os::SelectObject(source, before);
    os::DeleteDC(source);
}

/// One of Larkmoor's pictures as the system's, made anew each time from what was read; null when missing.
os::HBITMAP legacy_bitmap(dialog::ResourceId id, int32_t& width, int32_t& height) {
    if (!window_globals.skin_module)
        return nullptr;
    const dialog::Picture& picture = (*window_globals.skin_module)[id];
    // A picture without an area would leave `front` below with nothing to refer to.
    if (picture.width <= 0 || picture.height <= 0)
        return nullptr;
    void* bits = nullptr;
    const os::HBITMAP bitmap = make_bitmap(picture.width, picture.height, &bits);
    if (!bitmap)
        return nullptr;
    // The copy starts at the first pixel's `red` and steps by the size of `dialog::Colour`, so the
    // three colour bytes must lie side by side in that type, red first.
    copy_pixels(bits, &picture.pixels.front().red, picture.pixels.size(), sizeof(dialog::Colour));
    // The sizes are set on success alone, so callers look at the handle first. The handle is
    // theirs to delete.
    width = picture.width;
    height = picture.height;
    return bitmap;
}

void paint_update(os::HDC context, const skin_row& language) {
    draw_legacy_bitmap(skin::patchBackground, context, layout::bottomBackground.x,
                       layout::bottomBackground.y);
    draw_legacy_bitmap(language.patchPanel, context, layout::bottomPanel.x, layout::bottomPanel.y);
    draw_text(context, window_globals.status_text, layout::statusLine, window_globals.font_normal, white,
              os::DT_SINGLELINE | os::DT_END_ELLIPSIS);
    draw_text(context, window_globals.progress_file, layout::fileLine, window_globals.font_normal, white,
              os::DT_SINGLELINE | os::DT_PATH_ELLIPSIS);
    // The fraction runs from 0 to 1: at 0.5 the left 230 of 460 pixels are drawn. The picture is
    // cut off at that width, not stretched.
    const int32_t width = int32_t(window_globals.progress_fraction * progress_width);
    int32_t full_width = 0, full_height = 0;
    if (window_globals.skin_module && width > 0)
        if (const os::HBITMAP bar = legacy_bitmap(skin::progressBar, full_width, full_height)) {
            draw_bitmap(context, bar, layout::progressBar.left, layout::progressBar.top, width,
                        layout::progressBar.height());
            os::DeleteObject(bar);
        }
}

void paint_login(os::HDC context, const skin_row& language) {
    const bool logging_in = window_globals.logging_in;
    const int32_t hover = window_globals.hover;
    const auto draw = [context](dialog::ResourceId id, Point at) {
        draw_legacy_bitmap(id, context, at.x, at.y);
    };
    draw(language.loginBackground, layout::bottomBackground);
    draw(language.loginPanel, layout::bottomPanel);
    // The disabled look is tested first because `hit_test` goes on reporting the button under the
    // pointer during a login.
    draw(logging_in              ? language.signUpDisabled
         : hover == area_sign_up ? language.signUpHover
                                 : language.signUpNormal,
         layout::signUpButton.corner());
    // Off too while the service cannot be reached, as its box said.
    draw(logging_in || unreachable ? language.loginDisabled
         : hover == area_login     ? language.loginHover
                                   : language.loginNormal,
         layout::loginButton.corner());
    // The link has no disabled look, as it stays usable while a login runs.
    draw(hover == area_lost_credentials ? language.linkHover : language.linkNormal,
         layout::lostCredentialsLink.corner());
    if (window_globals.remember)
        draw(skin::tick, layout::rememberBox.corner());
    if (window_globals.full_screen)
        draw(skin::tick, layout::fullScreenBox.corner());
    if (logging_in)
        draw_text(context, u"Logging in...", layout::loggingInLine, window_globals.font_normal, white,
                  os::DT_SINGLELINE | os::DT_RIGHT);
}

void paint_window(os::HDC context) {
    // Before the skin is there, for instance until an update has brought it, these plain fills and
    // the title give the window a look. The calls further down then draw nothing, since
    // `legacy_bitmap` returns null without a skin.
    if (!window_globals.skin_module) {
        fill(context, layout::window, os::RGB(38, 52, 92));
        fill(context, layout::topBar, os::RGB(30, 80, 170));
        draw_text(context, u"VANTOREL Kesra", layout::plainTitle, window_globals.font_title, white,
                  os::DT_SINGLELINE | os::DT_VCENTER);
    }
    draw_legacy_bitmap(skin::topBar, context, 0, 0);
    // Pressed is tested before hover, because the pointer is as a rule over the button while it is
    // held down.
    const dialog::ResourceId close = window_globals.pressed == area_close ? close_look::pressed
                                     : window_globals.hover == area_close ? close_look::hover
                                                                          : close_look::normal;
    draw_legacy_bitmap(close, context, layout::closeButton.left, layout::closeButton.top);
    draw_legacy_bitmap(skin::leftBorder, context, layout::leftBorder.x, layout::leftBorder.y);
    draw_legacy_bitmap(skin::rightBorder, context, layout::rightBorder.x, layout::rightBorder.y);
    news_panel::paint(context);

    const skin_row& language = skin_table[window_globals.language];
    if (window_globals.updating)
        paint_update(context, language);
    else
        paint_login(context, language);
}

/// Into a picture of the whole window, which goes to the screen in one copy.
void on_paint(os::HWND window) {
    const int32_t width = layout::window.width(), height = layout::window.height();
    os::PAINTSTRUCT paint;
    const os::HDC screen = os::BeginPaint(window, &paint);
    const os::HDC memory = os::CreateCompatibleDC(screen);
    // The canvas is made to match the screen's context: a new memory context holds a one-bit
    // picture, and a canvas matching that would be black and white.
    const os::HBITMAP canvas = os::CreateCompatibleBitmap(screen, width, height);
    const os::HGDIOBJ before = os::SelectObject(memory, canvas);
    paint_window(memory);
    // `BeginPaint` clips the screen to the invalid area, so copying the whole canvas changes just
    // that part, such as the news panel after `repaint_news`.
    os::BitBlt(screen, 0, 0, width, height, memory, 0, 0, os::SRCCOPY);
    os::SelectObject(memory, before);
    os::DeleteObject(canvas);
    os::DeleteDC(memory);
    os::EndPaint(window, &paint);
}

void on_create(os::HWND window) {
    // Stored before anything else, because message boxes and the login find the window here.
    window_globals.main_window = window;
    window_globals.user_edit = create_edit(window, 0, layout::userEdit);
    window_globals.password_edit = create_edit(window, os::ES_PASSWORD, layout::passwordEdit);
    // `language` and `remember` are taken from `window_globals` and so must be set before the
    // window is created; the keyboard type, the name and the password come from the choices read
    // below.
    window_globals.language_combo = create_combo(
        window, layout::languageList, {u"English", u"Dutch", u"German", u"Italian"}, window_globals.language);
    const window_choices choices = read_choices(game_dir_text());
    window_globals.keyboard_combo =
        create_combo(window, layout::keyboardList, {u"QWERTY", u"AZERTY"}, choices.keyboard_type);
    os::SetWindowTextW(window_globals.user_edit, utf8_to_wide(choices.user).c_str());
    if (window_globals.remember)
        os::SetWindowTextW(window_globals.password_edit, utf8_to_wide(choices.password).c_str());
    // Started last, as its result leads to `update_done`, which uses the controls made above. The
    // thread is detached and may outlast the window; `post` then frees what it sends.
    std::thread(run_update, window).detach();
}

void open_site_page(std::string_view path) {
    os::openInBrowser(site_text() + std::string(path));
}

void on_mouse_move(os::HWND window, Point point) {
    // A request for `WM_MOUSELEAVE` is used up when that message comes, so each move renews it.
    // Without it a button would keep its hover look after the pointer has left the window.
    os::TRACKMOUSEEVENT track{.cbSize = sizeof(os::TRACKMOUSEEVENT),
                              .dwFlags = os::TME_LEAVE,
                              .hwndTrack = window,
                              .dwHoverTime = 0};
    os::TrackMouseEvent(&track);
    const int32_t area = hit_test(point);
    // Repainting on a change of area alone spares drawing the whole window with each move of the
    // mouse.
    if (area != window_globals.hover) {
        window_globals.hover = area;
        repaint(window);
    }
    os::SetCursor(
        os::LoadCursorW(nullptr, os::MAKEINTRESOURCEW(area != area_none ? os::idcHand : os::idcArrow)));
}

void on_button_down(os::HWND window, Point point) {
    // Kept until the button comes up, as a click counts when it is pressed and released over the
    // same area.
    window_globals.pressed = hit_test(point);
    // The two boxes belong to the login panel, which is not shown during an update. They switch on
    // the press, unlike the buttons, which act on the release.
    if (!window_globals.updating) {
        if (layout::rememberBox.contains(point))
            window_globals.remember = !window_globals.remember;
        if (layout::fullScreenBox.contains(point))
            window_globals.full_screen = !window_globals.full_screen;
    }
    repaint(window);
}

void on_button_up(os::HWND window, Point point) {
    const int32_t area = hit_test(point);
    // Cleared whatever the release hits, so that the close button loses its pressed look. Pressing
    // on the login and releasing on the sign-up button does nothing; two hits outside every area
    // are equal but match no branch below.
    const int32_t pressed = std::exchange(window_globals.pressed, area_none);
    repaint(window);
    if (area != pressed)
        return;
    if (area == area_close)
        os::DestroyWindow(window);
    else if (area == area_sign_up)
        open_site_page("/register");
    else if (area == area_login)
        start_login();
    else if (area == area_lost_credentials)
        open_site_page("/lost-credentials");
}

void on_wheel(os::HWND window, os::WPARAM wParam, os::LPARAM lParam) {
    // The wheel message gives the pointer in screen coordinates, unlike the move and button
    // messages, so it is converted before the test. News that fit their panel have nothing to
    // scroll.
    if (!news_panel::area.contains(screen_to_client(window, lParam)) || window_globals.news_max_scroll <= 0)
        return;
    // Each turn alone, as a signed 16-bit delta: less than a notch scrolls nothing.
    news_panel::scroll_by(os::GET_WHEEL_DELTA_WPARAM(wParam) / os::WHEEL_DELTA);
    repaint_news(window);
}

void start_game(const std::string& user, const std::string& password) {
    const std::string game_dir = game_dir_text();
    const std::string path = os::programFile(game_dir + "VantorelKesra.exe");
    // This is a function because the channel's name comes from `startProgramWithSecret`, which
    // calls it. The password is not among the arguments; it is passed to that call separately.
    const auto arguments = [&](const std::string& channel) {
        return std::vector<std::string>{user, handedPasswordPrefix + channel, read_launch_key(game_dir)};
    };
    // The launcher closes once the game has started; otherwise the window stays open for another
    // try.
    if (os::startProgramWithSecret(path, arguments, game_dir, password))
        os::DestroyWindow(window_globals.main_window);
    else
        message_box("Cannot start " + path, product_name, dialog::Icon::error);
}

void login_done(os::HWND window, int32_t code, const std::string& reply) {
    // Cleared for every outcome and before any box opens, so that the buttons behind the box no
    // longer look disabled and the player can try again after a refusal.
    window_globals.logging_in = false;
    repaint(window);
    // What the edits hold now, which may have been typed while the service answered.
    const std::string user = edit_text(window_globals.user_edit);
    const std::string password = edit_text(window_globals.password_edit);
    if (code != int32_t(login_result::accepted)) {
        const login_message message = login_result_message(code, site_text());
        return message_box(message.text, message.caption, message.icon);
    }
    // Without a selection the answer is -1 (`CB_ERR`), which the `max` below turns into 0, the
    // first item.
    const auto keyboard = int32_t(os::SendMessageW(window_globals.keyboard_combo, os::CB_GETCURSEL, 0, 0));
    const window_choices choices{.language = window_globals.language,
                                 .keyboard_type = std::max(keyboard, 0),
                                 .full_screen = window_globals.full_screen,
                                 .remember = window_globals.remember,
                                 .user = user,
                                 .password = password};
    // Saved before the start, so that the choices and the server's settings are on disk by the
    // time the game runs.
    save_login(game_dir_text(), choices, parse_server_settings(reply));
    start_game(choices.user, choices.password);
}

void update_done(os::HWND window, int32_t code, const std::u16string& error) {
    const auto result = update_result(code);
    if (result == update_result::launcher_replaced) {
        // The download has put the new launcher under this same name, so starting the path runs
        // the new one. This branch returns early: the login panel is not opened in a process that
        // is about to end.
        const std::string path =
            wide_to_utf8(wstring_concat(window_globals.game_dir, window_globals.exe_name));
        // So that the new launcher can take it.
        delete std::exchange(window_globals.instance_mutex, nullptr);
        os::startProgram(path, {}, game_dir_text());
        os::DestroyWindow(window);
        return;
    }
    // The boxes below open while `updating` is still set, so the update panel stays behind them
    // and no login can start yet. Afterwards the login opens whatever the result; a bad signature
    // or a failed update does not hold it back, but an unreachable service makes `start_login`
    // refuse.
    unreachable = result == update_result::unavailable;
    if (unreachable)
        message_box(unreachable_text, product_name, dialog::Icon::warning);
    else if (result == update_result::bad_signature)
        message_box("The update from the server has an invalid signature and was not installed.",
                    product_name, dialog::Icon::warning);
    else if (result == update_result::failed)
        message_box("Update failed: " + wide_to_utf8(error), product_name, dialog::Icon::warning);

    open_skin_module();  // The update may just have brought it.
    window_globals.updating = false;
    for (const os::HWND control : {window_globals.user_edit, window_globals.password_edit,
                                   window_globals.language_combo, window_globals.keyboard_combo})
        os::ShowWindow(control, os::SW_SHOW);
    // The focus goes to the edit still to be filled: the password's when a name is already there,
    // the name's otherwise.
    os::SetFocus(edit_text(window_globals.user_edit).empty() ? window_globals.user_edit
                                                             : window_globals.password_edit);
    repaint(window);
}

os::LRESULT worker_proc(os::HWND window, os::UINT message, os::WPARAM wParam, os::LPARAM lParam) {
    switch (message) {
    case WM_UPDATE_PROGRESS: {
        // Taken into a `unique_ptr` before anything else, so the payload is freed however the case
        // is left. The other pointer payloads below are treated alike.
        const std::unique_ptr<update_progress> progress(reinterpret_cast<update_progress*>(lParam));
        window_globals.status_text =
            utf8_to_wide(format("Patch Downloading... (%u/%u)", progress->file_number, progress->file_count));
        window_globals.progress_file = utf8_to_wide(progress->current_file);
        window_globals.progress_fraction = progress->fraction;
        repaint(window);
        break;
    }
    case WM_UPDATE_DONE: {
        // `run_update` sends a string with every result, an empty one when there is no error, so
        // the pointer is followed without a test.
        const std::unique_ptr<std::u16string> error(reinterpret_cast<std::u16string*>(lParam));
        update_done(window, int32_t(wParam), *error);
        break;
    }
    case WM_LOGIN_DONE: {
        const std::unique_ptr<std::string> reply(reinterpret_cast<std::string*>(lParam));
        login_done(window, int32_t(wParam), *reply);
        break;
    }
    case WM_NEWS_TEXT: {
        const std::unique_ptr<std::string> text(reinterpret_cast<std::string*>(lParam));
        news_panel::set_text(*text);
        repaint_news(window);
        break;
    }
    case WM_NEWS_PICTURE:
        // Here the parameter is the picture's handle itself, not a pointer to a payload, so there
        // is nothing to delete after the hand-over.
        news_panel::set_picture(reinterpret_cast<os::HBITMAP>(lParam));
        repaint_news(window);
        break;
    }
    return 0;
}

/// On a thread of its own, so that a slow news server holds back neither the update nor the login.
void fetch_news(os::HWND window, const std::string& site) {
    // The text and the picture are fetched independently: if one fails, it is left out without a
    // message and the other is still shown.
    if (const auto news = http_get(site + "/launcher/news", core::longest_list); news.ok())
        post(window, WM_NEWS_TEXT, 0, new std::string(news.body));
    // `post` does not fit here, as a picture that could not be sent has to go through
    // `DeleteObject`, not `delete`.
    if (const auto file = http_get(site + "/launcher/news.png", core::longest_picture); file.ok())
        if (const os::HBITMAP picture = news_picture(asBytes(file.body)))
            if (!os::PostMessageW(window, WM_NEWS_PICTURE, 0, os::LPARAM(picture)))
                os::DeleteObject(picture);
}

// The request comes by value because the thread is detached and may outlive `start_login`, whose
// locals it could not refer to.
void login_thread(login_request request) {
    login_reply reply = send_login(request);
    post(request.window, WM_LOGIN_DONE, os::WPARAM(reply.result), new std::string(std::move(reply.body)));
}

}  // namespace

void open_skin_module() {
    // Called again after an update. An attempt that finds no skin leaves the pointer null, so a
    // later one can still succeed; once open, the skin is not replaced.
    if (window_globals.skin_module)
        return;
    auto skin = std::make_unique<larkmoor_skin>();
    skin->open(game_dir_text());
    // It lives as long as the process.
    if (skin->is_open())
        window_globals.skin_module = skin.release();
}

os::HBITMAP news_picture(ByteSpan file) {
    constexpr int largest_news_picture = 2000;
    const std::optional<os::OpaquePicture> decoded = os::decodeOpaquePicture(file, largest_news_picture);
    if (!decoded)
        return nullptr;
    // A bitmap that cannot be made gives null, just as a picture that cannot be decoded does, and
    // `fetch_news` then sends nothing. Otherwise the caller owns the handle.
    void* bits = nullptr;
    const os::HBITMAP bitmap = make_bitmap(decoded->width, decoded->height, &bits);
    if (bitmap)
        copy_pixels(bits, decoded->pixels.data(), size_t(decoded->width) * size_t(decoded->height), 4);
    return bitmap;
}

void draw_legacy_bitmap(dialog::ResourceId id, os::HDC context, int32_t x, int32_t y) {
    int32_t width = 0, height = 0;
    if (const os::HBITMAP bitmap = legacy_bitmap(id, width, height)) {
        draw_bitmap(context, bitmap, x, y, width, height);
        os::DeleteObject(bitmap);
    }
}

int32_t hit_test(Point point) {
    // Tested before `updating`, so that the player can close the window during an update as well.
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

void run_update(os::HWND window) {
    // `self_name` is the running program's file name, by which the updater recognises the
    // launcher's own entry in the manifest and installs it alone.
    updater update{{.site = site_text(),
                    .game_dir = game_dir_text(),
                    .self_name = wide_to_utf8(window_globals.exe_name),
                    .public_key = update_public_key()}};
    // `std::thread` copies its arguments, so the detached thread does not depend on `update`,
    // which ends with this function.
    std::thread(fetch_news, window, update.site).detach();
    const auto post_progress = [window](const update_progress& progress) {
        // The progress is lent for the length of the call, so the message carries a copy.
        post(window, WM_UPDATE_PROGRESS, 0, new update_progress(progress));
    };
    update.progress = post_progress;
    const update_result result = update.run();
    // Progress is posted from this same thread, and messages posted by one thread to a window keep
    // their order, so the result arrives after the last progress.
    post(window, WM_UPDATE_DONE, os::WPARAM(result), new std::u16string(utf8_to_wide(update.error)));
}

void start_login() {
    // The login area still answers clicks during a login, and Enter still works in the edits, so
    // this test is what prevents a second request.
    if (window_globals.logging_in || window_globals.updating)
        return;
    // The box that said so before the window became ready would otherwise be untrue.
    if (unreachable)
        return message_box(unreachable_text, product_name, dialog::Icon::warning);
    // The edits are read here, on the window's thread, and the worker gets copies; what is typed
    // from now on does not alter the request.
    login_request request{edit_text(window_globals.user_edit), edit_text(window_globals.password_edit),
                          site_text(), window_globals.main_window};
    if (request.user.empty())
        return message_box("Enter username/password.", " ");
    if (request.password.empty())
        return message_box("Enter password.", " ");

    // Set after the tests above, because it is `login_done` that clears it: a return after this
    // point without a thread would block the login for good.
    window_globals.logging_in = true;
    repaint(window_globals.main_window);
    std::thread(login_thread, std::move(request)).detach();
}

os::LRESULT VANTOREL_CALLBACK edit_proc(os::HWND window, os::UINT message, os::WPARAM wParam,
                                        os::LPARAM lParam) {
    // Enter and Tab are handled here and not passed on, as a single-line edit would answer them
    // with a beep.
    if (message == os::WM_CHAR && wParam == u'\r') {
        start_login();
        return 0;
    }
    // Tab goes back and forth between the two edits; the lists are not part of the round.
    if (message == os::WM_CHAR && wParam == u'\t') {
        os::SetFocus(window == window_globals.user_edit ? window_globals.password_edit
                                                        : window_globals.user_edit);
        return 0;
    }
    return os::CallWindowProcW(window_globals.edit_base_proc, window, message, wParam, lParam);
}

os::LRESULT VANTOREL_CALLBACK window_proc(os::HWND window, os::UINT message, os::WPARAM wParam,
                                          os::LPARAM lParam) {
    switch (message) {
    case os::WM_CREATE: on_create(window); return 0;
    case os::WM_DESTROY: os::PostQuitMessage(0); return 0;
    case os::WM_PAINT: on_paint(window); return 0;
    // Reports the background as done: `on_paint` covers the whole window, and erasing before it
    // would flicker.
    case os::WM_ERASEBKGND: return 1;
    // Calling the top bar a caption lets the system move the window when it is dragged there. The
    // close button is left out, since presses on a caption do not arrive as the client-area
    // messages handled below.
    case os::WM_NCHITTEST: {
        const Point point = screen_to_client(window, lParam);
        return point.y <= layout::topBar.bottom - 1 && !layout::closeButton.contains(point) ? os::HTCAPTION
                                                                                            : os::HTCLIENT;
    }
    case os::WM_COMMAND:
        // Both lists send this notification. The language alone changes the look at once; the
        // keyboard type is read when a login is accepted.
        if (os::HIWORD(wParam) == os::CBN_SELCHANGE && os::HWND(lParam) == window_globals.language_combo) {
            window_globals.language =
                int32_t(os::SendMessageW(window_globals.language_combo, os::CB_GETCURSEL, 0, 0));
            repaint(window);
        }
        return 0;
    // The edits and the open list ask for their colours before they draw. The returned brush fills
    // their background and has to outlive this call, so a lasting one is used.
    case os::WM_CTLCOLOREDIT:
    case os::WM_CTLCOLORLISTBOX: {
        const auto context = os::HDC(wParam);
        os::SetTextColor(context, white);
        os::SetBkColor(context, black);
        return os::LRESULT(window_globals.control_brush);
    }
    case os::WM_MOUSEMOVE: on_mouse_move(window, client_point(lParam)); return 0;
    case os::WM_LBUTTONDOWN: on_button_down(window, client_point(lParam)); return 0;
    case os::WM_LBUTTONUP: on_button_up(window, client_point(lParam)); return 0;
    case os::WM_MOUSEWHEEL: on_wheel(window, wParam, lParam); return 0;
    case os::WM_MOUSELEAVE:
        // Forgetting `pressed` as well means that a press carried out of the window and released
        // after coming back does not count as a click.
        window_globals.hover = window_globals.pressed = area_none;
        repaint(window);
        return 0;
    case WM_UPDATE_PROGRESS:
    case WM_UPDATE_DONE:
    case WM_LOGIN_DONE:
    case WM_NEWS_TEXT:
    case WM_NEWS_PICTURE: return worker_proc(window, message, wParam, lParam);
    default: return os::DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace vantorel::launcher
