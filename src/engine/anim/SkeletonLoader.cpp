/*
 * Turns the JSON of a skeleton file into SkeletonData. Load fetches the shared asset and runs
 * Parse, which reads bones, slots, skins and animations in that order, because later stages
 * replace names with indices into what earlier ones stored: slots refer to bones, skins to slots,
 * and animations to both. One ContentReader passes through the stages to read values and log
 * errors with their place in the file, and a bone, slot or event that cannot be used is skipped
 * while its loop goes on. Skins take an extra step, since a resolver first builds the skins they
 * extend.
 */
#include "engine/anim/SkeletonLoader.h"

#include "engine/anim/IndexByName.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SharedJsonAsset.h"
#include "engine/anim/ContentReader.h"

namespace eng {
namespace {

constexpr std::string_view kDefaultSkinName = "default";
// Longer "extends" chains than this are taken for a cycle.
constexpr int kMaxSkinDepth = 16;

std::string Quoted(std::string_view kind, std::string_view name) {
    return std::string(kind) + " \"" + std::string(name) + "\"";
}

// Ends in a slash so that an image name can be appended directly: "skeletons/hero/hero.json" gives
// "skeletons/hero/". A bare file name gives an empty folder, and adding a slash there would turn
// the image path into an absolute one.
std::string FolderOf(const std::string& file) {
    std::string folder = std::filesystem::path(file).parent_path().generic_string();
    return folder.empty() ? folder : folder + "/";
}

AttachmentData ParseAttachment(const Json& json, const std::string& name, const std::string& folder,
                               const std::string& where, ContentReader& reader) {
    AttachmentData attachment;
    attachment.name = name;
    // Without an "image" entry the attachment's own name is used, so "arm" in folder "hero/"
    // becomes "hero/arm.svg".
    std::string image = reader.Text(json, "image", name + ".svg", where);
    attachment.image = folder + image;
    attachment.size = {reader.Number(json, "width", 0.0f, where),
                       reader.Number(json, "height", 0.0f, where)};
    attachment.offset = {reader.Number(json, "x", 0.0f, where),
                         reader.Number(json, "y", 0.0f, where)};
    attachment.rotation = reader.Number(json, "rotation", 0.0f, where);
    if (attachment.size.x <= 0.0f || attachment.size.y <= 0.0f) {
        reader.Error(where, "an attachment needs a positive width and height");
    }
    return attachment;
}

// Turns the raw skin objects into skins, following "extends" to the skins they build on.
class SkinResolver {
public:
    // Holds references, so the JSON, the data and the reader must outlive it. The data must
    // already have its file name, which gives the image folder, and its final slots, which Build
    // looks up.
    SkinResolver(const Json& skins, SkeletonData& data, ContentReader& reader)
        : skins_(skins), data_(data), reader_(reader), folder_(FolderOf(data.file)) {}

    void ResolveAll() {
        if (auto it = skins_.find(kDefaultSkinName); it != skins_.end()) {
            // The default skin is built directly and never enters resolved_, which keeps it out of
            // data_.skins.
            data_.defaultSkin = Build(std::string(kDefaultSkinName), *it, nullptr);
        }
        data_.defaultSkin.name = kDefaultSkinName;
        for (const auto& [name, json] : skins_.items()) {
            if (name != kDefaultSkinName) {
                Resolve(name, 0);
            }
        }
        // The map yields the skins sorted by name, whatever order "extends" caused them to be
        // built in.
        for (const auto& [name, skin] : resolved_) {
            data_.skins.push_back(skin);
        }
    }

private:
    // Returns the finished skin, building it and its bases at most once unless they form a cycle.
    // The returned pointer stays valid while further skins are added, because inserting into a
    // std::map does not move its elements. Null means the entry is not an object.
    const SkinData* Resolve(const std::string& name, int depth) {
        if (auto it = resolved_.find(name); it != resolved_.end()) {
            return &it->second;
        }
        std::string where = Quoted("skin", name);
        auto json = skins_.find(name);
        if (json == skins_.end() || !json->is_object()) {
            reader_.Error(where, "is not an object of attachments and tints");
            return nullptr;
        }
        const SkinData* base = nullptr;
        std::string baseName = reader_.Text(*json, "extends", "", where);
        if (!baseName.empty()) {
            // A skin enters resolved_ only after its base is done, so in a cycle the depth is what
            // ends the recursion. If a extends b and b extends a, the calls go down to depth 16,
            // where the error is logged and that skin is built without a base; the calls above it
            // then finish on top of that result.
            if (depth >= kMaxSkinDepth || baseName == name) {
                reader_.Error(where + ".extends", "skins extend each other in a cycle");
            } else if (!skins_.contains(baseName) || baseName == kDefaultSkinName) {
                // The default skin is refused as a base as well. Attachment lookup falls back to
                // it anyway, and resolving it here would add a second copy of it to data_.skins.
                reader_.Error(where + ".extends", "no skin named \"" + baseName + "\" to extend");
            } else {
                base = Resolve(baseName, depth + 1);
            }
        }
        return &(resolved_[name] = Build(name, *json, base));
    }

