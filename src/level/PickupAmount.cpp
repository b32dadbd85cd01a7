/*
 * Tests a pickup's amount against the range from kLeast to the caller's limit, both ends included,
 * and logs the object's path and the number when it refuses.
 */
#include "level/PickupAmount.h"

#include "engine/GameObject.h"
#include "engine/Log.h"

namespace tovarra {

bool PickupAmount::Check(const eng::GameObject& object, std::string_view component, int amount,
                         int most) {
    if (IsAllowed(amount, most)) {
        return true;
    }
    eng::Log::Error(
        "{}: object '{}' field 'amount' is {}; a pickup gives {} to {}, so it gives "
        "nothing",
        component, object.Path(), amount, kLeast, most);
    return false;
}

}  // namespace tovarra
