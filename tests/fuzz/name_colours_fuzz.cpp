/*
 * Passes the same input to the shop's message handler twice, once under each name colour id.
 */
#include "client/game/shop/qiv_shop.h"
#include "support/client.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vantorel;
    test::prepareClientOnce();
    for (uint16_t id : {qivShop::NameColourAnswer, qivShop::NameColourList})
        qivShop::message(id, {data, size});
    return 0;
}
