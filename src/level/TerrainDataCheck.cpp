/*
 * Checks the data of one game object and reports what its terrain, background, door, fluid and
 * grass components lack. Check builds a TerrainProblems for the object and passes it through
 * CheckLooks and CheckFluids, which look up each component type they know and skip those the
 * object does not have. The tests do not stop at the first problem, so one object can yield
 * several messages. The object itself is only read.
 */
#include "level/TerrainDataCheck.h"

#include <fmt/format.h>

#include "engine/GameObject.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/physics/ParticleFluid.h"
#include "engine/render/MetaballRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "level/BackGroundManager.h"
#include "level/BreakableWall.h"
#include "level/Door.h"
#include "level/FieldProblems.h"
#include "level/Grass.h"
#include "level/Ground.h"
#include "level/LavaColorPicker.h"
#include "level/LavaEvents.h"

namespace tovarra {
namespace {

// Adds the two list rules shared by several components to the reporting of FieldProblems, whose
// Add takes the component, the field and the problem.
class TerrainProblems : public FieldProblems {
public:
    using FieldProblems::FieldProblems;
    // A list a band of levels picks from.
    void NotEmpty(const char* component, const char* field, std::size_t size) {
        if (size == 0) {
            Add(component, field, "is empty; each band of levels takes one of its entries");
        }
    }
    // A list read entry by entry alongside another.
    void AsLong(const char* component, const char* field, std::size_t size, const char* other,
                std::size_t otherSize) {
        // Only a shorter list is a problem, since an index valid in the other list must also be
        // valid here. 3 entries against 4 are reported; 5 against 4, or two empty lists, pass.
        if (size < otherSize) {
            Add(component, field,
                fmt::format("has {} entries for the {} of '{}'", size, otherSize, other));
        }
    }
};

void CheckLooks(const eng::GameObject& object, TerrainProblems& problems) {
    if (const Ground* ground = object.GetComponent<Ground>()) {
        problems.NotEmpty("Ground", "fillTextures", ground->fillTextures.size());
        // Compared with fillTextures because one index serves both lists.
        problems.AsLong("Ground", "lineMaterials", ground->lineMaterials.size(), "fillTextures",
                        ground->fillTextures.size());
    }
    if (const BreakableWall* wall = object.GetComponent<BreakableWall>()) {
        problems.NotEmpty("BreakableWall", "fillTextures", wall->fillTextures.size());
        // Written as a negated "greater than" so that NaN is reported too; "size <= 0" would let
        // it through.
        if (!(wall->size.x > 0.0f && wall->size.y > 0.0f)) {
            problems.Add("BreakableWall", "size",
                         fmt::format("is {} x {}; a wall needs a width and a height", wall->size.x,
                                     wall->size.y));
        }
    }
    if (const BackGroundManager* back = object.GetComponent<BackGroundManager>()) {
        problems.NotEmpty("BackGroundManager", "bgSprites", back->bgSprites.size());
        // The light sprites matter only if there is an image to show them, so an unset
        // backLightImg makes a short or empty list acceptable. The second light follows the same
        // rule on its own.
        if (back->backLightImg) {
            problems.AsLong("BackGroundManager", "backLightSprites", back->backLightSprites.size(),
                            "bgSprites", back->bgSprites.size());
        }
        if (back->backLight2Img) {
            problems.AsLong("BackGroundManager", "backLight2Sprites",
                            back->backLight2Sprites.size(), "bgSprites", back->bgSprites.size());
        }
    }
    // Only the lengths are compared: a door with both lists empty passes.
    if (const Door* door = object.GetComponent<Door>(); door != nullptr) {
        problems.AsLong("Door", "doorSprites", door->doorSprites.size(), "frameSprites",
                        door->frameSprites.size());
    }
}

void CheckFluids(const eng::GameObject& object, TerrainProblems& problems) {
    if (const eng::ParticleFluid* fluid = object.GetComponent<eng::ParticleFluid>()) {
        if (!(fluid->size.x > 0.0f && fluid->size.y > 0.0f)) {
            problems.Add("ParticleFluid", "size",
                         fmt::format("is {} x {}; a pool needs a width and a depth", fluid->size.x,
                                     fluid->size.y));
        }
        // Negated like the size test above, so zero, negative and NaN radii are all reported.
        if (!(fluid->dropRadius > 0.0f)) {
            problems.Add("ParticleFluid", "dropRadius",
                         fmt::format("is {}; drops need a size", fluid->dropRadius));
        }
    }
    if (const LavaColorPicker* picker = object.GetComponent<LavaColorPicker>()) {
        problems.NotEmpty("LavaColorPicker", "Colors", picker->Colors.size());
        if (!picker->Spawner) {
            problems.Add("LavaColorPicker", "Spawner", "names no fluid renderer to colour");
        }
    }
    // The component and its empty field are tested together, so an object without LavaEvents
    // reports nothing.
    if (const LavaEvents* lava = object.GetComponent<LavaEvents>();
        lava != nullptr && lava->steamP.empty()) {
        problems.Add("LavaEvents", "steamP", "is empty; steam needs a model puff to copy");
    }
    if (const Grass* grass = object.GetComponent<Grass>(); grass != nullptr && !grass->anim) {
        problems.Add("Grass", "anim", "names no skeleton to sway");
    }
}

}  // namespace

void TerrainDataCheck::Check(const eng::GameObject& object, const std::string& file,
                             std::vector<std::string>& errors) {
    // Made anew for each object, as it carries the object and file named in the messages; errors
    // belongs to the caller and is shared between calls.
    TerrainProblems problems(object, file, errors);
    CheckLooks(object, problems);
    CheckFluids(object, problems);
}

}  // namespace tovarra
