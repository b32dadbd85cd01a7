#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"

namespace tovarra {

// The base of every level template. The template's first child is the level content; it stays
// inactive as the pattern, and every attempt plays on a fresh live copy of it, so an attempt never
// sees what an earlier one changed.
class LevelMap : public eng::Component {
    TOVARRA_COMPONENT(LevelMap)
public:
    void Reflect(eng::Archive& archive) override;

    virtual void OnDrag() {}
    virtual void ShowHint() {}
    // Makes a live copy of the content pattern under the map. The argument is not used; the
    // pattern is always `tempMap`.
    virtual void Attach(eng::GameObject* source);
    virtual void Init();
    virtual void Check() {}
    // End the run as won or lost; a second call is ignored.
    virtual void Finish();
    virtual void Lose();
    virtual void SetUp(int newLevel);
    virtual void Show();
    virtual void Deactive();

    void Active();
    // Keeps spare, inactive copies of the live content and its dynamic part.
    void MakeClone();

    int level = -1;
    eng::Handle<eng::GameObject> content;
    eng::Handle<eng::GameObject> tempMap;
    eng::Handle<eng::GameObject> dynamicObj;
    eng::Handle<eng::GameObject> dynamicContent;
    eng::Handle<eng::GameObject> cloneMap;
    eng::Handle<eng::GameObject> cloneDynamicObj;
    bool isAttached = false;
    int t = 0;
    bool isInit = false;
    bool isFinished = false;

protected:
    // Takes the first child as the content pattern and deactivates it; true when taken now.
    bool TakeContentPattern();
    // Deactivates first so a doomed copy gets no more calls in its last frame.
    void DestroyObject(eng::Handle<eng::GameObject>& object);
    eng::GameObject* CopyInactive(const eng::Handle<eng::GameObject>& original);
};

}  // namespace tovarra
