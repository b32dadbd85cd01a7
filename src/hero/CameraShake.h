#pragma once

#include <vector>

#include "core/common/Singleton.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace eng {
class Camera;
}

namespace tovarra {

// The camera rig of the game scene. The rig's own object follows the selected hero and pans;
// its child cameras carry the view size and the shake, so a shake never fights the follow.
// The view is sized so that `sceneWidth` world units fit across the game area, and it keeps
// inside the level's bounds once the level has reported them.
class CameraShake : public eng::Component, public Singleton<CameraShake> {
    TOVARRA_COMPONENT(CameraShake)
public:
    // When the view is sized: the near-square exception reaches a little further at a level's
    // set-up than when the scene starts.
    enum class SizingMoment { SceneStart, LevelSetUp };

    static constexpr float kDefaultSceneWidth = 5.0f;  // world units across the game area
    static constexpr float kDefaultViewSize = 5.0f;    // half the view's height, world units
    // Near-square game areas (aspect within these limits) get a fixed half-height instead, as
    // the width rule would crop them too tightly.
    static constexpr float kNearSquareViewSize = 6.31f;
    static constexpr float kNearSquareMinAspectAtStart = 0.73f;
    static constexpr float kNearSquareMinAspectAtSetUp = 0.65f;
    static constexpr float kNearSquareMaxAspect = 0.77f;
    // No sizing or zoom goes below this half-height (world units), so a broken request or a
    // degenerate level never collapses the view.
    static constexpr float kMinViewSize = 1.0f;
    // The view may always reach down this far, whatever the level reports (world units).
    static constexpr float kLowestBottom = -5.0f;

    // Zooming: share of the way to the target size per physics step, and how close counts as
    // there (world units).
    static constexpr float kZoomShare = 0.05f;
    static constexpr float kZoomDoneTolerance = 0.05f;
    // The view counts as covering the level's width or height within this (world units).
    static constexpr float kLevelFitTolerance = 0.02f;
    // Jump towards a point at level start: share of the way while zooming, and otherwise.
    static constexpr float kJumpShareZooming = 1.0f;
    static constexpr float kJumpShare = 0.2f;
    // Panning with the zoom knob: canvas units per world unit of offset, share per frame.
    static constexpr float kCanvasUnitsPerWorldUnit = 50.0f;
    static constexpr float kPanShare = 0.1f;
    // After a shake the cameras close this share of the gap to their rest position per frame;
    // below the snap distance (world units) they are there.
    static constexpr float kSettleShare = 0.5f;
    static constexpr float kSettleSnapDistance = 1e-4f;

    // The half-height that fits `sceneWidth` across a game area of the given size.
    static float NormalSize(float sceneWidth, float areaWidth, float areaHeight,
                            SizingMoment moment);
    // Below `lower` gives `lower`, else above `upper` gives `upper`: when the limits cross (a
    // level narrower than the view) the lower limit wins only for values below it.
    static float ClampLowerFirst(float value, float lower, float upper);

    void Reflect(eng::Archive& archive) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override { ReleaseInstance(*this); }

    // Back to the normal view at the origin, with no bounds: a level set-up calls it before the
    // new level reports its own extent.
    void Restore();
    // The level's extent in world units.
    void RegisterBound(float leftEdge, float rightEdge, float topEdge, float bottomEdge);
    bool hasBounds() const { return hasBounds_; }
    // Jumps towards a point at level start, kept inside the bounds.
    void MoveToValidPoint(eng::Vec2 point);
    // Every physics step while following: `speed` is the share of the way this step.
    void Follow(eng::Vec2 target, float speed);
    // Every frame while the zoom knob is held, with the knob's offset in canvas units.
    void Move(eng::Vec2 canvasOffset);
    // Animates the view towards `size`; `around` does not move the rig.
    void ZoomIn(eng::Vec2 around, float size);
    void ZoomOut();
    void Shake(float power, float duration);
    bool isShaking() const { return shakeTimer > 0.0f; }
    void SetActiveSecondCamera(bool shown);
    eng::GameObject& GetTransform() const { return gameObject(); }
    // The main camera's half-height; the default size before any camera is known.
    float CurrentSize() const;

    // Fields, in the order content files list them.
    // The camera objects, children of the rig; entry 0 is the main camera. Empty: the cameras
    // found under the rig.
    std::vector<eng::Handle<eng::GameObject>> cams;
    std::vector<eng::Handle<eng::Camera>> cameras;
    float shakeTimer = -1.0f;  // seconds; not shaking below zero
    float shakePower = 0.0f;   // world units
    eng::Vec2 defaultPos{};    // rest position of every camera, local to the rig
    float sceneWidth = kDefaultSceneWidth;
    float ratio = 1.0f;  // game area width / height
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
    float defaultSize = kDefaultViewSize;
    bool isZoomIn = false;

private:
    void CollectCameras();
    void SizeView(SizingMoment moment, bool everyCamera);
    void SetSize(float size);
    // The largest half-height whose view is no wider than the level.
    float LevelWidthLimit() const;
    // `point` kept where the whole view stays inside the bounds, using the half-width limit.
    eng::Vec2 ValidPoint(eng::Vec2 point) const;
    void StopZoom();
    void ShakeScreen();
    // A zoom step that stops growing once the view covers the level; true when it did.
    bool CapToLevel();
    void FinalLevelCap();
    eng::Routine DoZoomIn(float target);
    eng::Routine DoZoomOut();

    bool hasBounds_ = false;
    eng::RoutineHandle zoomC_;
};

}  // namespace tovarra
