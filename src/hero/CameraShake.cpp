/*
 * Controls the level view through a rig object that pans and follows, and through cameras that
 * zoom by orthographic size and shake by offset. RegisterBound stores the level edges used by the
 * position clamps and zoom caps; Restore clears them, so bounds must be registered after it. The
 * first camera is the reference: CurrentSize reads it, while SetSize writes to all. Zooms run as
 * one routine at a time on the fixed step, and shaking runs in Update.
 */
#include "hero/CameraShake.h"

#include <algorithm>
#include <cmath>

#include "engine/Archive.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(CameraShake);

namespace {

float AreaAspect() {
    float height = eng::Screen::height();
    return height > 0.0f ? eng::Screen::width() / height : 1.0f;
}

// A uniform point inside the unit sphere; the shake uses its x and y, so small sideways kicks
// are likelier than on a flat disc.
eng::Vec2 InsideUnitSphereXY(eng::Random& random) {
    // Draws points in the enclosing cube until one falls inside the sphere. About 52% are
    // accepted, so roughly two rounds are needed on average.
    while (true) {
        float x = random.Range(-1.0f, 1.0f);
        float y = random.Range(-1.0f, 1.0f);
        float z = random.Range(-1.0f, 1.0f);
        if (x * x + y * y + z * z <= 1.0f) {
            return {x, y};
        }
    }
}

}  // namespace

float CameraShake::NormalSize(float sceneWidth, float areaWidth, float areaHeight,
                              SizingMoment moment) {
    // The negated comparisons also catch NaN, which a plain "<= 0" test would let through.
    if (!(areaWidth > 0.0f) || !(areaHeight > 0.0f)) {
        return kDefaultViewSize;
    }
    const float aspect = areaWidth / areaHeight;
    const float nearSquareMin = moment == SizingMoment::SceneStart ? kNearSquareMinAspectAtStart
                                                                   : kNearSquareMinAspectAtSetUp;
    if (aspect >= nearSquareMin && aspect <= kNearSquareMaxAspect) {
        return kNearSquareViewSize;
    }
    // The size is half the view height, so this makes the view sceneWidth wide. For a width of 20
    // on a 1600 by 900 area it gives 5.625, and 5.625 * 2 * 16/9 is 20 again.
    const float size = sceneWidth / areaWidth * 0.5f * areaHeight;
    if (!std::isfinite(size)) {
        return kDefaultViewSize;
    }
    return std::max(size, kMinViewSize);
}

// The limits may cross when the view is larger than the level, a case std::clamp leaves undefined.
// The result is then still one of the limits: with lower 6 and upper 4, a value of 5 gives 6 and 7
// gives 4.
float CameraShake::ClampLowerFirst(float value, float lower, float upper) {
    if (value < lower) {
        return lower;
    }
    if (value > upper) {
        return upper;
    }
    return value;
}

void CameraShake::Reflect(eng::Archive& archive) {
    archive.Field("cams", cams);
    archive.Field("sceneWidth", sceneWidth);
}

void CameraShake::Awake() {
    ClaimInstance(*this);
    ratio = AreaAspect();
}

void CameraShake::Start() {
    ClaimInstance(*this);
    // Restore may have collected the cameras before Start runs.
    if (cameras.empty()) {
        CollectCameras();
    }
    SizeView(SizingMoment::SceneStart, false);
}

void CameraShake::CollectCameras() {
    if (cams.empty()) {
        for (eng::Camera* camera : GetComponentsInChildren<eng::Camera>(true)) {
            cams.emplace_back(&camera->gameObject());
        }
    }
    cameras.clear();
    for (const eng::Handle<eng::GameObject>& cam : cams) {
        eng::Camera* camera = cam ? cam->GetComponent<eng::Camera>() : nullptr;
        if (camera == nullptr) {
            eng::Log::Warn("CameraShake on '{}': a camera entry has no Camera",
                           gameObject().Path());
        }
        // An entry without a Camera still takes up a slot, so cameras and cams keep matching
        // indices. Users of cameras must therefore check each handle.
        cameras.emplace_back(camera);
    }
    if (!cams.empty() && cams.front()) {
        // The first camera's local position serves as the rest position for the whole list.
        defaultPos = cams.front()->localPosition();
    }
}

void CameraShake::SizeView(SizingMoment moment, bool everyCamera) {
    ratio = AreaAspect();
    defaultSize = NormalSize(sceneWidth, eng::Screen::width(), eng::Screen::height(), moment);
    if (everyCamera) {
        SetSize(defaultSize);
    } else if (!cameras.empty() && cameras.front()) {
        cameras.front()->orthographicSize = defaultSize;
    }
}

