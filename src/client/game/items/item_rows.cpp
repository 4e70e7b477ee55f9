/*
 * Lists which function of this program stands for which client address, for the weapons, their
 * effects, the item files, the dates and the word game. The two add functions append their rows to
 * the caller's list, while the rows in supportRows are objects of their own that other lists can
 * name. A row holds the address, the function and a name, and in the longer form a byte string
 * between address and function. Nothing here runs an item; the functions named live in the other
 * item sources.
 */
#include "client/game/items/item_rows.h"

#include "client/containers/records/records.h"
#include "client/runtime/support_rows.h"

#include "client/game/hud/boost_flash.h"
#include "client/game/items/bombs.h"
#include "client/game/items/booster_items.h"
#include "client/game/items/booster_pickups.h"
#include "client/game/items/coins.h"
#include "client/game/items/dates.h"
#include "client/game/items/item_files.h"
#include "client/game/items/item_messages.h"
#include "client/game/items/item_timer.h"
#include "client/game/items/item_values.h"
#include "client/game/items/lightning.h"
#include "client/game/items/missiles.h"
#include "client/game/items/mobiles.h"
#include "client/game/items/monkey_balls.h"
#include "client/game/items/traps.h"
#include "client/game/items/weapon_pages.h"
#include "client/game/items/word_effects.h"
#include "client/game/items/word_game.h"

