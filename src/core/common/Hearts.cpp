/*
 * Passes heart calls through one shared hook table, testing each hook first because calling an
 * empty std::function throws.
 */
#include "core/common/Hearts.h"

namespace tovarra {

Hearts::Hooks& Hearts::hooks() {
    static Hooks installed;
    return installed;
}

int Hearts::Count() {
    return hooks().count ? hooks().count() : 0;
}

void Hearts::Use() {
    if (hooks().use) {
        hooks().use();
    }
}

void Hearts::Add(int amount) {
    if (hooks().add) {
        hooks().add(amount);
    }
}

}  // namespace tovarra