void CameraShake::SetSize(float size) {
    // A size that is not finite falls back to defaultSize, so it cannot reach the cameras.
    const float safeSize = std::isfinite(size) ? std::max(size, kMinViewSize) : defaultSize;
    for (const eng::Handle<eng::Camera>& camera : cameras) {
        if (camera) {
            camera->orthographicSize = safeSize;
        }
    }
}

float CameraShake::CurrentSize() const {
    if (!cameras.empty() && cameras.front()) {
        return cameras.front()->orthographicSize;
    }
    return defaultSize;
}

void CameraShake::Restore() {
    if (cameras.empty()) {
        CollectCameras();
    }
    // The zoom is stopped before the view is resized; a routine left running would go on changing
    // the size afterwards.
    StopZoom();
    hasBounds_ = false;
    left = right = top = bottom = 0.0f;
    // A negative timer means no shake is active; zero would still produce one more kick.
    shakeTimer = -1.0f;
    for (const eng::Handle<eng::GameObject>& cam : cams) {
        // A camera on the rig's own object is skipped here and in the shake, because moving it
        // would move the rig itself.
        if (cam && cam.Get() != &gameObject()) {
            cam->SetLocalPosition(defaultPos);
        }
    }
    gameObject().SetPosition({});
    SizeView(SizingMoment::LevelSetUp, true);
}

void CameraShake::RegisterBound(float leftEdge, float rightEdge, float topEdge, float bottomEdge) {
    const bool finite = std::isfinite(leftEdge) && std::isfinite(rightEdge) &&
                        std::isfinite(topEdge) && std::isfinite(bottomEdge);
    if (!finite || rightEdge < leftEdge || topEdge < bottomEdge) {
        eng::Log::Warn("CameraShake: ignoring unusable level bounds l={} r={} t={} b={}", leftEdge,
                       rightEdge, topEdge, bottomEdge);
        return;
    }
    left = leftEdge;
    right = rightEdge;
    top = topEdge;
    // The bottom edge may be lowered to kLowestBottom but is never raised, so top stays at or
    // above bottom.
    bottom = std::min(bottomEdge, kLowestBottom);
    hasBounds_ = true;
}

float CameraShake::LevelWidthLimit() const {
    // This is the size at which the view is exactly as wide as the level: 32 units at a ratio of 2
    // give 8, and 8 * 2 * 2 is 32.
    return (right - left) / (2.0f * ratio);
}

eng::Vec2 CameraShake::ValidPoint(eng::Vec2 point) const {
    if (!hasBounds_) {
        return point;
    }
    const float size = CurrentSize();
    // The cap keeps the horizontal limits from crossing. With edges 0 and 32, ratio 2 and size 10,
    // it is 8 and both limits become 16, which centres the view. The vertical limits use the
    // uncapped size.
    const float halfHeight = std::min(size, LevelWidthLimit());
    return {ClampLowerFirst(point.x, left + halfHeight * ratio, right - halfHeight * ratio),
            ClampLowerFirst(point.y, size + bottom, top - size)};
}

void CameraShake::MoveToValidPoint(eng::Vec2 point) {
    const eng::Vec2 target = ValidPoint(point);
    // Each call covers only a share of the way to the target, and that share differs while a
    // zoom-in is running.
    const float share = isZoomIn ? kJumpShareZooming : kJumpShare;
    gameObject().SetPosition(eng::Vec2::Lerp(gameObject().position(), target, share));
}

void CameraShake::Move(eng::Vec2 canvasOffset) {
    const eng::Vec2 target =
        ValidPoint(gameObject().position() + canvasOffset / kCanvasUnitsPerWorldUnit);
    gameObject().SetPosition(eng::Vec2::Lerp(gameObject().position(), target, kPanShare));
}

void CameraShake::Follow(eng::Vec2 target, float speed) {
    eng::Vec2 goal = target;
    if (hasBounds_) {
        const float halfWidth = CurrentSize() * ratio;
        // Only x is held inside the level; y follows the target freely. The speed is used as the
        // share of the distance covered per call, limited to the range 0 to 1.
        goal.x = ClampLowerFirst(goal.x, left + halfWidth, right - halfWidth);
    }
    gameObject().SetLocalPosition(
        eng::Vec2::Lerp(gameObject().localPosition(), goal, eng::Clamp01(speed)));
}

void CameraShake::StopZoom() {
    StopRoutine(zoomC_);
    // An interrupted zoom-in must not leave the level-start jump at full strength.
    isZoomIn = false;
}

