#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/Archive.h"
#include "engine/anim/SkeletonData.h"

namespace eng {

class ContentReader;

// Reads skeleton files (assets/skeletons/<name>/<name>.json). Problems are logged with the file
// and the place in it; the broken piece is left out and the rest still loads.
//
// The file, in pixels of its SVG parts (y up, angles in degrees counter-clockwise):
//   "scale": world units per pixel.
//   "bones": [{name, parent, length, x, y, rotation, scaleX, scaleY}], parents first.
//   "slots": [{name, bone, attachment, color, order}], back to front unless "order" says.
//   "skins": {"default": skin, "<name>": skin}, a skin being
//       {extends: "<skin>", attachments: {slot: {attachment: part}}, tints: {slot: colour}}
//       and a part {image, width, height, x, y, rotation}, its image relative to the file.
//   "animations": {"<name>": {duration, bones: {bone: {rotate|translate|scale: keys}},
//       slots: {slot: {attachment|color: keys}}, events: [{time, name, int, float, string}]}}
//   Keys are [{time, value, curve: linear|step|ease}]. Rotate and translate add to the setup
//   pose, scale multiplies it, colour replaces the slot's colour.
class SkeletonLoader {
public:
    // Shared while any skeleton uses it; nothing when the file is missing or not JSON. Also
    // reports attachments whose SVG part is missing.
    static std::shared_ptr<const SkeletonData> Load(std::string_view path);
    // Attachment images are taken relative to the folder of `file`.
    static std::shared_ptr<const SkeletonData> Parse(const Json& json, std::string file);
    // Number of attachments whose SVG file does not exist under the assets folder; each is logged.
    static int ReportMissingImages(const SkeletonData& data);

private:
    static void ParseBones(const Json& json, SkeletonData& data, ContentReader& reader);
    static void ParseSlots(const Json& json, SkeletonData& data, ContentReader& reader);
    static void ParseSkins(const Json& json, SkeletonData& data, ContentReader& reader);
    static void ParseAnimations(const Json& json, SkeletonData& data, ContentReader& reader);
};

}  // namespace eng
