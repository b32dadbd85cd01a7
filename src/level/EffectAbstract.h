#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace eng {
class SpriteRenderer;
}

namespace tovarra {

// Base of every pooled short effect. EffectManager hands out instances that are not in use; the
// caller then calls one Active overload, which shows the effect where it is wanted. An effect
// stays in use until its own end (a label that has faded, particles that died, a timer).
class EffectAbstract : public eng::Component {
public:
    bool isUsing = false;

    virtual void Active() {}
    virtual void Active(eng::GameObject& parent) {}
    virtual void Active(eng::SpriteRenderer& sr) {}
    virtual void Active(eng::Vec2 pos, eng::Color color);
    virtual void Active(eng::Vec2 pos) = 0;
    virtual void Active(eng::Vec2 pos, eng::Vec2 direction);
    virtual void Active(eng::Vec2 pos, int amount) {}
    virtual void Active(eng::Vec2 pos, const std::string& amount) {}
    virtual bool IsUsing() const = 0;
    // Hides the effect and frees it for the next request.
    virtual void Deactive();

    // A hidden effect shows nothing and runs no routine, so whatever hid it, it is free again;
    // otherwise an effect hidden half-way would stay taken for good and the pool would only grow.
    void OnDisable() override { isUsing = false; }

protected:
    void ShowAt(eng::Vec2 pos);
    // Logs the overloads an effect does not offer; nothing in the game should call them.
    void ReportUnsupported(const char* overload) const;
};

}  // namespace tovarra