void CameraShake::ZoomIn(eng::Vec2 /*around*/, float size) {
    if (!std::isfinite(size)) {
        eng::Log::Warn("CameraShake: ignoring a zoom to a size that is not a number");
        return;
    }
    // The old routine ends first, otherwise two zooms would pull the size in different directions.
    StopZoom();
    zoomC_ = StartRoutine(DoZoomIn(std::max(size, kMinViewSize)));
}

void CameraShake::ZoomOut() {
    StopZoom();
    zoomC_ = StartRoutine(DoZoomOut());
}

// Returns true once the view has reached the level's width or height, which ends the zoom-in.
// Width is tested first. Tolerance aside, a level of 32 by 12 at ratio 2 and size 7 passes the
// width test with 28, but its view height of 14 exceeds 12, so the size becomes 6.
bool CameraShake::CapToLevel() {
    if (!hasBounds_) {
        return false;
    }
    const float size = CurrentSize();
    const float widthLimit = LevelWidthLimit();
    const float capped = std::min(size, widthLimit);
    if (capped * ratio * 2.0f >= (right - left) - kLevelFitTolerance) {
        SetSize(std::min(capped, widthLimit));
        return true;
    }
    if (2.0f * size >= (top - bottom) - kLevelFitTolerance) {
        SetSize(std::min(capped, (top - bottom) * 0.5f));
        return true;
    }
    return false;
}

void CameraShake::FinalLevelCap() {
    if (!hasBounds_) {
        // Even without bounds this has an effect: it copies the first camera's size to the others.
        SetSize(CurrentSize());
        return;
    }
    const float size = CurrentSize();
    float capped = std::min(size, LevelWidthLimit());
    // Unlike CapToLevel, which stops at the first limit reached, this applies the width and height
    // limits together.
    if (2.0f * size >= (top - bottom) - kLevelFitTolerance) {
        capped = std::min(capped, (top - bottom) * 0.5f);
    }
    SetSize(capped);
}

eng::Routine CameraShake::DoZoomIn(float target) {
    isZoomIn = true;
    eng::NextFixedStep step;
    while (std::fabs(CurrentSize() - target) > kZoomDoneTolerance) {
        // Each fixed step covers a share of the remaining difference, so the zoom slows towards
        // its target. The tolerance in the loop condition is what ends it.
        SetSize(eng::Lerp(CurrentSize(), target, kZoomShare));
        // The cap is applied before the routine suspends, so an oversized view is corrected within
        // the same step.
        if (CapToLevel()) {
            break;
        }
        co_await step;
    }
    isZoomIn = false;
    FinalLevelCap();
}

eng::Routine CameraShake::DoZoomOut() {
    eng::NextFixedStep step;
    while (std::fabs(CurrentSize() - defaultSize) > kZoomDoneTolerance) {
        SetSize(eng::Lerp(CurrentSize(), defaultSize, kZoomShare));
        co_await step;
    }
}

void CameraShake::Shake(float power, float duration) {
    // A new shake replaces the running one; power and duration do not add up.
    shakeTimer = duration;
    shakePower = power;
}

void CameraShake::Update() {
    ShakeScreen();
}

void CameraShake::ShakeScreen() {
    if (shakeTimer >= 0.0f) {
        // One kick is shared by the cameras so that their pictures stay aligned. Kicks add to the
        // current position and accumulate until the settling below pulls them back.
        const eng::Vec2 kick = InsideUnitSphereXY(random()) * shakePower;
        for (const eng::Handle<eng::GameObject>& cam : cams) {
            if (cam && cam.Get() != &gameObject()) {
                cam->SetPosition(cam->position() + kick);
            }
        }
        shakeTimer -= time().deltaTime();
    }
    if (shakeTimer >= 0.0f || cams.empty() || !cams.front()) {
        return;
    }
    // This exact comparison can succeed because the loop below snaps to defaultPos at short range;
    // interpolation alone might only creep closer.
    if (cams.front()->localPosition() == defaultPos) {
        return;
    }
    for (const eng::Handle<eng::GameObject>& cam : cams) {
        if (!cam || cam.Get() == &gameObject()) {
            continue;
        }
        eng::Vec2 settled = eng::Vec2::Lerp(cam->localPosition(), defaultPos, kSettleShare);
        if (eng::Vec2::Distance(settled, defaultPos) < kSettleSnapDistance) {
            settled = defaultPos;
        }
        cam->SetLocalPosition(settled);
    }
}

void CameraShake::SetActiveSecondCamera(bool shown) {
    // Index 1 is the second entry of cams, and nothing happens if it is absent or has no Camera.
    if (cameras.size() > 1 && cameras[1]) {
        cameras[1]->gameObject().SetActive(shown);
    }
}

}  // namespace tovarra
