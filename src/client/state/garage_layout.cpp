/*
 * Ties the structs of the garage, the dragged pages, the weapon and trophy lists and the clan
 * emblems to fixed byte sizes and field offsets. Smaller structs come before the ones that hold
 * them, so a part's size accounts for the offsets in its container. A field that is added, resized
 * or moved shifts what follows it, and the numbers here then no longer match the struct. Dotted
 * names reach into a nested struct, with the offset still counted from the outer one.
 */
#include "client/state/clan_emblems.h"
#include "client/state/drag_page.h"
#include "client/state/garage.h"
#include "client/state/trophies.h"
#include "client/state/weapon_list.h"

namespace vantorel {

// The texture takes the last 4 of the 12 bytes, so it has to stay a Ptr32: an 8-byte pointer would
// make the slot 16 bytes and move everything after the cards in Garage.
CLIENT_SIZE(CardSlot, 12);
CLIENT_OFFSET(CardSlot, shown, 0);
CLIENT_OFFSET(CardSlot, item, 4);
CLIENT_OFFSET(CardSlot, preview, 8);

CLIENT_SIZE(GarageItem, 668);
CLIENT_OFFSET(GarageItem, inUse, 0);
CLIENT_OFFSET(GarageItem, kind, 4);
CLIENT_OFFSET(GarageItem, previewMesh, 8);
CLIENT_OFFSET(GarageItem, pointsPrices, 12);
CLIENT_OFFSET(GarageItem, sparePointsPrice, 24);
CLIENT_OFFSET(GarageItem, qivPrices, 28);
CLIENT_OFFSET(GarageItem, spareQivPrice, 40);
CLIENT_OFFSET(GarageItem, name, 44);
// 256 wide characters of 2 bytes take 512 bytes, so the name runs from 44 to 556.
CLIENT_OFFSET(GarageItem, sheet, 556);
CLIENT_OFFSET(GarageItem, column, 560);
CLIENT_OFFSET(GarageItem, row, 564);
CLIENT_OFFSET(GarageItem, shopIndex, 568);
CLIENT_OFFSET(GarageItem, serial, 572);
// serial ends at 576; the 72 bytes up to here are the struct's CLIENT_GAP(576, 648).
CLIENT_OFFSET(GarageItem, code, 648);
CLIENT_OFFSET(GarageItem, daysLeft, 652);
CLIENT_OFFSET(GarageItem, worn, 656);
CLIENT_OFFSET(GarageItem, level, 660);
CLIENT_OFFSET(GarageItem, periodCode, 664);

CLIENT_SIZE(Garage, 268252);
CLIENT_OFFSET(Garage, matchCount, 0);
CLIENT_OFFSET(Garage, lastPage, 4);
CLIENT_OFFSET(Garage, cards, 8);
// The eight cards end at 8 + 8 * 12 = 104, and a gap fills the rest up to 128.
CLIENT_OFFSET(Garage, shop, 128);
// 128 + 200 * 668 = 133728, so a change to shopItemCount or to GarageItem moves this and every
// later field.
CLIENT_OFFSET(Garage, owned, 133728);
CLIENT_OFFSET(Garage, previewMeshes, 200528);
CLIENT_OFFSET(Garage, shopTab, 268208);
CLIENT_OFFSET(Garage, myRoomTab, 268212);
CLIENT_OFFSET(Garage, page, 268216);
CLIENT_OFFSET(Garage, selectedCard, 268220);
CLIENT_OFFSET(Garage, chosen, 268224);
CLIENT_OFFSET(Garage, chosen.listIndex, 268224);
CLIENT_OFFSET(Garage, chosen.shopIndex, 268228);
CLIENT_OFFSET(Garage, chosen.code, 268232);
CLIENT_OFFSET(Garage, chosen.pointsPrice, 268236);
CLIENT_OFFSET(Garage, chosen.serial, 268240);
CLIENT_OFFSET(Garage, cardPreview, 268244);
CLIENT_OFFSET(Garage, cardPreview.renderer, 268244);
CLIENT_OFFSET(Garage, cardPreview.surface, 268248);

CLIENT_SIZE(DragPage, 48);
CLIENT_OFFSET(DragPage, cursor, 0);
CLIENT_OFFSET(DragPage, firstIndex, 8);
CLIENT_OFFSET(DragPage, origin, 12);
CLIENT_OFFSET(DragPage, dragged, 20);
CLIENT_OFFSET(DragPage, grab, 24);
CLIENT_OFFSET(DragPage, held, 32);
CLIENT_OFFSET(DragPage, armed, 33);
// held and armed are adjacent single bytes; hovered then starts at the next multiple of 4, which
// is 36.
CLIENT_OFFSET(DragPage, hovered, 36);
CLIENT_OFFSET(DragPage, page, 40);
CLIENT_OFFSET(DragPage, pageCount, 44);

CLIENT_SIZE(WeaponIcon, 8);
CLIENT_OFFSET(WeaponIcon, colour, 0);
CLIENT_OFFSET(WeaponIcon, gray, 4);

// The stride is 40 although small ends at 28 + 8 = 36, so the last 4 bytes count too.
CLIENT_SIZE(WeaponIconRecord, 40);
CLIENT_OFFSET(WeaponIconRecord, icon, 0);
CLIENT_OFFSET(WeaponIconRecord, weapon, 4);
CLIENT_OFFSET(WeaponIconRecord, infoRow, 8);
CLIENT_OFFSET(WeaponIconRecord, large, 12);
CLIENT_OFFSET(WeaponIconRecord, large.colour, 12);
CLIENT_OFFSET(WeaponIconRecord, large.gray, 16);
CLIENT_OFFSET(WeaponIconRecord, medium, 20);
CLIENT_OFFSET(WeaponIconRecord, medium.colour, 20);
CLIENT_OFFSET(WeaponIconRecord, medium.gray, 24);
CLIENT_OFFSET(WeaponIconRecord, small, 28);
CLIENT_OFFSET(WeaponIconRecord, small.colour, 28);
CLIENT_OFFSET(WeaponIconRecord, small.gray, 32);

CLIENT_SIZE(OwnedWeapon, 12);
CLIENT_OFFSET(OwnedWeapon, record, 0);
CLIENT_OFFSET(OwnedWeapon, code, 4);
CLIENT_OFFSET(OwnedWeapon, serial, 8);

CLIENT_SIZE(WeaponList, 960);
CLIENT_OFFSET(WeaponList, records, 0);
CLIENT_OFFSET(WeaponList, owned, 800);
CLIENT_OFFSET(WeaponList, visible, 812);
// The view is a whole DragPage: 904 + 48 = 952, where sparePage starts. Its fields keep their own
// offsets, as in hovered at 904 + 36 = 940.
CLIENT_OFFSET(WeaponList, view, 904);
CLIENT_OFFSET(WeaponList, view.cursor, 904);
CLIENT_OFFSET(WeaponList, view.firstIndex, 912);
CLIENT_OFFSET(WeaponList, view.origin, 916);
CLIENT_OFFSET(WeaponList, view.dragged, 924);
CLIENT_OFFSET(WeaponList, view.grab, 928);
CLIENT_OFFSET(WeaponList, view.held, 936);
CLIENT_OFFSET(WeaponList, view.armed, 937);
CLIENT_OFFSET(WeaponList, view.hovered, 940);
CLIENT_OFFSET(WeaponList, view.page, 944);
CLIENT_OFFSET(WeaponList, view.pageCount, 948);
CLIENT_OFFSET(WeaponList, sparePage, 952);
CLIENT_OFFSET(WeaponList, sparePageCount, 956);

CLIENT_SIZE(TrophySlot, 12);
CLIENT_OFFSET(TrophySlot, id, 0);
CLIENT_OFFSET(TrophySlot, large, 4);
CLIENT_OFFSET(TrophySlot, small, 8);

CLIENT_SIZE(Trophies, 700);
CLIENT_OFFSET(Trophies, slots, 0);
CLIENT_OFFSET(Trophies, owned, 600);
CLIENT_OFFSET(Trophies, visible, 612);
// The same DragPage closes this struct: 652 + 48 = 700, its full size.
CLIENT_OFFSET(Trophies, view, 652);
CLIENT_OFFSET(Trophies, view.cursor, 652);
CLIENT_OFFSET(Trophies, view.firstIndex, 660);
CLIENT_OFFSET(Trophies, view.origin, 664);
CLIENT_OFFSET(Trophies, view.dragged, 672);
CLIENT_OFFSET(Trophies, view.grab, 676);
CLIENT_OFFSET(Trophies, view.held, 684);
CLIENT_OFFSET(Trophies, view.armed, 685);
CLIENT_OFFSET(Trophies, view.hovered, 688);
CLIENT_OFFSET(Trophies, view.page, 692);
CLIENT_OFFSET(Trophies, view.pageCount, 696);

CLIENT_SIZE(EmblemRow, 20);
CLIENT_OFFSET(EmblemRow, size100, 0);
CLIENT_OFFSET(EmblemRow, size58, 4);
CLIENT_OFFSET(EmblemRow, size24, 8);
CLIENT_OFFSET(EmblemRow, size18, 12);
// The rows are not sorted by size: size32 comes last, after size18.
CLIENT_OFFSET(EmblemRow, size32, 16);

CLIENT_SIZE(ClanEmblems, 4048);
CLIENT_OFFSET(ClanEmblems, front, 0);
// The front rows fill 2000 bytes, which is 100 rows of 20, and the back rows take as many again up
// to 4000.
CLIENT_OFFSET(ClanEmblems, back, 2000);
CLIENT_OFFSET(ClanEmblems, ownPlaceholder, 4000);
CLIENT_OFFSET(ClanEmblems, placeholder, 4020);
CLIENT_OFFSET(ClanEmblems, frontCount, 4040);
CLIENT_OFFSET(ClanEmblems, backCount, 4044);

}  // namespace vantorel
