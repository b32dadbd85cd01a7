#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Math.h"
#include "engine/anim/AnimationEvent.h"
#include "engine/anim/Keyframes.h"

namespace eng {

// Setup pose of one bone, relative to its parent. Angles in degrees, counter-clockwise.
struct BoneData {
    std::string name;
    int parent = -1;
    float length = 0.0f;
    Vec2 position{};
    float rotation = 0.0f;
    Vec2 scale{1.0f, 1.0f};
};

// A picture carried by a bone: an SVG part placed by its centre, in the bone's space.
struct AttachmentData {
    std::string name;
    std::string image;  // asset path of the SVG part
    Vec2 size{};
    Vec2 offset{};
    float rotation = 0.0f;
};

// A place in the draw order where one attachment at a time is shown.
struct SlotData {
    std::string name;
    int bone = 0;
    std::string attachment;  // setup attachment; empty shows nothing
    Color color = Color::White();
};

// Orders (slot, attachment name) keys and finds them by a name view without a copy.
struct SlotAttachmentLess {
    using is_transparent = void;
    template <typename A, typename B>
    bool operator()(const A& a, const B& b) const {
        return std::pair<int, std::string_view>(a.first, a.second) <
               std::pair<int, std::string_view>(b.first, b.second);
    }
};

// Attachments by (slot, attachment name) and colour tints by slot. The default skin holds what
// every skin shares; a named skin overrides it.
struct SkinData {
    std::string name = "default";
    std::map<std::pair<int, std::string>, AttachmentData, SlotAttachmentLess> attachments;
    std::map<int, Color> tints;

    const AttachmentData* FindAttachment(int slot, std::string_view attachmentName) const;
};

struct BoneTimeline {
    int bone = 0;
    std::vector<Keyframe<float>> rotate;    // degrees added to the setup rotation
    std::vector<Keyframe<Vec2>> translate;  // added to the setup position
    std::vector<Keyframe<Vec2>> scale;      // multiplies the setup scale
};

struct SlotTimeline {
    int slot = 0;
    std::vector<Keyframe<std::optional<std::string>>> attachment;  // nullopt hides the slot
    std::vector<Keyframe<Color>> color;                            // replaces the setup colour
};

struct SkeletalAnimation {
    std::string name;
    float duration = 0.0f;
    std::vector<BoneTimeline> bones;
    std::vector<SlotTimeline> slots;
    std::vector<AnimationEvent> events;  // sorted by time
};

// Everything a skeleton file describes; shared, read-only, by every skeleton built from it.
struct SkeletonData {
    std::string file;
    float unitsPerPixel = 1.0f;   // skeleton files are authored in pixels of the SVG parts
    std::vector<BoneData> bones;  // parents come before their children
    std::vector<SlotData> slots;  // in draw order, back to front
    SkinData defaultSkin;
    std::vector<SkinData> skins;
    std::vector<SkeletalAnimation> animations;

    int FindBone(std::string_view name) const;
    int FindSlot(std::string_view name) const;
    const SkinData* FindSkin(std::string_view name) const;
    const SkeletalAnimation* FindAnimation(std::string_view name) const;
};

}  // namespace eng
