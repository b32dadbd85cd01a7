/*
 * Plays a level on disposable copies of a pattern object kept under the map. Attach takes the
 * pattern if none is held, instantiates it and publishes the copy through content, which MakeClone
 * later duplicates as an inactive spare. TapLevelMap builds on these steps and clears the old
 * copies before each attempt.
 */
#include "core/LevelMap.h"

#include "engine/Archive.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/SceneIO.h"
#include "engine/World.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(LevelMap);

void LevelMap::Reflect(eng::Archive& archive) {
    archive.Field("tempMap", tempMap);
    archive.Field("dynamicObj", dynamicObj);
}

// A pattern already held, whether read from the archive or taken earlier, is kept, so repeated
// calls are harmless. False therefore means either already held or no child to take; callers test
// tempMap to tell them apart.
bool LevelMap::TakeContentPattern() {
    if (tempMap) {
        return false;
    }
    if (gameObject().childCount() == 0) {
        eng::Log::Error("LevelMap {}: the template has no content object", gameObject().Path());
        return false;
    }
    tempMap = gameObject().child(0);
    tempMap->SetActive(false);
    return true;
}

void LevelMap::Attach(eng::GameObject* source) {
    (void)source;
    TakeContentPattern();
    if (!tempMap) {
        return;
    }
    // The previous copy is not destroyed here, only dropped from content further down, so it has
    // to be cleaned up before attaching again.
    eng::GameObject* copy = eng::SceneIO::Instantiate(*tempMap, &gameObject());
    if (copy == nullptr) {
        eng::Log::Error("LevelMap {}: the content could not be copied", gameObject().Path());
        return;
    }
    // Copies are numbered from t, giving map0, then map1; a failed copy uses up no number.
    copy->name = "map" + std::to_string(t);
    ++t;
    copy->SetActive(true);
    content = copy;
    isAttached = true;
}

void LevelMap::Init() {
    isInit = true;
}

void LevelMap::Finish() {
    isFinished = true;
}

void LevelMap::Lose() {
    isFinished = true;
}

void LevelMap::SetUp(int newLevel) {
    eng::Log::Info("SETUP {}", gameObject().name);
    level = newLevel;
    Active();
}

void LevelMap::Show() {
    Active();
}

void LevelMap::Deactive() {
    eng::Log::Info("DEACTIVE LEVELMAP: {}", gameObject().name);
    gameObject().SetActive(false);
}

void LevelMap::Active() {
    gameObject().SetActive(true);
}

// Old spares go first, so repeated calls do not pile up copies. An empty original leaves its spare
// empty.
void LevelMap::MakeClone() {
    DestroyObject(cloneMap);
    DestroyObject(cloneDynamicObj);
    cloneMap = CopyInactive(content);
    cloneDynamicObj = CopyInactive(dynamicContent);
}

eng::GameObject* LevelMap::CopyInactive(const eng::Handle<eng::GameObject>& original) {
    if (!original) {
        return nullptr;
    }
    eng::GameObject* copy = eng::SceneIO::Instantiate(*original, &gameObject());
    if (copy != nullptr) {
        copy->SetActive(false);
    }
    return copy;
}

void LevelMap::DestroyObject(eng::Handle<eng::GameObject>& object) {
    if (eng::GameObject* doomed = object.Get()) {
        doomed->SetActive(false);
        world().Destroy(*doomed);
    }
    // Runs even when the object is already gone, so an empty or stale handle may be passed.
    object.Reset();
}

}  // namespace tovarra
