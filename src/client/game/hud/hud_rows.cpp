/*
 * Ties the functions of the race overlay to numbered places in the client. Each row pairs such a
 * place with a function and a label, and every row but the one for pushPosition also carries a
 * string of bytes. The functions come from the overlay's other parts: language pictures, name
 * labels, missions, racer marks, lightning, the panels drawn during a race, the countdown and the
 * results. Nothing listed is called here; the code takes the functions' addresses and hands the
 * whole list to addRows together with the caller's Rows.
 */
#include "client/game/hud/hud_rows.h"

#include "client/game/hud/boost_flash.h"
#include "client/game/hud/hud_pieces.h"
#include "client/game/hud/language_texture.h"
#include "client/game/hud/missions.h"
#include "client/game/hud/name_textures.h"
#include "client/game/hud/race_course.h"
#include "client/game/hud/race_hud.h"
#include "client/game/items/lightning.h"

namespace vantorel {

// Adds the overlay's rows in one call and keeps no state of its own. Several places share one
// function: loadLanguageTexture has three rows, and resetMarks, addRacerMark and drawMarks have
// two each. A change to one of these therefore reaches every place that lists it, and its
// parameters have to suit them all.
void addGameRaceHud(Rows& rows) {
    // A label does not identify a row: "add_mark_43e2b0" stands at both 0x477c40 and 0x43e2b0. Two
    // rows give their place by a constant from the client namespace; the one for
    // loadLanguageTexture holds 0x41f2c0 along with the signature. The row at 0x4287a0 has an
    // empty lambda, which does nothing when called; the unary plus turns it into a plain function
    // pointer, the form in which the other functions are passed.
    addRows(
        rows,
        {
            row(client::loadLanguageTexture, "55 8b ec 81 ec 8c 00 00 00", loadLanguageTexture,
                "load_language_texture"),
            row(client::pushPosition, pushPosition, "push_position_433260"),
            row(0x411940, "55 8b ec 83 ec 40", updateNameTextures, "update_name_textures_411940"),
            row(0x413e10, "55 8b ec 81 ec 58 01 00 00", drawNames, "draw_names_413e10"),
            row(0x41f3c0, "55 8b ec 83 ec 24", raceHudInit, "race_hud_init_41f3c0"),
            row(0x411f60, "55 8b ec 81 ec 48 04 00 00", racerLabels, "racer_labels_411f60"),
            row(0x4405a0, "55 8b ec 81 ec 8c 00 00 00", loadLanguageTexture, "load_language_texture"),
            row(0x443b20, "55 8b ec 81 ec 8c 00 00 00", loadLanguageTexture, "load_language_texture"),
            row(0x440480, "55 8b ec 51 89 4d fc", loadTexturesMissions, "load_textures_440480"),
            row(0x4406a0, "55 8b ec 83 ec 0c", startEvent, "start_event_4406a0"),
            row(0x440980, "55 8b ec 83 ec 08", eventGoal, "event_goal_440980"),
            row(0x4433d0, "55 8b ec 81 ec 90 00 00 00", drawThreeDigitsMissions, "draw_three_digits_4433d0"),
            row(0x440bf0, "55 8b ec 81 ec 9c 04 00 00", missionHud, "mission_hud_440bf0"),
            row(0x478a90, "55 8b ec 83 ec 0c", resetMarks, "reset_marks"),
            row(0x477c40, "55 8b ec 83 ec 08", addRacerMark, "add_mark_43e2b0"),
            row(0x4781f0, "55 8b ec 81 ec c4 00 00 00", drawMarks, "draw_marks_4781f0"),
            row(0x43dd50, "55 8b ec 83 ec 0c", resetMarks, "reset_marks"),
            row(
                0x4287a0, "55 8b ec 51 89 4d fc", +[] {}, "nothing_4287a0"),
            row(0x43e2b0, "55 8b ec 83 ec 08", addRacerMark, "add_mark_43e2b0"),
            row(0x430870, "55 8b ec 83 ec 10", checkFinished, "check_finished_430870"),
            row(0x436c30, "55 8b ec 83 ec 2c", drawBanner, "draw_banner_436c30"),
            row(0x436d50, "55 8b ec 83 ec 54", drawModePicture, "draw_mode_picture_436d50"),
            row(0x428890, "55 8b ec 83 ec 64", drawNameBars, "draw_name_bars_428890"),
            row(0x428540, "55 8b ec 83 ec 74", drawPosition, "draw_position_428540"),
            row(0x432ee0, "55 8b ec 81 ec a0 00 00 00", drawHudBox, "draw_hud_box_432ee0"),
            row(0x436870, "55 8b ec 81 ec 90 00 00 00", drawTwoDigits, "draw_two_digits_436870"),
            row(0x430980, "55 8b ec 83 ec 78", teamLeaders, "team_leaders_430980"),
            row(0x43d940, "55 8b ec 83 ec 20", initLightning, "init_lightning"),
            row(0x430d70, "55 8b ec 81 ec b8 00 00 00", drawCoinsRaceHud, "draw_coins_430d70"),
            row(0x43ddc0, "55 8b ec 83 ec 0c", missileStrike, "strike_43ddc0"),
            row(0x425960, "55 8b ec 81 ec 8c 02 00 00", drawHudSprite, "draw_hud_sprite_425960"),
            row(0x427cf0, "55 8b ec 81 ec 5c 01 00 00", drawLapCounter, "draw_lap_counter_427cf0"),
            row(0x433390, "55 8b ec 81 ec 50 01 00 00", drawHitList, "draw_hit_list_433390"),
            row(0x43e390, "55 8b ec 81 ec c4 00 00 00", drawMarks, "draw_marks_43e390"),
            row(0x425e70, "55 8b ec 81 ec 30 01 00 00", drawRaceTime, "draw_race_time_425e70"),
            row(0x431260, "55 8b ec 81 ec 70 03 00 00", weaponHud, "weapon_hud_431260"),
            row(0x4209e0, "55 8b ec 81 ec b4 0b 00 00", drawRaceHud, "hud_4209e0"),
            row(0x4358d0, "55 8b ec 81 ec 08 02 00 00", recordBox, "record_box_4358d0"),
            row(0x428ae0, "55 8b ec 81 ec f4 01 00 00", startCountdown, "start_countdown_428ae0"),
            row(0x42b410, "55 8b ec 81 ec e4 02 00 00", raceStandings, "race_standings_42b410"),
            row(0x426740, "55 8b ec 81 ec 10 03 00 00", keyMeters, "key_meters_426740"),
            row(0x429bd0, "55 8b ec 81 ec e4 06 00 00", speedDials, "speed_dials_429bd0"),
            row(0x436ea0, "55 8b ec 81 ec 94 02 00 00", raceResults, "race_results_436ea0"),
            row(0x433be0, "55 8b ec 81 ec 60 04 00 00", itemHud, "item_hud_433be0"),
            row(0x438880, "55 8b ec 81 ec 0c 03 00 00", teamResults, "team_results_438880"),
            row(0x42c8c0, "55 8b ec 81 ec ac 04 00 00", raceEnd, "race_end_42c8c0"),
        });
}

}  // namespace vantorel
