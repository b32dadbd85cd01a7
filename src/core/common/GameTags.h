#pragma once

#include <string_view>

// The collider tags the game's contact rules key on. They are declared content too
// (assets/project.json), so a prefab with a tag not in that list is a load error; code names
// them only through these constants.
namespace tovarra::tags {

inline constexpr std::string_view kHero = "Hero";
inline constexpr std::string_view kGround = "Ground";
inline constexpr std::string_view kGrass = "Grass";
inline constexpr std::string_view kWater = "Water";
inline constexpr std::string_view kSaw = "Saw";
inline constexpr std::string_view kFire = "Fire";
inline constexpr std::string_view kRope = "Rope";
inline constexpr std::string_view kMovealong = "Movealong";
inline constexpr std::string_view kWindZone = "WindZone";
inline constexpr std::string_view kKey = "Key";
inline constexpr std::string_view kDoor = "Door";
inline constexpr std::string_view kPrison = "Prison";
inline constexpr std::string_view kShield = "Shield";
inline constexpr std::string_view kBox = "Box";
inline constexpr std::string_view kLever = "Lever";
inline constexpr std::string_view kReflex = "Reflex";
inline constexpr std::string_view kCrystal = "Crystal";
inline constexpr std::string_view kGoblin = "Goblin";
inline constexpr std::string_view kPlatform = "Platform";
inline constexpr std::string_view kCheckPoint = "CheckPoint";

}  // namespace tovarra::tags
