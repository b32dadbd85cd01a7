#pragma once

#include <functional>
#include <optional>

#include "core/common/Singleton.h"
#include "ui/panels/Panel.h"

namespace tovarra {

// The consent form of the desktop's consent stand-in: the player agrees or refuses to
// personalised ads. Closing it by the back key gives no answer, so the player is asked again
// after a later level result.
class ConsentPanel : public Panel, public Singleton<ConsentPanel> {
    TOVARRA_COMPONENT(ConsentPanel)
public:
    using Answer = std::function<void(std::optional<bool> given)>;

    static constexpr const char* kAgreeIcon = "sprites/ui/icon_consent.svg";
    static constexpr const char* kRefuseIcon = "sprites/ui/icon_close.svg";

    void Awake() override { ClaimInstance(*this); }
    void OnDestroy() override;

    // `onAnswer` hears the answer once: true, false, or none when the form was closed.
    void SetUp(Answer onAnswer);
    void Agree();
    void Refuse();
    void Close() override;

private:
    void Finish(std::optional<bool> given);

    Answer answer_;
};

}  // namespace tovarra
