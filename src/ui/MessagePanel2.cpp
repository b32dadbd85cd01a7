#include "ui/MessagePanel2.h"

#include "engine/ComponentRegistry.h"
#include "engine/Log.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(MessagePanel2);

void MessagePanel2::Init() {
    isInit = true;
    eng::Log::Info("MessagePanel2.Init");
}

}  // namespace tovarra
