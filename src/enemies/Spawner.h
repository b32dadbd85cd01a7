#pragma once

#include <vector>

#include "core/common/Singleton.h"
#include "enemies/SpawnType.h"
#include "engine/Archive.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"

namespace tovarra {

// A scene-wide pool of template copies, one pool per SpawnType, filled a little at a time at
// start so that levels take their coins without creating anything during play. A copy is free
// while it is hidden.
class Spawner : public eng::Component, public Singleton<Spawner> {
    TOVARRA_COMPONENT(Spawner)
public:
    // The fill waits this long after start, then makes one copy per this many frames.
    static constexpr float kFillDelaySeconds = 0.1f;
    static constexpr int kFramesPerCopy = 6;
    static constexpr int kRandomType = -1;

    void Reflect(eng::Archive& archive) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override { ReleaseInstance(*this); }

    // A hidden copy of `type` (kRandomType: any pool), made when every copy is shown; the
    // caller shows it. nullptr for a type without a template.
    eng::GameObject* Get(int type);
    eng::GameObject* Get(SpawnType type) { return Get(static_cast<int>(type)); }
    // The copy at `index` of the pool, shown or not; made when the pool is shorter.
    eng::GameObject* GetAt(int index, int type);
    // Hides every copy of every pool.
    virtual void ClearAll();
    // Starts filling the pools.
    virtual void Init();

    // Copies of `type` made so far.
    std::size_t PoolSize(int type) const;
    bool isFilling() const { return IsRunning(fill_); }

    std::vector<eng::AssetPath> prefabs;
    // How many copies each type gets at start; a type without an entry gets none.
    std::vector<int> defaultCounts{10};

private:
    bool IsKnownType(int type) const;
    eng::GameObject* Make(int type);
    eng::Routine DoFill();

    std::vector<std::vector<eng::Handle<eng::GameObject>>> stack_;
    eng::RoutineHandle fill_;
};

}  // namespace tovarra
