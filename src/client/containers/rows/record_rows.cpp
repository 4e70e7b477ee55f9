#include "client/containers/records/records.h"
#include "client/containers/registration.h"
#include "client/containers/rows/families.h"

#include <algorithm>
#include <memory>
#include <tuple>

namespace vantorel {
namespace {

/// Where the special members of one record stand; 0 for those it lacks.
struct RecordAddresses {
    Address constructor = 0, copy = 0, assignment = 0, destructor = 0, reset = 0;
};

constexpr Address deleteAvatarInfo = 0x691000;
constexpr Address deletePeerEndpoint = 0x691010;
constexpr Address deleteChannelInfo = 0x691020;
constexpr Address deleteByteBuffer = 0x691030;

template <class Record>
Record& assignRecord(Record& record, const Record& source) {
    return record = source;
}

template <class Record>
Record& resetRecord(Record& record) {
    record.reset();
    return record;
}

template <class Record>
void addRecord(Rows& rows, RecordAddresses at) {
    addAt(rows, "record_construct", constructInPlace<Record>, {at.constructor});
    addAt(rows, "record_copy", copyInPlace<Record>, {at.copy});
    addAt(rows, "record_assign", assignRecord<Record>, {at.assignment});
    addAt(rows, "record_destroy", destroyInPlace<Record>, {at.destructor});
    if constexpr (requires(Record record) { record.reset(); })
        addAt(rows, "record_reset", resetRecord<Record>, {at.reset});
}

template <PeerAddress peerEndpoint::*Which>
peerEndpoint& setPeerAddress(peerEndpoint& endpoint, const PeerAddress& source) {
    PeerAddress& address = endpoint.*Which;
    address.family = PeerAddress::internetFamily;
    address.port = source.port;
    address.address = source.address;
    return endpoint;
}

/// The words of an item that a copy leaves as the destination held them.
auto itemPaddingOf(itemInfo& item) {
    return std::tie(item.tablePadding, item.secondsPadding, item.endPadding);
}

/// Builds an item from another, the texts counted once more.
itemInfo& copyItemInfo(itemInfo& item, const itemInfo& source) {
    const auto padding = std::tuple(item.tablePadding, item.secondsPadding, item.endPadding);
    std::construct_at(&item, source);
    itemPaddingOf(item) = padding;
    return item;
}

itemInfo& itemInfoAssign(itemInfo& item, const itemInfo& source) {
    const auto padding = std::tuple(item.tablePadding, item.secondsPadding, item.endPadding);
    item = source;
    itemPaddingOf(item) = padding;
    return item;
}

/// Takes over the four driving keys and all else but the score, the status word, the trophies and the note.
roomSignal& copyRoomSignalBody(roomSignal& signal, const roomSignal& source) {
    constexpr int drivingKeys = 4;
    roomSignal merged = source;
    std::copy(signal.keys.begin() + drivingKeys, signal.keys.end(), merged.keys.begin() + drivingKeys);
    merged.score = signal.score;
    merged.statusWord = signal.statusWord;
    merged.trophies = signal.trophies;
    merged.note = signal.note;
    return signal = merged;
}

/// Takes over all but the status word and the note.
racingSignal& copyRacingSignalBody(racingSignal& signal, const racingSignal& source) {
    racingSignal merged = source;
    merged.statusWord = signal.statusWord;
    merged.note = signal.note;
    return signal = merged;
}

template <class Record>
void describeTable(ImageBuilder& image, Address deletingDestructor) {
    image.virtualTable(Record().table, {deletingDestructor});
}

}  // namespace

void addRecordRows(Rows& rows) {
    addRecord<roomInfo>(rows, {0x677130, 0x677230, 0x6773d0, 0x6770d0, 0x677360});
    addRecord<avatarInfo>(rows, {0x6775e0, 0x677490, 0x677550, 0x677520, 0x677530});
    addRecord<logonInfo>(rows, {0x6778c0, 0x6776a0, 0x677820, 0x677620, 0x6777b0});
    addRecord<peerEndpoint>(rows, {0x677940, 0x677990, 0x677ab0, 0x677a20, 0x677a30});
    addRecord<rankInfo>(rows, {0, 0x677dc0, 0x677e70, 0x677c70, 0x677d80});
    addRecord<channelUser>(rows, {0x677f20, 0x678020, 0x6780d0, 0x677ec0, 0x677fe0});
    addRecord<itemInfo>(rows, {0, 0, 0, 0x678120, 0});
    addRecord<giftInfo>(rows, {0, 0x6784b0, 0x678620, 0x678310, 0x6785c0});
    addRecord<roomMember>(rows, {0x678700, 0x6787d0, 0x6788b0, 0x6786a0, 0});
    addRecord<RealTime_Room_Packet>(rows, {0x678a80, 0, 0, 0x678930, 0x678990});
    addRecord<RealTime_Racing_Packet>(rows, {0x678cd0, 0, 0, 0, 0x678af0});
    addRecord<channelInfo>(rows, {0x678d20, 0x678d50, 0x678dd0, 0x678da0, 0x678db0});
    addRecord<startGameInfo>(rows, {0, 0x679330, 0x6794e0, 0x679180, 0});
    addRecord<byteBuffer>(rows, {0, 0, 0, 0x679530, 0});
    addRecord<roomSlotUser>(rows, {0x6796e0, 0x679790, 0x679840, 0x679680, 0});
    addRecord<rankEntry>(rows, {0, 0x679ac0, 0x679d00, 0x679890, 0});
    addRecord<clanInfo>(rows, {0x679de0, 0x679f40, 0x67a1a0, 0x679d60, 0x67a0f0});
    addRecord<clanBoardInfo>(rows, {0x67a320, 0x67a430, 0x67a4f0, 0x67a2c0, 0x67a3f0});
    addRecord<friendInfo>(rows, {0x67a5a0, 0x67a680, 0x67a7d0, 0x67a540, 0x67a780});
    addRecord<clanMemberInfo>(rows, {0x67a8c0, 0x67a9d0, 0x67ab80, 0x67a860, 0x67ab00});
    addRecord<messageInfo>(rows, {0x67aca0, 0x67ad80, 0x67ae90, 0x67ac40, 0x67ae50});
    addRecord<clanJoinUser>(rows, {0x67af50, 0x67b000, 0x67b0f0, 0x67aef0, 0x67b0b0});
    addRecord<clanListEntry>(rows, {0x67b190, 0x67b2c0, 0x67b390, 0x67b130, 0x67b270});
    addRecord<clanInvitation>(rows, {0x67b450, 0x67b560, 0x67b620, 0x67b3f0, 0x67b520});
    addRecord<std::array<uint32_t, 3>>(rows, {.constructor = 0x67bd63});
    addRecord<std::array<uint32_t, 3>>(rows, {.constructor = 0x67be52});
    addRecord<uint32_t>(rows, {.copy = 0x67bdd4});
    addRows(rows, {
                      row(0x677a70, setPeerAddress<&peerEndpoint::publicAddress>, "peer_set_address"),
                      row(0x677a90, setPeerAddress<&peerEndpoint::localAddress>, "peer_set_address"),
                      row(0x6789f0, copyRoomSignalBody, "signal_copy_body"),
                      row(0x678b80, copyRacingSignalBody, "signal_copy_body"),
                  });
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
                      row(0x51a2d0, copyItemInfo, "copy_item_info"),
                      row(0x599510, itemInfoAssign, "item_info_assign"),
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
