#pragma once

#include <vector>

#include "core/common/Singleton.h"
#include "engine/Archive.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace tovarra {

class Panel;

// Starts every panel of the main scene once: the listed ones first, then each direct child's.
class PanelManager : public eng::Component, public Singleton<PanelManager> {
    TOVARRA_COMPONENT(PanelManager)
public:
    void Reflect(eng::Archive& archive) override;
    void Awake() override { ClaimInstance(*this); }
    void OnDestroy() override { ReleaseInstance(*this); }
    void Start() override { Init(); }

    // One panel that fails to start is logged by name and the others still start.
    void Init();
    // Null for an index past the list.
    Panel* GetPanel(std::size_t index) const;

    std::vector<eng::Handle<Panel>> panels;

private:
    bool isInitialised_ = false;
};

}  // namespace tovarra
