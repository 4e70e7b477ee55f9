/*
 * Builds sample messages byte by byte from short descriptions of their fields, using the table of
 * records below to expand a record's name. The writer walks the blank-separated forms, calls
 * itself for arrays and records, and appends plain values to one growing buffer. One running byte
 * supplies the varying values, so the order of the forms decides both the layout and the contents
 * of a sample.
 */
#include "client/net/wire_forms.h"

#include "os/text.h"

namespace vantorel::test {

// Entries hold widths and "t" but no record names, so expanding one ends after a single nested
// call. Offsets need not ascend: logonInfo has 4@76 between 4@24 and 4@28, because the order is
// that of the wire. A literal split over two source lines keeps a blank at the join, or two fields
// would fuse into one.
const std::map<std::string_view, std::string_view> recordForms{
    {"channelInfo", "4@4 4@8 4@12 4@16 4@20 1@24 1@25 1@26 1@27"},
    {"channelUser", "t@4 4@8 1@26 4@12 4@16 4@20 2@24 t@28"},
    {"giftInfo", "4@4 4@8 4@12 4@16 2@20 4@24 4@28 t@32 t@36 t@40 t@44 t@48"},
    {"itemInfo", "t@72 4@8 4@12 t@16 2@20 2@22 2@24 4@28 4@32 8@40 4@48 4@52 2@26 1@56 1@57 t@60 t@64 4@68"},
    {"logonInfo",
     "4@4 t@8 2@12 4@16 4@20 4@24 4@76 1@80 4@28 4@32 4@36 4@40 4@44 4@48 4@52 4@56 2@60 t@64 t@68 1@72"},
    {"roomSignal", "4@16 4@36 1@4 1@5 1@6 1@7 1@8 1@9 1@10 1@11 1@12 1@13 1@14 1@40 1@48 4@60 4@64 4@68 4@72 "
                   "4@76 1@92 t@88 4@80 4@84 4@28 4@32"},
    {"racingSignal", "4@52 4@172 4@80 4@40 4@44 4@48 4@4 4@8 4@12 4@28 4@32 4@36 4@16 4@20 4@24 4@68 4@56 "
                     "4@60 4@64 4@96 4@72 4@76 1@104 4@100 1@105 1@106 4@108 4@112 1@116 4@120 4@124 4@128 "
                     "4@132 4@136 4@144 2@140 4@148 1@152 4@160 4@164 4@168"},
    {"avatarInfo", "4@4 4@8 4@12 4@16 4@20 4@24 1@28 4@32 4@36 4@40 4@44 4@48 4@52 4@56 4@60 4@64 4@68 4@72 "
                   "4@76 4@80 4@84"},
    {"roomInfo", "2@4 2@6 2@8 1@10 1@11 1@12 1@13 1@15 1@14 t@16 t@20 t@24 1@28 1@38 1@39 1@29 1@30 1@31 "
                 "1@32 1@33 1@34 1@35 1@36 1@37"},
    {"roomMember", "4@28 t@32 t@36 4@40 4@44 4@48 4@4 4@8 1@52 4@12 4@16 1@53 1@54 4@20 4@24"},
    {"startGameInfo", "4@4 t@8 4@12 4@16 4@20 4@24 t@28"},
    {"roomSlotUser", "t@4 t@8 4@12 4@16 2@20 2@22 1@24"},
    {"rankEntry", "4@4 4@8 4@12 t@16 4@20 4@24 4@28 4@32 t@36 t@40"},
    {"rankInfo", "2@4 2@6 2@8 4@12 4@16 t@20 t@24"},
    {"messageInfo", "4@4 4@8 4@12 1@16 1@17 t@20 t@24 t@28"},
    {"clanBoardInfo", "4@4 4@8 4@12 1@16 t@20 t@24 t@28"},
    {"clanJoinUser", "4@0 4@4 t@8 t@12 t@16"},
    {"clanInvitation", "4@4 4@8 4@12 t@16 t@20 t@24"},
    {"avatarLook", "4@4 2@0 2@2 1@8 1@9 1@10 1@11 1@12 1@13 1@14 1@15"},
    {"clanMemberInfo", "4@4 4@8 t@12 t@16 2@20 4@24 4@28 4@32 4@36 4@40 4@44 4@48 4@52 4@56 4@60 1@64 1@65 "
                       "2@66 2@68 2@70 2@72 t@76 2@80 1@82"},
    {"clanInfo",
     "4@4 t@84 t@88 4@8 4@12 4@16 4@20 4@24 4@28 4@32 4@36 4@40 4@44 4@48 4@52 4@56 4@60 2@64 2@66 2@68 2@70 "
     "2@72 2@74 2@76 2@78 2@80 1@104 t@92 t@96 t@100 1@105 1@106 1@107 1@108 1@109"},
    {"clanListEntry", "4@4 4@8 4@12 2@16 2@18 t@20 t@24 t@28 1@32"},
    {"friendInfo", "2@4 4@8 4@12 t@16 4@24 2@20 2@22 1@28 1@29 1@30 1@31 1@32 1@33 1@34 1@35 1@36 1@37 1@38 "
                   "1@39 4@40 t@44 t@48"},
};

void SampleWriter::add(std::string_view forms) {
    for (std::string_view form : split(forms, ' ')) {
        // Drops the offset, so "4@76" becomes "4", while a form without '@' stays whole. This runs
        // before the bracket test, so an array must hold a bare form: an '@' inside would cut off
        // the closing bracket.
        form = form.substr(0, form.find('@'));
        if (form.starts_with('[')) {
            // The 32-bit count comes first, then two elements, whose values differ because next
            // runs on between the two calls.
            out.write(uint32_t{2});
            add(form.substr(1, form.size() - 2));
            add(form.substr(1, form.size() - 2));
        } else if (recordForms.contains(form)) {
            add(recordForms.at(form));
        } else if (form == "t") {
            // Just the fourth byte varies from text to text; the other four are fixed.
            out.append(Bytes{2, 1, 1, next++, 1});
        } else if (form == "flag") {
            out.write(true);
        } else {
            // A width of 2 met while next is 2 writes the bytes 2 and 3.
            for (int byte = 0; byte < leadingInt(form); ++byte)
                out.write(next++);
        }
    }
}

}  // namespace vantorel::test
