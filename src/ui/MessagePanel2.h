#pragma once

#include <string>

#include "core/common/Singleton.h"
#include "engine/Archive.h"
#include "engine/Handle.h"
#include "ui/panels/CardPanel.h"

namespace eng {
class Button;
class Label;
}  // namespace eng

namespace tovarra {

// The loader scene's connection dialog: a title, a message and a retry button whose caption
// the remote configuration may change. The loader has no back-key stack, so it takes none.
class MessagePanel2 : public CardPanel, public Singleton<MessagePanel2> {
    TOVARRA_COMPONENT(MessagePanel2)
public:
    static constexpr const char* kRetryFallback = "TRY AGAIN";
    static constexpr const char* kRetryEvent = "NoConnection_TryAgain";

    void Reflect(eng::Archive& archive) override;
    void Awake() override;
    void OnDestroy() override { ReleaseInstance(*this); }
    // Makes the panel usable without the main scene's panel manager.
    void Init();
    bool isInit = false;

    // `overrideBack` is kept for the callers' sake: the dialog never takes the back key.
    void SetUp(const std::string& message, const std::string& title, bool overrideBack = false);
    void Close() override;

    eng::Handle<eng::Label> messageText;
    eng::Handle<eng::Label> titleText;
    eng::Handle<eng::Label> retryText;
    eng::Handle<eng::Button> retryBtn;

protected:
    bool usesBackStack() const override { return false; }
};

}  // namespace tovarra
