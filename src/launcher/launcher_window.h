#pragma once

#include "launcher/news_panel.h"
#include "launcher/settings.h"
#include "launcher/skin.h"
#include "launcher/updater.h"
#include "launcher/window_globals.h"

#include <memory>

namespace vantorel::launcher {

/// The icon that the launcher's program carries and its window wears.
inline constexpr dialog::ResourceId launcher_icon_id = 1;

/// What the update and login threads post to the window. A payload belongs to the window once posted.
enum class worker_message : uint32_t {
    WM_UPDATE_PROGRESS = 0x8001,
    WM_UPDATE_DONE,
    WM_LOGIN_DONE,
    WM_NEWS_TEXT,
    WM_NEWS_PICTURE,
};

struct worker_payload {
    int32_t code = 0;  ///< The result of the update or the login.
    std::string text;  ///< The news, the update's error or the login reply.
    update_progress progress;
    std::optional<dialog::Picture> picture;
};

/// Opens Larkmoor.exe for its pictures into `skin_module`, unless that is open already.
void open_skin_module();

/// Shows the news and the update, then takes the login and starts the game. Its state is `window_globals`;
/// it owns the four controls that `window_globals` points to.
class launcher_window : public dialog::Window {
public:
    /// Makes the controls and starts the update on a thread of its own, which shares nothing with the
    /// window and may outlive it. The update trusts what `update_key` signed.
    explicit launcher_window(Bytes update_key);

    /// Its program's icon, in the two sizes that a window wears; none when the program carries none.
    void wear_own_icon();

private:
    /// The update thread, with its own copy of the update. It touches `self` only in what it posts.
    static void run_update(launcher_window* self, dialog::Mailbox mailbox, updater update);
    static void fetch_news(launcher_window* self, const dialog::Mailbox& mailbox, const std::string& site);
    static void login_thread(launcher_window* self, const dialog::Mailbox& mailbox, login_request request);
    static void post(launcher_window* self, const dialog::Mailbox& mailbox, worker_message message,
                     worker_payload payload);
    void window_proc(worker_message message, worker_payload& payload);

    void update_done(int32_t code, const std::string& error);

    void start_login();
    void login_done(int32_t code, const std::string& reply);
    void start_game(const std::string& user, const std::string& password);

    void onPaint(dialog::Picture& target) override;
    /// White on `control_brush`, for the edits and the lists alike.
    void onControlColours(dialog::Control& control) override;
    void paint_update(dialog::Picture& target, const skin_row& language);
    void paint_login(dialog::Picture& target, const skin_row& language);

    static int32_t hit_test(dialog::Point point);
    void onMouseMove(dialog::Point point) override;
    void onMouseDown(dialog::Point point) override;
    void onMouseUp(dialog::Point point) override;
    void onMouseLeave() override;
    void onWheelTurned(dialog::Point point, int delta) override;
    /// Enter logs in and Tab goes to the other edit; the rest goes to `edit_base_proc`.
    static bool edit_proc(dialog::Control& window, const dialog::KeyPress& press);
    static void open_site_page(std::string_view path);
    /// Draws nothing when Larkmoor's file or the picture is missing.
    static void draw_legacy_bitmap(dialog::ResourceId id, dialog::Picture& target, dialog::Point at);
    bool dragsAt(dialog::Point point) const override;

    std::unique_ptr<dialog::Edit> user_edit, password_edit;
    std::unique_ptr<dialog::DropDown> language_combo, keyboard_combo;
    /// The update could not reach the service: as its box says, there is no logging in until it is back,
    /// which is for the next start to find out.
    bool unreachable = false;
};

}  // namespace vantorel::launcher
