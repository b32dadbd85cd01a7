/*
 * Finds parts of loaded skeleton data by name, giving a negative index for an unknown bone or slot
 * and null for the rest.
 */
#include "engine/anim/SkeletonData.h"

#include "engine/anim/IndexByName.h"

namespace eng {
namespace {}  // namespace

// Searches this skin alone; falling back to the default skin is up to the caller.
const AttachmentData* SkinData::FindAttachment(int slot, std::string_view attachmentName) const {
    auto it = attachments.find(std::pair<int, std::string_view>{slot, attachmentName});
    return it == attachments.end() ? nullptr : &it->second;
}

int SkeletonData::FindBone(std::string_view name) const {
    return IndexByName(bones, name);
}

int SkeletonData::FindSlot(std::string_view name) const {
    return IndexByName(slots, name);
}

const SkinData* SkeletonData::FindSkin(std::string_view name) const {
    // The default skin is stored outside skins, so the search below would miss it.
    if (name == defaultSkin.name) {
        return &defaultSkin;
    }
    int index = IndexByName(skins, name);
    return index < 0 ? nullptr : &skins[index];
}

const SkeletalAnimation* SkeletonData::FindAnimation(std::string_view name) const {
    int index = IndexByName(animations, name);
    return index < 0 ? nullptr : &animations[index];
}

}  // namespace eng