namespace vantorel {

// Under the names that their client addresses give them.
constexpr auto client_479ac0 = clearFlags<ItemMessages>;
// These aliases are plain constants holding function pointers, so a row that uses one registers
// the function itself, with no wrapper between.
constexpr auto client_48c000 = clearMissiles;
constexpr auto client_43b1f0 = addPointGameItemFx;
constexpr auto client_494820 = clearPickups;
// The row for this address is named page_down and the one for the next page page_up, so pair these
// functions by address and not by the row's name.
constexpr auto client_4ff500 = previousWeaponPage;
constexpr auto client_4ff540 = nextWeaponPage;
// Its row is named weapon_defaults_4ae2b0, while carDefaults has a row of its own at 0x4ae020.
constexpr auto client_4ae2b0 = shopDefaults;

// The address tells rows apart, not the name: clear_flags stands at 0x479ac0, 0x48c000 and
// 0x494820, each with another function behind it. Rows that begin with a client:: constant take
// their address from the declaration that callers use too, so the two cannot drift apart. Where a
// function name has several overloads, taking picks the one for the given type; initPool, for
// instance, serves coins and booster items as well as ShotMarks. A function's parameters must stay
// as the callers of its address pass them, since a call by address is not checked against the
// definition.
void addGameItems(Rows& rows) {
    addRows(
        rows,
        {
            row(0x4c3740, "55 8b ec 81 ec 04 02 00 00", addItemBonuses, "add_item_bonuses_4c3740"),
            row(0x419140, "55 8b ec 83 ec 20", initQuad, "init_quad_419140"),
            row(0x41a820, "55 8b ec 83 ec 50", drawBoostFlash, "draw_boost_flash_41a820"),
            row(0x41a720, "55 8b ec 81 ec 08 01 00 00", loadDigits, "load_digits_41a720"),
            row(0x419440, "55 8b ec 83 ec 14", addHit, "add_hit_419440"),
            row(0x419610, "55 8b ec 81 ec 94 03 00 00", drawBombs, "draw_bombs_419610"),
            row(0x599510, "55 8b ec 83 ec 14", itemInfoAssign, "item_info_assign"),
            row(0x479ac0, "55 8b ec 83 ec 08", client_479ac0, "clear_flags"),
            row(0x48c000, "55 8b ec 83 ec 08", client_48c000, "clear_flags"),
            row(client::addEffect, "55 8b ec 83 ec 08", addEffect, "add_effect_479230"),
            row(0x48be90, "55 8b ec 83 ec 0c", addMarkMissile, "add_mark_48be90"),
            row(0x48bc30, "55 8b ec 83 ec 20", initItems, "init_items_48bc30"),
            row(client::initLightning, "55 8b ec 83 ec 20", initLightningHit, "init_lightning"),
            row(0x477d20, "55 8b ec 83 ec 0c", lightningLightningHit, "lightning_477d20"),
            row(0x479bc0, "55 8b ec 81 ec a8 00 00 00", drawItemMessages, "draw_item_messages_479bc0"),
            row(0x48d290, "55 8b ec 81 ec b4 02 00 00", drawMissionObjects, "draw_mission_objects_48d290"),
            row(0x478b00, "55 8b ec 83 ec 20", initWordEffects, "init_word_effects_478b00"),
            row(0x479310, "55 8b ec 81 ec bc 00 00 00", drawWordEffects, "draw_word_effects_479310"),
            row(0x48c040, "55 8b ec 81 ec 90 01 00 00", guidedMissiles, "guided_missiles_48c040"),
            row(client::initEffect, "55 8b ec 81 ec 24 01 00 00", taking<GameItemFx>(initEffect),
                "init_effect"),
            row(0x43b2e0, "55 8b ec 81 ec 88 00 00 00", taking<GameItemFx>(drawEffect), "draw_effect"),
            row(0x43b1f0, "55 8b ec 83 ec 08", client_43b1f0, "add_point_43b1f0"),
            row(0x4b58f0, "55 8b ec 51 89 4d fc", addScore, "add_score"),
            row(0x4b24c0, "55 8b ec 83 ec 08", saveOptions, "save_options"),
            row(client::findWeaponTable, "55 8b ec 83 ec 08", findWeaponTable, "find_4b5ff0"),
            row(0x4adcf0, "55 8b ec 51 89 4d fc", constructWeapons, "construct_weapons_4adcf0"),
            row(0x4b5920, "55 8b ec 83 ec 08", copyItemsToApp, "copy_items_to_app"),
            row(0x4b23b0, "55 8b ec 83 ec 0c", loadItems, "load_items_4b23b0"),
            row(0x4b2510, "55 8b ec 83 ec 0c", saveItems, "save_items_4b2510"),
            row(0x4ae020, "55 8b ec 51 89 4d fc", carDefaults, "car_defaults_4ae020"),
            row(0x4b2e30, "55 8b ec 51 89 4d fc", applySettings, "apply_settings_4b2e30"),
            row(0x4b59f0, "55 8b ec 81 ec 3c 03 00 00", sortShop, "sort_shop_4b59f0"),
            row(0x4b2620, "55 8b ec 83 ec 08", saveItemOptions, "save_item_options_4b2620"),
            row(0x4b31a0, "55 8b ec 83 ec 08", itemValues, "item_values_4b31a0"),
            row(0x4ae2b0, "55 8b ec 51 89 4d fc", client_4ae2b0, "weapon_defaults_4ae2b0"),
            row(0x494820, "55 8b ec 83 ec 08", client_494820, "clear_flags"),
            row(client::initPool, "55 8b ec 51 89 4d fc", taking<ShotMarks>(initPool), "init_pool_4947d0"),
            row(0x494860, "55 8b ec 83 ec 20", addPickup, "add_mark_shot"),
            row(0x494a00, "55 8b ec 81 ec a8 02 00 00", drawPickups, "draw_pickups_494a00"),
            row(0x4ff500, "55 8b ec 51 89 4d fc", client_4ff500, "page_down"),
            row(0x4ff540, "55 8b ec 51 89 4d fc", client_4ff540, "page_up"),
            row(0x502c70, "55 8b ec 51 89 4d fc", addRow, "add_line_502c70"),
            row(0x4ff3b0, "55 8b ec 83 ec 40", taking<WeaponList>(pageList), "page_list"),
            row(0x51a2d0, "55 8b ec 6a ff", copyItemInfo, "item_info_copy"),
            row(0x4ff130, "55 8b ec 83 ec 7c", taking<WeaponList>(drawDragged), "draw_dragged"),
            row(0x502cf0, "55 8b ec 81 ec 14 02 00 00", initWords, "init_words_502cf0"),
            row(0x502f30, "55 8b ec 81 ec 80 02 00 00", drawLetters, "draw_letters_502f30"),
            row(0x503440, "55 8b ec 81 ec 5c 03 00 00", letterTiles, "letter_tiles_503440"),
            row(0x504830, "55 8b ec 83 ec 08", scrambleLetters, "scramble_letters"),
            row(0x59d0e0, "55 8b ec 6a ff", daysSince, "days_since_59d0e0"),
            row(0x59da30, "55 8b ec 6a ff", formatClientDate, "format_client_date_59da30"),
            row(0x59e0a0, "55 8b ec 6a ff", isLater, "is_later_59e0a0"),
            row(0x59e5d0, "55 8b ec 6a ff", daysLeft, "days_left_59e5d0"),
            row(0x59edb0, "55 8b ec 6a ff", formatDate, "format_date_59edb0"),
            row(0x4b6f90, "55 8b ec 81 ec a0 01 00 00", itemTimer, "item_timer_4b6f90"),
            row(0x4f9a70, "55 8b ec 81 ec d4 00 00 00", formatTimeText, "time_text"),
            // The online client's item message: no other list registers it, and the peers' handlers, which
            // reach it by its address, would end the game at a trap.
            row(0x479b00, addItemMessage, "add_effect_479b00"),
        });
}

// These rows use the short form without a byte string. Two of their names, clear_flags and
// add_mark_shot, also occur in addGameItems, where they belong to other addresses and functions.
// The box and the mobiles are not in this list: their construction rows are the separate objects
// below.
void addItemObjectRows(Rows& rows) {
    addRows(rows, {
                      row(0x47bca0, addNotice, "add_notice_47bca0"),
                      row(0x4fcc10, initPool100, "init_pool_100"),
                      row(0x4fcc40, clearMarks, "clear_flags"),
                      row(0x4fcc80, addMarkShot, "add_mark_shot"),
                      row(0x4fcfe0, drawMines, "draw_mines_4fcfe0"),
                  });
}

namespace supportRows {

// A const object at namespace scope is private to its source unless an earlier declaration makes
// it extern, so these two need such a declaration from an included header to be reachable
// elsewhere. Neither add function above appends them; a list that wants them has to name them.
const Row construct417860Row = row(0x417860, "55 8b ec 6a ff", constructBox, "construct_417860");
const Row construct48d920Row = row(0x48d920, "55 8b ec 83 ec 10", constructMobiles, "construct_48d920");

}  // namespace supportRows

}  // namespace vantorel
