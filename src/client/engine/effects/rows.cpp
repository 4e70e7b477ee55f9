#include "client/engine/effects/rows.h"

#include "client/engine/characters/model_rows.h"
#include "client/engine/effects/animated_textures.h"
#include "client/engine/effects/decals.h"
#include "client/engine/effects/explosions.h"
#include "client/engine/effects/lasers.h"
#include "client/engine/effects/scenery.h"
#include "client/engine/effects/smoke.h"
#include "client/engine/effects/sparks.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace vantorel {
namespace {

/// A screen panel of the overlay: its own eight words and where it lies.
struct OverlayPanel {
    bool used;
    std::array<uint32_t, 8> words;
    int32_t top, left, width, height;
};
CLIENT_SIZE(OverlayPanel, 52);

struct OverlayPanels {
    CLIENT_GAP(0, 804);
    OverlayPanel first;
};

void setOverlayPanel(OverlayPanels& owner, int32_t index, std::array<uint32_t, 8> words, Vec2 corner,
                     Vec2 size) {
    (&owner.first)[index] = {true,           words, int32_t(corner.y), int32_t(corner.x), int32_t(size.x),
                             int32_t(size.y)};
}

// The entry setter and the pools' flag clearers, under the names that their client addresses give them.
constexpr auto client_41f1d0 = setOverlayPanel;
constexpr auto client_43ced0 = clearFlags<CurveLaser>;
constexpr auto client_474230 = clearFlags<Sparks>;
constexpr auto client_476130 = clearFlags<Smoke>;
constexpr auto client_43ef90 = clearFlags<MissileSmoke>;

}  // namespace

