#pragma once

#include <string>

#include "core/common/Singleton.h"
#include "engine/Archive.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "ui/panels/CardPanel.h"

namespace eng {
class Button;
class Image;
class Label;
}  // namespace eng

namespace tovarra {

// A toast over whatever is on screen (an achievement reached): it never takes the back key,
// goes away by itself after a moment, or at once when tapped.
class SmallNoticePanel : public CardPanel, public Singleton<SmallNoticePanel> {
    TOVARRA_COMPONENT(SmallNoticePanel)
public:
    // Real seconds the toast stays up untouched.
    static constexpr float kShownSeconds = 3.0f;
    static constexpr float kClipVolume = 1.0f;
    static constexpr float kCloseVolume = 0.5f;

    void Reflect(eng::Archive& archive) override;
    void Awake() override;
    void OnDestroy() override { ReleaseInstance(*this); }

    // `icon` is the sprite of what the toast is about; empty keeps the panel's own.
    void SetUp(const std::string& message, const std::string& icon = {});
    void Close() override;
    void OnBack() override {}

    eng::Handle<eng::Label> text;
    eng::Handle<eng::Image> iconImg;
    eng::Handle<eng::Button> tapBtn;
    std::string clip = "correct";

protected:
    bool usesBackStack() const override { return false; }

private:
    eng::RoutineHandle hide_;
};

}  // namespace tovarra
