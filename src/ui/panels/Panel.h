#pragma once

#include <string>

#include "engine/Archive.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "ui/panels/IBack.h"

namespace eng {
class Animator;
}

namespace tovarra {

class ChoiceCard;

// A pop-up screen: open or closed, on the back-key stack while open, and optionally shown as a
// small card with a few choices until its full screen is built.
class Panel : public eng::Component, public IBack {
public:
    void Reflect(eng::Archive& archive) override;

    bool isOpen() const { return isOpen_; }
    int openCount() const { return openCount_; }
    // Once, when the panel's manager (or its owner) starts: finds the animator and lets the
    // closing animation's end event "Deactive" reach the panel, then `PostInit`.
    void Init();
    virtual void PostInit() {}
    virtual void Open();
    // Leaves the back stack; with an animator, plays its closing animation ("Close" trigger),
    // whose end event calls `Deactive`.
    virtual void Close();
    // The end of the closing animation: the panel's object goes inactive.
    virtual void Deactive();
    // The back key's default is to close.
    void OnBack() override { Close(); }

    // The card this panel shows itself on; empty for panels with nothing to show yet.
    eng::Handle<ChoiceCard> choiceCard;
    // When set, the next opening leaves the back key blocked until the panel calls
    // BackButtonController::SetBack itself. Cleared at every opening.
    bool overrideBack = false;
    // Found at `Init` on the panel's own object; empty for a panel without animations.
    eng::Handle<eng::Animator> ani;

    static constexpr const char* kOpenState = "Open";
    static constexpr const char* kCloseTrigger = "Close";
    static constexpr const char* kDeactiveEvent = "Deactive";

protected:
    // Panels that must never take the back key (the continue offer) leave the stack alone.
    virtual bool usesBackStack() const { return true; }
    // Name used in log lines, e.g. "RatePanel".
    std::string LogName() const { return std::string(TypeName()); }
    ChoiceCard* Card() const;

private:
    bool isOpen_ = false;
    int openCount_ = 0;
};

}  // namespace tovarra
