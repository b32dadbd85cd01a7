#include "level/Shield.h"

#include "core/common/GameTags.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "level/EffectAbstract.h"
#include "level/EffectManager.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(Shield);

void Shield::OnTriggerEnter2D(eng::Collider2D& other) {
    if (isLeaving_ || !gameObject().activeInHierarchy() ||
        !other.gameObject().CompareTag(tags::kHero)) {
        return;
    }
    if (EffectManager* effects = EffectManager::Instance()) {
        if (EffectAbstract* sparkle = effects->Get(kSparkleEffect)) {
            sparkle->Active(gameObject().position());
        }
    }
    // Hidden once this contact has reached the hero too: the hero's own handler raises the
    // shield, and an object switched off mid-contact tells nobody else.
    isLeaving_ = true;
    Invoke([this] { gameObject().SetActive(false); }, 0.0f);
}

}  // namespace tovarra