    // Starts from a copy of the base and lays this skin's entries over it, keyed by slot and
    // attachment name. If the base has "arm" and "leg" and this skin lists only "arm", "leg" is
    // inherited. An overridden attachment is replaced whole: a field left out takes its default
    // and not the base's value.
    SkinData Build(const std::string& name, const Json& json, const SkinData* base) {
        SkinData skin = base ? *base : SkinData{};
        // Must follow the copy, which brought the base's name along.
        skin.name = name;
        std::string where = Quoted("skin", name);
        const Json& attachments = reader_.Object(json, "attachments", where);
        for (const auto& [slotName, byName] : attachments.items()) {
            std::string slotWhere = where + ".attachments." + slotName;
            int slot = data_.FindSlot(slotName);
            if (slot < 0 || !byName.is_object()) {
                reader_.Error(slotWhere, slot < 0 ? "no slot of that name" : "expected an object");
                continue;
            }
            for (const auto& [attachmentName, attachment] : byName.items()) {
                skin.attachments[{slot, attachmentName}] = ParseAttachment(
                    attachment, attachmentName, folder_, slotWhere + "." + attachmentName, reader_);
            }
        }
        const Json& tints = reader_.Object(json, "tints", where);
        for (const auto& [slotName, tint] : tints.items()) {
            std::string tintWhere = where + ".tints." + slotName;
            int slot = data_.FindSlot(slotName);
            Color colour;
            if (slot < 0) {
                reader_.Error(tintWhere, "no slot of that name");
            } else if (reader_.ToColour(tint, colour, tintWhere)) {
                // Reached only for a readable colour, so a bad tint leaves an inherited one in
                // place.
                skin.tints[slot] = colour;
            }
        }
        return skin;
    }