void addEngineEffects(Rows& rows) {
    static Rows table;
    if (table.empty()) {
        const Rows banks = effectBankDrawingRows();
        const auto bank = [&](size_t index) { return banks.at(index); };
        table = {
            row(0x419f90, "55 8b ec 81 ec a4 00 00 00", initEffect, "init_effect"),
            row(0x41a3c0, "55 8b ec 81 ec 88 00 00 00", taking<Explosion>(drawEffect), "draw_effect"),
            row(0x41d150, "55 8b ec 83 ec 08", addSmokePuff, "add_effect_41d150"),
            row(0x41f1d0, "55 8b ec 83 ec 08", client_41f1d0, "set_entry_41f1d0"),
            row(0x41e8d0, "55 8b ec 83 ec 3c", addSparks, "add_sparks_41e8d0"),
            row(0x41e6d0, "55 8b ec 83 ec 24", initParticles<Flash>, "init_particles"),
            row(0x41ab10, "55 8b ec 83 ec 20", initTrails, "init_trails_41ab10"),
            row(0x41cee0, "55 8b ec 83 ec 20", initSmoke, "init_smoke_41cee0"),
            row(0x41d800, "55 8b ec 83 ec 44", initMarksEngineEffect, "init_marks_41d800"),
            row(0x41d260, "55 8b ec 81 ec 98 03 00 00", taking<SmokePuffs>(drawPuffs), "draw_puffs_41d260"),
            row(0x41eae0, "55 8b ec 81 ec 08 01 00 00", drawSparks, "draw_sparks_41eae0"),
            row(0x41dbc0, "55 8b ec 81 ec 64 05 00 00", drawExhaust, "draw_exhaust_41dbc0"),
            row(0x41c3b0, "55 8b ec 81 ec 58 01 00 00", laserShots, "laser_shots_41c3b0"),
            row(0x41ad50, "55 8b ec 81 ec 60 05 00 00", laserShot, "laser_shot_41ad50"),
            bank(0),  // clear_other_34
            bank(1),  // draw_particles_5c25f0
            bank(2),  // particle_states_5be270
            bank(3),  // draw_effect_parts_5be9f0
            bank(4),  // start_5bd950
            bank(5),  // tree_init_5c5e90
            row(0x5bae40, "55 8b ec 83 ec 7c", addDecal, "add_decal_5bae40"),
            bank(6),   // release_model_5c06e0
            bank(7),   // update_particles_5c2210
            bank(8),   // add_particle_system_5c0220
            bank(9),   // update_animation_5bf880
            bank(10),  // load_effect_bank_5bd9c0
            row(0x474230, "55 8b ec 83 ec 08", client_474230, "clear_flags"),
            row(0x476130, "55 8b ec 83 ec 08", client_476130, "clear_flags"),
            row(0x4741e0, "55 8b ec 51 89 4d fc", taking<Sparks>(initPool), "init_pool"),
            row(0x4766b0, "55 8b ec 51 89 4d fc", initListAnimatedTextures, "init_list_4766b0"),
            row(0x474270, "55 8b ec 81 ec 88 00 00 00", addSpark, "add_spark_474270"),
            row(0x473390, "55 8b ec 83 ec 08", initShadows, "init_shadows_473390"),
            row(0x473e80, "55 8b ec 81 ec 88 00 00 00", taking<ShockWave>(drawEffect), "draw_effect"),
            row(client::client_473df0, "55 8b ec 83 ec 08", addShockWave, "add_point_473df0"),
            row(0x474570, "55 8b ec 83 ec 08", drawFlashes, "draw_flashes_474570"),
            row(0x474760, "55 8b ec 83 ec 24", initParticles<PlayerSmoke>, "init_particles"),
            row(0x4755a0, "55 8b ec 83 ec 24", initParticles<Snow>, "init_particles"),
            row(0x475f30, "55 8b ec 83 ec 24", initParticles<Smoke>, "init_particles"),
            row(0x473b40, "55 8b ec 83 ec 58", initShards, "init_shards_473b40"),
            row(0x476240, "55 8b ec 81 ec 88 00 00 00", taking<Smoke>(drawPuffs), "draw_smoke_476240"),
            row(0x4736c0, "55 8b ec 81 ec cc 01 00 00", drawShadows, "draw_shadows_4736c0"),
            row(0x4757e0, "55 8b ec 81 ec 1c 01 00 00", drawFlakes, "draw_flakes_4757e0"),
            row(0x4766f0, "55 8b ec 81 ec 2c 04 00 00", loadAnimatedTextures,
                "load_animated_textures_4766f0"),
            row(client::useAnimatedTexture, "55 8b ec 81 ec d4 02 00 00", useAnimatedTexture,
                "use_animated_texture_476f50"),
            row(0x474960, "55 8b ec 81 ec d4 01 00 00", speedStreaks, "speed_streaks_474960"),
            row(0x43ced0, "55 8b ec 83 ec 08", client_43ced0, "clear_flags"),
            row(0x43ef90, "55 8b ec 83 ec 08", client_43ef90, "clear_flags"),
            row(0x43ccf0, "55 8b ec 51 89 4d fc", initListCurveLaser, "init_list_43ccf0"),
            row(0x43d620, "55 8b ec 83 ec 08", client_43d620, "add_light"),
            row(0x43b630, "55 8b ec 51 89 4d fc", initLineLaser, "init_43b630"),
            row(0x43cd40, "55 8b ec 83 ec 2c", addShot, "add_shot_43cd40"),
            row(0x43d3a0, "55 8b ec 83 ec 20", initLights, "init_lights_43d3a0"),
            row(0x43fa50, "55 8b ec 83 ec 20", client_43fa50, "init_marks_43fa50"),
            row(0x43ec30, "55 8b ec 81 ec ac 00 00 00", initNumbers, "init_numbers_43ec30"),
            row(0x43d6a0, "55 8b ec 81 ec 88 00 00 00", drawLights, "draw_lights_43d6a0"),
            row(0x43c890, "55 8b ec 83 ec 48", drawSkidMarks, "draw_skid_marks_43c890"),
            row(0x43cf10, "55 8b ec 81 ec ac 00 00 00", updateSparks, "update_sparks_43cf10"),
            row(0x43fdd0, "55 8b ec 81 ec 4c 01 00 00", drawSmokeQuads, "draw_smoke_43fdd0"),
            row(0x43efd0, "55 8b ec 81 ec f4 00 00 00", drawTrails, "draw_trails_43efd0"),
            row(0x43b760, "55 8b ec 81 ec f8 02 00 00", addBeam, "add_beam_43b760"),
        };
    }
    rows.insert(rows.end(), table.begin(), table.end());
}

void addUnlistedEffectBankRows(Rows& rows) {
    Rows listed;
    addEngineEffects(listed);
    Rows banks;
    addOutsideMeshTable(banks, addEffectBanks);
    std::ranges::copy_if(banks, std::back_inserter(rows), [&](const Row& bank) {
        return std::ranges::find(listed, bank.address, &Row::address) == listed.end();
    });
}

void addEffectQuadRows(Rows& rows) {
    addRows(rows, {
                      row(0x5baa00, "55 8b ec 83 ec 34", sizeQuad, "size_quad_5baa00"),
                      row(0x5bac10, "55 8b ec 51 89 4d fc", createVertexBuffer, "create_vertex_buffer"),
                      row(0x5bac60, "55 8b ec 81 ec ec 00 00 00", textureIndex, "texture_index_5bac60"),
                  });
}

void addEffectStarterRows(Rows& rows) {
    addRows(rows, {
                      row(0x41a2d0, playEffectAt, "play_effect_at_41a2d0"),
                      row(client::client_476170, addEffectAt, "add_effect_at_476170"),
                      row(0x43eea0, addTrail, "add_trail_43eea0"),
                      row(0x43fce0, addMarker, "add_marker_43fce0"),
                  });
}

}  // namespace vantorel
