/*
 * Shares one pending continue answer among heroes: Join returns the open decision or asks the
 * installed offer, whose callback settles it through Decide.
 */
#include "hero/ContinueDecision.h"

#include "core/common/Hearts.h"
#include "engine/Log.h"

namespace tovarra {

namespace {

// Heroes of one world only, on the main thread; expires once no hero waits any more.
std::weak_ptr<ContinueDecision>& OpenDecision() {
    static std::weak_ptr<ContinueDecision> open;
    return open;
}

}  // namespace

ContinueDecision::Offer& ContinueDecision::offer() {
    static Offer installed;
    return installed;
}

std::shared_ptr<ContinueDecision> ContinueDecision::Join() {
    // A decided answer is not reused, so a later death asks again even while other heroes still
    // hold the old decision.
    if (std::shared_ptr<ContinueDecision> open = OpenDecision().lock();
        open != nullptr && !open->isDecided_) {
        return open;
    }
    auto decision = std::make_shared<ContinueDecision>();
    OpenDecision() = decision;
    // The callback holds a weak reference, so a waiting panel does not keep the decision alive,
    // and an answer nobody waits for adds no hearts.
    std::weak_ptr<ContinueDecision> weak = decision;
    const bool shown = offer() && offer()([weak](bool granted) {
                           if (std::shared_ptr<ContinueDecision> waiting = weak.lock()) {
                               waiting->Decide(granted);
                           }
                       });
    if (!shown) {
        eng::Log::Error("ContinueDecision: no continue panel in the scene; the heroes stay dead");
        decision->Decide(false);
    }
    return decision;
}

void ContinueDecision::Decide(bool granted) {
    // The first answer stands; a repeated call cannot add the hearts twice.
    if (isDecided_) {
        return;
    }
    isDecided_ = true;
    isGranted_ = granted;
    if (granted) {
        Hearts::Add(kContinueHearts);
    }
}

}  // namespace tovarra
