#include "engine/PageStorage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace eng {

void PageStorage::SaveSoon() {
#ifdef __EMSCRIPTEN__
    // The page's shell script defines the saver; a page without one has nowhere to save to.
    EM_ASM({
        if (Module["tovarraSaveProfile"]) {
            Module["tovarraSaveProfile"]();
        }
    });
#endif
}

}  // namespace eng
