#include "client/containers/records/records.h"
#include "client/containers/registration.h"
#include "client/containers/rows/families.h"

#include <algorithm>
#include <memory>

namespace vantorel {
namespace {

constexpr Address deleteAvatarInfo = 0x691000;
constexpr Address deletePeerEndpoint = 0x691010;
constexpr Address deleteChannelInfo = 0x691020;
constexpr Address deleteByteBuffer = 0x691030;

template <class Record>
Record& resetRecord(Record& record) {
    record.reset();
    return record;
}

/// What a copy and an assignment carry over, in the order of the record. The words after the
/// virtual table, before the seconds and at the end stay as the destination held them.
void assignItemFields(itemInfo& item, const itemInfo& source) {
    item.ownerIndex = source.ownerIndex;
    item.code = source.code;
    item.expiryDate = source.expiryDate;
    item.category = source.category;
    item.usesLeft = source.usesLeft;
    item.rentalDays = source.rentalDays;
    item.counted = source.counted;
    item.price = source.price;
    item.quantity = source.quantity;
    item.secondsLeft = source.secondsLeft;
    item.giverIndex = source.giverIndex;
    item.serial = source.serial;
    item.usable = source.usable;
    item.expiryNoticeWanted = source.expiryNoticeWanted;
    item.name = source.name;
    item.purchaseDate = source.purchaseDate;
    item.flags = source.flags;
    item.ownerName = source.ownerName;
}

template <class Record>
void describeTable(ImageBuilder& image, Address deletingDestructor) {
    image.virtualTable(Record().table, {deletingDestructor});
}

}  // namespace

itemInfo& copyItemInfo(itemInfo& item, const itemInfo& source) {
    item.table = itemInfo().table;
    for (cstring* text : {&item.expiryDate, &item.name, &item.purchaseDate, &item.ownerName})
        std::construct_at(text);
    assignItemFields(item, source);
    return item;
}

itemInfo& itemInfoAssign(itemInfo& item, const itemInfo& source) {
    assignItemFields(item, source);
    return item;
}

constexpr auto constructItemInfo = constructInPlace<itemInfo>;
constexpr auto clearItemInfo = resetRecord<itemInfo>;
constexpr auto constructGiftInfo = constructInPlace<giftInfo>;
/// Resets its virtual table and destroys its text.
constexpr auto destroyRacingSignal = destroyInPlace<racingSignal>;

void addRecordSupport(Rows& rows) {
    addRows(rows, {
                      row(0x678190, constructItemInfo, "construct_item_info"),
                      row(0x678290, clearItemInfo, "clear_item_info"),
                      row(0x678390, constructGiftInfo, "construct_gift_info"),
                      row(0x677cd0, constructInPlace<rankInfo>, "construct_rank_info"),
                      row(0x6798f0, constructInPlace<rankEntry>, "construct_rank_entry"),
                      row(0x6791e0, constructInPlace<startGameInfo>, "construct_start_game_info"),
                      row(0x678d00, destroyRacingSignal, "destroy_racing_signal"),
                      row(deleteAvatarInfo, deletingDestructor<0x677520>, "delete_avatar_info"),
                      row(deletePeerEndpoint, deletingDestructor<0x677a20>, "delete_peer_endpoint"),
                      row(deleteChannelInfo, deletingDestructor<0x678da0>, "delete_channel_info"),
                      row(deleteByteBuffer, deletingDestructor<0x679530>, "delete_byte_buffer"),
                  });
}

void describeRecords(ImageBuilder& image) {
    describeArgumentTexts(image);
    describeTable<roomInfo>(image, 0x677210);
    describeTable<avatarInfo>(image, deleteAvatarInfo);
    describeTable<logonInfo>(image, 0x677680);
    describeTable<peerEndpoint>(image, deletePeerEndpoint);
    describeTable<rankInfo>(image, 0x677d60);
    describeTable<channelUser>(image, 0x507340);
    describeTable<itemInfo>(image, 0x507730);
    describeTable<giftInfo>(image, 0x507a50);
    describeTable<roomMember>(image, 0x6787b0);
    describeTable<roomSignal>(image, 0x509590);
    describeTable<racingSignal>(image, 0x50a100);
    describeTable<channelInfo>(image, deleteChannelInfo);
    describeTable<startGameInfo>(image, 0x679310);
    describeTable<byteBuffer>(image, deleteByteBuffer);
    describeTable<roomSlotUser>(image, 0x679770);
    describeTable<rankEntry>(image, 0x679aa0);
    describeTable<clanInfo>(image, 0x679f20);
    describeTable<clanBoardInfo>(image, 0x52f930);
    describeTable<friendInfo>(image, 0x5294b0);
    describeTable<clanMemberInfo>(image, 0x52b110);
    describeTable<messageInfo>(image, 0x52e9d0);
    describeTable<clanListEntry>(image, 0x531670);
    describeTable<clanInvitation>(image, 0x67b500);
}

}  // namespace vantorel
