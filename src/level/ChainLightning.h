#pragma once

#include <vector>

#include "engine/Archive.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Random.h"

namespace tovarra {

class LightningBolt;

// Decoration: a chain of bolts from the object's centre through random points around it,
// rebuilt many times a second, like a ball of static.
class ChainLightning : public eng::Component {
    TOVARRA_COMPONENT(ChainLightning)
public:
    // Each target lies within this many units of the centre on each axis.
    static constexpr float kReachUnits = 2.0f;
    // Seconds between rebuilds of the chain.
    static constexpr float kRefreshSeconds = 0.01f;
    // Most links and strands a chain builds, whatever its data asks.
    static constexpr int kMaxLinks = 32;
    static constexpr int kMaxStrands = 4;

    void Reflect(eng::Archive& archive) override;
    void Awake() override;
    void Update() override;
    bool ReceivesContacts() const override { return false; }

    const std::vector<eng::Handle<LightningBolt>>& LightningBolts() const { return bolts_; }
    const std::vector<eng::Vec2>& Targets() const { return targets_; }

    // A hidden object with a LightningBolt, copied for every strand of every link.
    eng::Handle<eng::GameObject> boltTemplate;
    // An optional glow copied to every target.
    eng::Handle<eng::GameObject> lightTemplate;
    int chainLength = 3;
    // Strands drawn over each link.
    int lightnings = 1;
    float nextRefresh = 0.0f;
    float segmentLength = 0.2f;

private:
    void Build();

    std::vector<eng::Handle<LightningBolt>> bolts_;
    std::vector<eng::Handle<eng::GameObject>> lights_;
    std::vector<eng::Vec2> targets_;
    eng::Random random_;
};

}  // namespace tovarra
