#pragma once

#include <functional>
#include <memory>

namespace tovarra {

// The answer of the continue panel, shared by every hero that died without hearts while it was
// open: the first one opens the panel, later ones wait for the same answer, so the player is
// asked once and a continue revives them all. An earned continue adds its hearts once.
class ContinueDecision {
public:
    static constexpr int kContinueHearts = 3;

    // The open decision, or a new one that opens the panel. Without a panel the answer is no.
    static std::shared_ptr<ContinueDecision> Join();

    // Shows the offer and later calls the answer once; false when no offer screen is live. The
    // screen fills this in when it wakes and looks itself up on every call.
    using Answer = std::function<void(bool granted)>;
    using Offer = std::function<bool(Answer)>;
    static Offer& offer();

    bool isDecided() const { return isDecided_; }
    bool isGranted() const { return isGranted_; }

private:
    void Decide(bool granted);

    bool isDecided_ = false;
    bool isGranted_ = false;
};

}  // namespace tovarra
