#pragma once

#include "core/common/Singleton.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace tovarra {

class Home;

// Holds the home screen of the main scene.
class MenuController : public eng::Component, public Singleton<MenuController> {
    TOVARRA_COMPONENT(MenuController)
public:
    void Awake() override { ClaimInstance(*this); }
    void Start() override;
    void Reflect(eng::Archive& archive) override;
    void SetUp();

    eng::Handle<Home> home;

private:
    Home* HomeScreen() const;
};

}  // namespace tovarra