    const Json& skins_;
    SkeletonData& data_;
    ContentReader& reader_;
    std::string folder_;
    std::map<std::string, SkinData> resolved_;
};

// Each lambda converts one JSON value to its channel's type and returns whether it could;
// reader.Keys applies it to the channel's keys. A channel absent from the file leaves its list
// empty.
BoneTimeline ParseBoneTimeline(const Json& json, int bone, const std::string& where,
                               ContentReader& reader) {
    BoneTimeline timeline;
    timeline.bone = bone;
    auto number = [&](const Json& v, float& out, std::string_view w) {
        return reader.ToNumber(v, out, w);
    };
    auto vector = [&](const Json& v, Vec2& out, std::string_view w) {
        return reader.ToVector(v, out, w);
    };
    // A single number scales both axes alike.
    auto scale = [&](const Json& v, Vec2& out, std::string_view w) {
        if (v.is_number()) {
            // A value of 1.5 becomes (1.5, 1.5).
            out = {v.get<float>(), v.get<float>()};
            return true;
        }
        return reader.ToVector(v, out, w);
    };
    for (const auto& [channel, keys] : json.items()) {
        std::string channelWhere = where + "." + channel;
        if (channel == "rotate") {
            timeline.rotate = reader.Keys<float>(keys, channelWhere, number);
        } else if (channel == "translate") {
            timeline.translate = reader.Keys<Vec2>(keys, channelWhere, vector);
        } else if (channel == "scale") {
            timeline.scale = reader.Keys<Vec2>(keys, channelWhere, scale);
        } else {
            reader.Error(channelWhere, "unknown bone channel (rotate, translate or scale)");
        }
    }
    return timeline;
}

SlotTimeline ParseSlotTimeline(const Json& json, int slot, const std::string& where,
                               ContentReader& reader) {
    SlotTimeline timeline;
    timeline.slot = slot;
    auto attachment = [&](const Json& v, std::optional<std::string>& out, std::string_view w) {
        if (v.is_null()) {
            // Null is a valid value here and means the slot is hidden from this key on, so it
            // counts as success.
            out.reset();
            return true;
        }
        if (v.is_string()) {
            out = v.get<std::string>();
            return true;
        }
        reader.Error(w, "expected an attachment name or null");
        return false;
    };
    auto colour = [&](const Json& v, Color& out, std::string_view w) {
        return reader.ToColour(v, out, w);
    };
    for (const auto& [channel, keys] : json.items()) {
        std::string channelWhere = where + "." + channel;
        if (channel == "attachment") {
            timeline.attachment =
                reader.Keys<std::optional<std::string>>(keys, channelWhere, attachment);
            // Names cannot be blended, so whatever curve the file gives is overridden and an
            // attachment holds until the next key.
            for (auto& key : timeline.attachment) {
                key.interpolation = Interpolation::Step;
            }
        } else if (channel == "color") {
            timeline.color = reader.Keys<Color>(keys, channelWhere, colour);
        } else {
            reader.Error(channelWhere, "unknown slot channel (attachment or color)");
        }
    }
    return timeline;
}

// Gives the default length of an animation. With a last rotate key at 0.8 and an event at 1.2 the
// result is 1.2, so the event still falls within the animation. The result is never below zero.
float LatestKey(const SkeletalAnimation& animation) {
    float end = 0.0f;
    for (const BoneTimeline& timeline : animation.bones) {
        end = std::max({end, LastKeyTime(timeline.rotate), LastKeyTime(timeline.translate),
                        LastKeyTime(timeline.scale)});
    }
    for (const SlotTimeline& timeline : animation.slots) {
        end = std::max({end, LastKeyTime(timeline.attachment), LastKeyTime(timeline.color)});
    }
    for (const AnimationEvent& event : animation.events) {
        end = std::max(end, event.time);
    }
    return end;
}

// Bones and slots must be final in data, as the timelines keep their indices. An unknown name
// costs only its own timeline.
SkeletalAnimation ParseAnimation(const Json& json, const std::string& name,
                                 const SkeletonData& data, ContentReader& reader) {
    SkeletalAnimation animation;
    animation.name = name;
    std::string where = Quoted("animation", name);
    for (const auto& [boneName, channels] : reader.Object(json, "bones", where).items()) {
        std::string boneWhere = where + ".bones." + boneName;
        int bone = data.FindBone(boneName);
        if (bone < 0 || !channels.is_object()) {
            reader.Error(boneWhere, bone < 0 ? "no bone of that name" : "expected an object");
            continue;
        }
        animation.bones.push_back(ParseBoneTimeline(channels, bone, boneWhere, reader));
    }
    for (const auto& [slotName, channels] : reader.Object(json, "slots", where).items()) {
        std::string slotWhere = where + ".slots." + slotName;
        int slot = data.FindSlot(slotName);
        if (slot < 0 || !channels.is_object()) {
            reader.Error(slotWhere, slot < 0 ? "no slot of that name" : "expected an object");
            continue;
        }
        animation.slots.push_back(ParseSlotTimeline(channels, slot, slotWhere, reader));
    }
    const Json& events = reader.Array(json, "events", where);
    for (std::size_t i = 0; i < events.size(); ++i) {
        std::string eventWhere = where + ".events[" + std::to_string(i) + "]";
        AnimationEvent event;
        event.name = reader.Text(events[i], "name", "", eventWhere);
        event.time = reader.Number(events[i], "time", 0.0f, eventWhere);
        event.intValue = reader.Integer(events[i], "int", 0, eventWhere);
        event.floatValue = reader.Number(events[i], "float", 0.0f, eventWhere);
        event.stringValue = reader.Text(events[i], "string", "", eventWhere);
        if (event.name.empty()) {
            reader.Error(eventWhere, "an event needs a name");
            continue;
        }
        animation.events.push_back(std::move(event));
    }
    // Events are kept sorted by time; the stable sort lets events with equal times stay in file
    // order.
    std::stable_sort(
        animation.events.begin(), animation.events.end(),
        [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    // Must come after the timelines and events are filled, since LatestKey reads them. A duration
    // given in the file wins even if it is shorter: 1.0 stays 1.0 with a last key at 1.2.
    animation.duration = reader.Number(json, "duration", LatestKey(animation), where);
    return animation;
}

}  // namespace

// The image check runs here and not in Parse, so JSON can be parsed without its pictures being
// present.
std::shared_ptr<const SkeletonData> SkeletonLoader::Load(std::string_view path) {
    return LoadSharedJsonAsset<SkeletonData>(path, [](const Json& json, std::string file) {
        auto data = Parse(json, std::move(file));
        ReportMissingImages(*data);
        return data;
    });
}

std::shared_ptr<const SkeletonData> SkeletonLoader::Parse(const Json& json, std::string file) {
    auto data = std::make_shared<SkeletonData>();
    data->file = std::move(file);
    // The reader takes the name from data because the parameter has just been moved from.
    ContentReader reader(data->file);
    if (!json.is_object()) {
        reader.Error("top level", "expected an object");
        // This returns ahead of ParseBones, so the data has no bones at all, not even the fallback
        // root.
        return data;
    }
    data->unitsPerPixel = reader.Number(json, "scale", 1.0f, "top level");
    ParseBones(json, *data, reader);
    ParseSlots(json, *data, reader);
    ParseSkins(json, *data, reader);
    ParseAnimations(json, *data, reader);
    return data;
}

// Counts and logs distinct image paths: a missing picture used by three attachments, or inherited
// by several skins, is reported once, under the first skin that names it. The default skin is
// checked first.
int SkeletonLoader::ReportMissingImages(const SkeletonData& data) {
    std::set<std::string> reported;
    auto check = [&](const SkinData& skin) {
        for (const auto& [key, attachment] : skin.attachments) {
            if (!Resources::Exists(attachment.image) && reported.insert(attachment.image).second) {
                Log::Error("{}: skin \"{}\" attachment \"{}\": missing image {}", data.file,
                           skin.name, attachment.name, attachment.image);
            }
        }
    };
    check(data.defaultSkin);
    for (const SkinData& skin : data.skins) {
        check(skin);
    }
    return static_cast<int>(reported.size());
}

// Keeps two rules for the stored list: the first bone is the only one without a parent, and every
// other bone's parent index is lower than its own. A single forward pass over the bones can
// therefore compute world transforms.
void SkeletonLoader::ParseBones(const Json& json, SkeletonData& data, ContentReader& reader) {
    const Json& bones = reader.Array(json, "bones", "top level");
    for (std::size_t i = 0; i < bones.size(); ++i) {
        std::string where = "bones[" + std::to_string(i) + "]";
        BoneData bone;
        bone.name = reader.Text(bones[i], "name", "", where);
        if (bone.name.empty() || IndexByName(data.bones, bone.name) >= 0) {
            reader.Error(where, bone.name.empty() ? "a bone needs a name"
                                                  : "a second bone named \"" + bone.name + "\"");
            continue;
        }
        std::string parent = reader.Text(bones[i], "parent", "", where);
        if (!parent.empty()) {
            // Only bones already stored are searched, which rules out cycles and self-parenting.
            // When a bone is dropped, its children fail here too and are dropped with errors of
            // their own.
            bone.parent = IndexByName(data.bones, parent);
            if (bone.parent < 0) {
                reader.Error(where + ".parent", "no earlier bone named \"" + parent + "\"");
                continue;
            }
        } else if (!data.bones.empty()) {
            // What counts is the first bone kept: if earlier entries were dropped, a later one
            // without a parent can still become the root.
            reader.Error(where, "only the first bone may go without a parent");
            continue;
        }
        bone.length = reader.Number(bones[i], "length", 0.0f, where);
        bone.position = {reader.Number(bones[i], "x", 0.0f, where),
                         reader.Number(bones[i], "y", 0.0f, where)};
        bone.rotation = reader.Number(bones[i], "rotation", 0.0f, where);
        bone.scale = {reader.Number(bones[i], "scaleX", 1.0f, where),
                      reader.Number(bones[i], "scaleY", 1.0f, where)};
        data.bones.push_back(std::move(bone));
    }
    if (data.bones.empty()) {
        reader.Error("bones", "a skeleton needs at least a root bone");
        // The remaining fields keep their defaults, giving a parentless bone at the origin with
        // scale 1. Slots that name "root" can still attach to it.
        data.bones.push_back(BoneData{"root"});
    }
}

// Slots gather in a temporary list and reach data only once sorted. Their position there is the
// index that skins and animations store, so the order must not change after this method.
void SkeletonLoader::ParseSlots(const Json& json, SkeletonData& data, ContentReader& reader) {
    struct Ordered {
        float order;
        SlotData slot;
    };
    std::vector<Ordered> ordered;
    const Json& slots = reader.Array(json, "slots", "top level");
    for (std::size_t i = 0; i < slots.size(); ++i) {
        std::string where = "slots[" + std::to_string(i) + "]";
        SlotData slot;
        slot.name = reader.Text(slots[i], "name", "", where);
        // Checked against the temporary list because data.slots is still empty at this point.
        bool duplicate = std::any_of(ordered.begin(), ordered.end(),
                                     [&](const Ordered& o) { return o.slot.name == slot.name; });
        if (slot.name.empty() || duplicate) {
            reader.Error(where, slot.name.empty() ? "a slot needs a name"
                                                  : "a second slot named \"" + slot.name + "\"");
            continue;
        }
        std::string bone = reader.Text(slots[i], "bone", "", where);
        slot.bone = data.FindBone(bone);
        if (slot.bone < 0) {
            reader.Error(where + ".bone", "no bone named \"" + bone + "\"");
            continue;
        }
        slot.attachment = reader.Text(slots[i], "attachment", "", where);
        slot.color = reader.Colour(slots[i], "color", Color::White(), where);
        // Without an explicit order the file order is the draw order.
        float order = reader.Number(slots[i], "order", static_cast<float>(i), where);
        ordered.push_back({order, std::move(slot)});
    }
    // The stable sort keeps file order for equal values. With three slots where only the third
    // gives an order, 0, the values are 0, 1 and 0, and the drawing order becomes first, third,
    // second.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const Ordered& a, const Ordered& b) { return a.order < b.order; });
    for (Ordered& item : ordered) {
        data.slots.push_back(std::move(item.slot));
    }
}

void SkeletonLoader::ParseSkins(const Json& json, SkeletonData& data, ContentReader& reader) {
    // The resolver lives only for this statement; ResolveAll copies the finished skins into data
    // before it is destroyed.
    SkinResolver(reader.Object(json, "skins", "top level"), data, reader).ResolveAll();
}

void SkeletonLoader::ParseAnimations(const Json& json, SkeletonData& data, ContentReader& reader) {
    for (const auto& [name, animation] : reader.Object(json, "animations", "top level").items()) {
        if (!animation.is_object()) {
            reader.Error(Quoted("animation", name), "expected an object");
            continue;
        }
        // A bad bone, slot or event inside an animation does not drop the animation itself, so it
        // can still be found by name.
        data.animations.push_back(ParseAnimation(animation, name, data, reader));
    }
}

}  // namespace eng
