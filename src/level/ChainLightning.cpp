/*
 * Keeps a fixed set of lightning bolts and optional lights, and lays them again and again along a
 * random path. Awake copies the templates once; Build then picks new targets and moves the
 * existing copies, so rebuilding creates no objects. Update calls Build whenever the refresh time
 * has come.
 */
#include "level/ChainLightning.h"

#include <algorithm>
#include <limits>

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/SceneIO.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "level/LightningBolt.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(ChainLightning);

void ChainLightning::Reflect(eng::Archive& archive) {
    archive.Field("boltTemplate", boltTemplate);
    archive.Field("lightTemplate", lightTemplate);
    archive.Field("chainLength", chainLength);
    archive.Field("lightnings", lightnings);
    archive.Field("nextRefresh", nextRefresh);
    archive.Field("segmentLength", segmentLength);
}

void ChainLightning::Awake() {
    // The shared generator is drawn from once, for a seed; later targets come from this chain's
    // own generator.
    random_.Seed(
        static_cast<uint64_t>(world().looksRandom().Range(0, std::numeric_limits<int>::max())));
    const eng::GameObject* bolt = boltTemplate.Get();
    if (bolt == nullptr) {
        return;
    }
    const int links = std::clamp(chainLength, 0, kMaxLinks);
    const int strands = std::clamp(lightnings, 1, kMaxStrands);
    // Three links of two strands make six copies. They are stored link by link, the order in which
    // Build looks them up.
    for (int i = 0; i < links * strands; ++i) {
        eng::GameObject* copy = eng::SceneIO::Instantiate(*bolt, &gameObject());
        copy->SetActive(true);
        if (LightningBolt* strand = copy->GetComponent<LightningBolt>()) {
            strand->segmentLength = segmentLength;
            bolts_.emplace_back(strand);
        }
    }
    if (const eng::GameObject* light = lightTemplate.Get()) {
        for (int i = 0; i < links; ++i) {
            lights_.emplace_back(eng::SceneIO::Instantiate(*light, &gameObject()));
        }
    }
    Build();
}

void ChainLightning::Build() {
    const int links = std::clamp(chainLength, 0, kMaxLinks);
    targets_.clear();
    for (int i = 0; i < links; ++i) {
        targets_.push_back(
            {random_.Range(-kReachUnits, kReachUnits), random_.Range(-kReachUnits, kReachUnits)});
    }
    // With no links the division below would be by zero.
    if (links == 0 || bolts_.empty()) {
        return;
    }
    // Strands are worked out from the bolts really made: six bolts over three links give two, and
    // link 1 then uses bolts 2 and 3.
    const std::size_t strands = bolts_.size() / static_cast<std::size_t>(links);
    for (std::size_t link = 0; link < targets_.size(); ++link) {
        // Each link begins where the one before it ended; the first begins at the object's own
        // origin.
        const eng::Vec2 from = link == 0 ? eng::Vec2{} : targets_[link - 1];
        for (std::size_t strand = 0; strand < strands; ++strand) {
            if (LightningBolt* bolt = bolts_[link * strands + strand].Get()) {
                // Bolts are given transformed points, while the lights, being children of this
                // object, take the local target as it is.
                bolt->startPosition = gameObject().TransformPoint(from);
                bolt->endPosition = gameObject().TransformPoint(targets_[link]);
                bolt->Trigger();
            }
        }
        if (link < lights_.size()) {
            if (eng::GameObject* light = lights_[link].Get()) {
                light->SetLocalPosition(targets_[link]);
                light->SetActive(true);
            }
        }
    }
}

void ChainLightning::Update() {
    const auto now = static_cast<float>(time().time);
    if (now < nextRefresh) {
        return;
    }
    Build();
    // Counted from now, so a slow frame causes one rebuild and not several to catch up.
    nextRefresh = now + kRefreshSeconds;
}

}  // namespace tovarra
