#pragma once

#include "launcher/news_panel.h"
#include "launcher/settings.h"
#include "launcher/skin.h"
#include "launcher/updater.h"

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

/// Shows the news and the update, then takes the login and starts the game.
class launcher_window : public dialog::Window {
public:
    /// Starts the update on a thread of its own, which shares nothing with the window and may outlive it.
    explicit launcher_window(const updater& update);

    /// The window closed because the update brought a new launcher.
    bool wants_restart() const { return restart; }

private:
    /// The hit areas, which react to the mouse.
    enum class Area { none, close, sign_up, login, lost_credentials };

    /// The update thread, with its own copy of the update. It touches `self` only in what it posts.
    static void run_update(launcher_window* self, dialog::Mailbox mailbox, updater update);
    static void fetch_news(launcher_window* self, const dialog::Mailbox& mailbox, const std::string& site);
    static void login_thread(launcher_window* self, const dialog::Mailbox& mailbox, login_request request);
    static void post(launcher_window* self, const dialog::Mailbox& mailbox, worker_message message,
                     worker_payload payload);
    void window_proc(worker_message message, worker_payload& payload);

    void update_done(int32_t code, const std::string& error);
    /// Its program's icon, in the two sizes that a window wears; none when the program carries none.
    void wear_own_icon();
    void open_skin_module();

    void start_login();
    void login_done(int32_t code, const std::string& reply);
    void start_game(const std::string& user, const std::string& password);

    void onPaint(dialog::Picture& target) override;
    void paint_update(dialog::Picture& target, const skin_row& language);
    void paint_login(dialog::Picture& target, const skin_row& language);

    Area area_at(dialog::Point point) const;
    void onMouseMove(dialog::Point point) override;
    void onMouseDown(dialog::Point point) override;
    void onMouseUp(dialog::Point point) override;
    void onMouseLeave() override;
    void onWheel(dialog::Point point, int notches) override;
    bool onKey(const dialog::KeyPress& press) override;
    /// Enter logs in and Tab goes to the other edit.
    bool edit_proc(const dialog::KeyPress& press);
    void open_site_page(std::string_view path);
    /// Draws nothing when Larkmoor's file or the picture is missing.
    void draw_legacy_bitmap(dialog::Picture& target, dialog::ResourceId id, dialog::Point at);
    bool dragsAt(dialog::Point point) const override;

    std::array<dialog::Control*, 4> controls() {
        return {&user_edit, &password_edit, &language_combo, &keyboard_combo};
    }

    const std::string game_dir;
    const std::string site;
    larkmoor_skin skin_module;
    news_panel news;
    dialog::Edit user_edit, password_edit;
    dialog::DropDown language_combo, keyboard_combo;
    bool remember = false;
    bool full_screen = false;

    bool updating = true;
    bool logging_in = false;
    /// The update could not reach the service: as its box says, there is no logging in until it is back,
    /// which is for the next start to find out.
    bool unreachable = false;
    bool restart = false;
    Area hover = Area::none;
    Area pressed = Area::none;
    std::string status_text = "Checking for updates...";
    std::string progress_file;
    double progress_fraction = 0;
};

}  // namespace vantorel::launcher
