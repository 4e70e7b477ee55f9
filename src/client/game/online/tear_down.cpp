/*
 * Works through a table of tear-down steps on a raw object, front to back, so the table's order is
 * the order of destruction.
 */
#include "client/game/online/tear_down.h"

#include "client/runtime/compiler_support.h"

namespace vantorel {
namespace {

/// Any client object: its virtual table comes first.
struct ClientObject {
    VirtualTable table;
};
constexpr VirtualMethod<0, void*(ClientObject&, uint32_t flags)> deletingDestructor{};

}  // namespace

void destroySteps(void* object, std::span<const TearDownStep> steps) {
    for (const TearDownStep& step : steps) {
        uint8_t* const member = static_cast<uint8_t*>(object) + step.member;
        switch (step.kind) {
        case TearDownStep::eachElement: client::destroyEach(member, step.b, step.c, step.a.value); break;
        case TearDownStep::unlessNull:
            // The test is on the whole object: for a null one, member would be a bare offset and
            // the function must not see it.
            if (object)
                step.a(member);
            break;
        case TearDownStep::call: step.a(member); break;
        case TearDownStep::deleteObject: {
            auto& owned = *reinterpret_cast<Ptr32<ClientObject>*>(member);
            if (owned) {
                deletingDestructor(*owned, alsoFree);
                // Once cleared, a repeated step finds null and does nothing.
                owned = nullptr;
            }
            break;
        }
        }
    }
}

}  // namespace vantorel
