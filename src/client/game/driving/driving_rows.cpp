/*
 * Lists which function stands for which address in the client, each under a name, and hands the
 * lists to addRows. The helpers before the lists give functions a shape that fits a row: thin
 * wrappers that call back into the client, aliases for template instances and a typed pointer that
 * picks an overload. addGameCar takes the car, the plain frames and assorted string and list
 * helpers, addGameCamera the camera.
 */
#include "client/game/driving/driving_rows.h"

#include "client/game/driving/camera.h"
#include "client/game/driving/car.h"
#include "client/game/driving/fly_mode.h"
#include "client/game/driving/frame_rows.h"
#include "client/game/hud/text_texture.h"
#include "client/game/track/object_pools.h"
#include "client/runtime/cstringa.h"
#include "client/runtime/memory.h"
#include "client/runtime/string_functions.h"
#include "client/state/d3d_mesh.h"
#include "client/state/lobby_rooms.h"

namespace vantorel {
namespace {

using PreviewLines = ClientList<RoomPreviewLine>;

// Each constant ties an address to a signature. Where decltype takes that from a declaration
// elsewhere, changing the declaration changes how the client's code is called here.
constexpr ClientFunction<0x416930, decltype(cstringRelease)> releaseString;
constexpr ClientFunction<0x472200, decltype(cstringaRelease)> releaseStringA;
constexpr ClientFunction<0x417500, decltype(stringTidy)> tidyString;
constexpr ClientFunction<0x4175a0, uintptr_t(listNode<RoomPreviewLine>&)> destroyPreviewNode;

// Releases the name alone; the line itself stays with its owner.
void releaseStringAt(RoomPreviewLine& line) {
    releaseString(line.name);
}

int32_t forward(cstringa& text) {
    return releaseStringA(text);
}

// Unlinks one node, destroys its value, frees it and answers the iterator after it through `next`,
// which the caller supplies.
PreviewLines::iterator& listEraseDestroy(PreviewLines& list, PreviewLines::iterator& next,
                                         PreviewLines::iterator where) {
    listNode<RoomPreviewLine>* node = where.node();
    // Read before the node is freed, because the answer needs it afterwards.
    listNode<RoomPreviewLine>* following = node->next.get();
    // The head is the end marker and holds no line. Erasing at the end therefore removes nothing
    // and leaves the size alone, but still answers the node that follows the head.
    if (node != list.layout().head.get()) {
        node->previous->next = node->next;
        node->next->previous = node->previous;
        // The value goes first and the memory second. Both neighbours have been joined by then, so
        // the list no longer leads to this node.
        destroyPreviewNode(*node);
        clientDelete(node);
        --list.layout().size;
    }
    return next = PreviewLines::iterator(following);
}

// textToTexture is overloaded, and its bare name would not tell a row which version is meant.
// Giving the pointer a full type with `Text` filled in selects exactly one.
template <class Text>
constexpr void (*textToTextureOf)(IdTextures&, IDirect3DTexture9*, Text, bool, D3DCOLOR) = textToTexture;

}  // namespace

void callWith(stdStringValue& text) {
    tidyString(text, true, 0);
}

D3DMESH& loadDefault(D3DMESH& mesh) {
    return client::namedObject(mesh, "CD3DFile_Mesh");
}

// Under the names that their client addresses give them.
constexpr auto client_48f010 = frameRows::getVector<Frame, &Frame::position>;
// The field is a template argument, so each alias is a function of its own that takes only the
// frame and the value, although one template serves all the axes.
constexpr auto client_48f0a0 = frameRows::getVector<Frame, &Frame::right>;
constexpr auto client_48f0d0 = frameRows::getVector<Frame, &Frame::up>;
constexpr auto client_48f100 = frameRows::getVector<Frame, &Frame::look>;
constexpr auto client_48f040 = frameRows::setVector<Frame, &Frame::position>;
constexpr auto client_48f070 = frameRows::setVector<Frame, &Frame::up>;
constexpr auto client_47df70 = placeCar;
constexpr auto client_48f1c0 = frameRows::moveAlong<Frame, &Frame::right>;
constexpr auto client_48f130 = frameRows::moveAlong<Frame, &Frame::look>;

// The using directive makes the templates of frameRows visible next to functions of the same name
// in vantorel. That is why viewMatrixImpl is written with its namespace below. Row names such as
// get_vector repeat, so only the address tells such rows apart. yaw stands at
// client::rotateAboutUp, the same entry that the driving code calls to turn the car.
void addGameCar(Rows& rows) {
    using namespace frameRows;
    addRows(rows, {
                      row(0x4c4f40, findTarget, "find_target_4c4f40"),
                      row(0x470930, releaseStringAt, "release_string_at"),
                      row(0x471d30, forward, "forward"),
                      row(0x471c70, callWith, "call_with"),
                      row(0x48d980, loadDefault, "load_default"),
                      row(0x48f010, client_48f010, "get_vector"),
                      row(0x48f0a0, client_48f0a0, "get_vector"),
                      row(0x48f0d0, client_48f0d0, "get_vector"),
                      row(0x48f100, client_48f100, "get_vector"),
                      row(0x48f040, client_48f040, "set_vector"),
                      row(0x48f070, client_48f070, "set_vector"),
                      row(0x47df70, client_47df70, "set_position_28"),
                      row(0x48f1c0, client_48f1c0, "move_along"),
                      row(0x48f240, pitch, "rotate_about"),
                      row(client::rotateAboutUp, yaw, "rotate_about"),
                      row(0x48f2e0, roll, "rotate_about"),
                      row(0x4732f0, listEraseDestroy, "list_erase_destroy"),
                      row(0x48ef50, initFrame, "init_frame_48ef50"),
                      row(client::client_48f130, client_48f130, "move_along"),
                      row(0x483a00, textToTextureOf<std::string_view>, "text_to_texture"),
                      row(0x483b30, textToTextureOf<std::u16string_view>, "text_to_texture"),
                      row(0x47dde0, resetCamera, "reset_camera_47dde0"),
                      row(0x482a60, spillCoin, "add_effect_34"),
                      row(0x48f330, vantorel::viewMatrixImpl, "view_matrix"),
                      row(0x4820a0, carInput, "car_input_4820a0"),
                      row(0x47dfb0, carUpdate, "car_update_47dfb0"),
                      row(0x493f00, fly, "fly_493f00"),
                  });
}

// The functions that take a MoveFrame, and so depend on its mode, belong here; those for a plain
// Frame are listed in addGameCar.
void addGameCamera(Rows& rows) {
    addRows(rows, {
                      row(0x4a2300, rotateCamera, "rotate_camera"),
                      row(0x4a21a0, moveUpIfMode1, "move_up_if_mode_1"),
                      row(0x4a1db0, initMoveFrame, "init_camera_4a1db0"),
                      row(0x4a1e80, initMoveFrameMode, "init_camera_4a1e80"),
                      row(0x4a2230, pitchLimited, "pitch_limited"),
                      row(0x408890, updateCamera, "camera_408890"),
                  });
}

}  // namespace vantorel
