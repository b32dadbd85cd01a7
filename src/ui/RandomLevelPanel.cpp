#include "ui/RandomLevelPanel.h"

#include "engine/ComponentRegistry.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(RandomLevelPanel);

void RandomLevelPanel::SetUp() {
    Open();
}

}  // namespace tovarra
