#include "ui/ContinuePanel.h"

#include <utility>

#include "engine/ComponentRegistry.h"
#include "engine/Log.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(ContinuePanel);

void ContinuePanel::SetUp(Callback callback) {
    ++setUpCount;
    callback_ = std::move(callback);
    Open();
}

void ContinuePanel::Answer(bool earned) {
    if (!isOpen()) {
        return;
    }
    eng::Log::Info("ContinuePanel.Answer {}", earned);
    Close();
    // Taken first: the callback may open the panel again.
    Callback callback = std::exchange(callback_, {});
    if (callback) {
        callback(earned);
    }
}

}  // namespace tovarra
