// Pools of drops settle in their basin and draw as one blob; water cools the lava it touches.
#include <algorithm>

#include "engine/physics/ParticleFluid.h"
#include "engine/render/MetaballRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "level/LavaEvents.h"
#include "level/Water.h"
#include "level/lasers/LaserTestSupport.h"

namespace tovarra::test {
namespace {

// Whether the triangles cover `point`.
bool MetaballCovers(const std::vector<eng::DrawVertex>& vertices,
                    const std::vector<uint32_t>& indices, eng::Vec2 point) {
    // Twice the signed area of the triangle a, b, p. The sign tells which side of the line through
    // a and b the point is on, and zero means it is on the line. For a (0, 0), b (1, 0) and p (0,
    // 1) it is 1 * 1 - 0 * 0 = 1.
    auto side = [](eng::Vec2 a, eng::Vec2 b, eng::Vec2 p) {
        return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    };
    // Testing i + 2 against the size skips an empty list and leaves out an incomplete last triple,
    // with no unsigned subtraction that could wrap.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const eng::Vec2 a = vertices[indices[i]].position;
        const eng::Vec2 b = vertices[indices[i + 1]].position;
        const eng::Vec2 c = vertices[indices[i + 2]].position;
        const float d1 = side(a, b, point);
        const float d2 = side(b, c, point);
        const float d3 = side(c, a, point);
        const bool negative = d1 < 0 || d2 < 0 || d3 < 0;
        const bool positive = d1 > 0 || d2 > 0 || d3 > 0;
        // Only sides that disagree in sign put the point outside, so triangles may wind either way
        // and a point on an edge counts as covered.
        if (!(negative && positive)) {
            return true;
        }
    }
    return false;
}

struct MetaballBlobCase {
    const char* name;
    float apart;  // between two drop centres, world units
    bool merged;  // the point halfway between them is liquid
};

class MetaballBlob : public ::testing::TestWithParam<MetaballBlobCase> {};

TEST_P(MetaballBlob, NearDropsMergeAndFarDropsStayApart) {
    const MetaballBlobCase& c = GetParam();
    std::vector<eng::DrawVertex> vertices;
    std::vector<uint32_t> indices;
    const std::vector<eng::Vec2> drops = {{0.0f, 0.0f}, {c.apart, 0.0f}};
    // Both cases pass the same settings, so the spacing of the drops is all that decides whether
    // they merge.
    eng::MetaballRenderer::BuildBlob(drops, 0.2f, 0.02f, 1.0f, eng::Color::White(), vertices,
                                     indices);
    // Both centres must be covered in either case, so "Apart" cannot pass just because nothing was
    // drawn.
    EXPECT_TRUE(MetaballCovers(vertices, indices, drops[0]));
    EXPECT_TRUE(MetaballCovers(vertices, indices, drops[1]));
    // The halfway point is at x 0.075 for "Touching", which must be liquid, and at x 0.3 for
    // "Apart", which must be bare.
    EXPECT_EQ(MetaballCovers(vertices, indices, {c.apart * 0.5f, 0.0f}), c.merged);
    EXPECT_FALSE(MetaballCovers(vertices, indices, {0.0f, 0.3f})) << "nothing past a drop's reach";
}

INSTANTIATE_TEST_SUITE_P(Drops, MetaballBlob,
                         ::testing::Values(MetaballBlobCase{"Touching", 0.15f, true},
                                           MetaballBlobCase{"Apart", 0.6f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MetaballBlobEmpty, NoDropsDrawNothing) {
    std::vector<eng::DrawVertex> vertices;
    std::vector<uint32_t> indices;
    eng::MetaballRenderer::BuildBlob({}, 0.2f, 0.02f, 1.0f, eng::Color::White(), vertices, indices);
    EXPECT_TRUE(indices.empty());
}

class FluidPoolTest : public LaserTest {
protected:
    void SetUp() override {
        LaserTest::SetUp();
        MakeGround();
    }
    // FrozenWaterHidesItsDrops looks the drops up after they are hidden, so the search has to
    // reach inactive objects too. The result is dereferenced at once: the pool must hold a
    // ParticleFluid.
    static eng::ParticleFluid& DropsOf(eng::GameObject& pool) {
        return *pool.GetComponentInChildren<eng::ParticleFluid>(true);
    }
};

TEST_F(FluidPoolTest, ThePoolsDropsSettleInsideItsBasin) {
    eng::GameObject& pool = PlacePrefab("Water", {0.0f, 0.0f});
    Seconds(2.0f);
    const eng::ParticleFluid& drops = DropsOf(pool);
    // Without a fair number of drops the loop below would check little or nothing and still pass.
    ASSERT_GT(drops.DropCount(), 10u);
    for (std::size_t i = 0; i < drops.DropCount(); ++i) {
        const eng::Vec2 at = drops.DropPosition(i);
        // The pool stands at the origin, so world positions can be held directly against the
        // basin: x from -1.5 to 1.5 and y from 0 to 1.1.
        EXPECT_LE(std::abs(at.x), 1.5f) << "drop " << i << " at x " << at.x;
        EXPECT_GE(at.y, 0.0f) << "drop " << i << " at y " << at.y;
        EXPECT_LE(at.y, 1.1f) << "drop " << i << " at y " << at.y;
    }
}

TEST_F(FluidPoolTest, FrozenWaterHidesItsDrops) {
    eng::GameObject& pool = PlacePrefab("Water", {0.0f, 0.0f});
    Frames(2);
    auto* water = pool.GetComponent<Water>();
    water->OnFreeze();
    Seconds(1.2f);
    // Asserted first, so that hidden drops are judged only once the water is known to be frozen,
    // 1.2 s after the call.
    ASSERT_TRUE(water->isFrozen());
    EXPECT_FALSE(DropsOf(pool).gameObject().activeInHierarchy());
}

class LavaTest : public FluidPoolTest {
protected:
    // The lava gets two frames before its parts are looked up. The splash is a bare object with
    // nothing but the liquid tag and a position, so the tests hand it to OnCollideLava themselves
    // instead of waiting for a physical contact.
    void SetUp() override {
        FluidPoolTest::SetUp();
        lavaPool = &PlacePrefab("Lava", {0.0f, 0.0f});
        Frames(2);
        lava = &DropsOf(*lavaPool);
        events = lavaPool->GetComponent<LavaEvents>();
        splash = &world.CreateObject("Splash");
        splash->tag = LavaEvents::kLiquidTag;
        splash->SetPosition({0.5f, 1.0f});
    }
    eng::GameObject& LavaDrop(std::size_t index) const {
        // Drop 3 is therefore child 4 of the fluid's object.
        return *lava->gameObject().child(index + 1);  // the basin comes first
    }
    int SteamPlaying() const {
        // Empty handles in the list count as not playing.
        return static_cast<int>(std::count_if(
            events->steamP.begin(), events->steamP.end(),
            [](const eng::Handle<eng::ParticleSystem>& s) { return s && s->IsPlaying(); }));
    }

    // Plain pointers to what the world holds, filled in by SetUp for each test.
    eng::GameObject* lavaPool = nullptr;
    eng::ParticleFluid* lava = nullptr;
    LavaEvents* events = nullptr;
    eng::GameObject* splash = nullptr;
};

TEST_F(LavaTest, WaterTouchingLavaCoolsThatDropToStoneWithAPuffOfSteam) {
    ASSERT_EQ(events->steamP.size(), static_cast<std::size_t>(events->steamPuffs));
    eng::GameObject& drop = LavaDrop(3);
    // LavaDrop counts children, while IsDropFrozen wants the fluid's own index, so IndexOf
    // translates. The check after it stops the test if the object is not found among the drops.
    const std::size_t index = lava->IndexOf(drop);
    ASSERT_LT(index, lava->DropCount());
    // The order matters: the liquid comes first and the lava drop second.
    events->OnCollideLava(*splash, drop);
    EXPECT_TRUE(lava->IsDropFrozen(index));
    EXPECT_EQ(SteamPlaying(), 1);
    // The first puff in the list is used, and it is moved to the splash rather than to the lava
    // drop.
    EXPECT_EQ(events->steamP.front()->gameObject().position(), splash->position());
    // No frame runs between the two calls, so the first puff is still playing and the second
    // meeting has to take another one.
    events->OnCollideLava(*splash, LavaDrop(4));
    EXPECT_EQ(SteamPlaying(), 2) << "each meeting takes a free puff";
}

TEST_F(LavaTest, LiquidMeetingLiquidOrLavaTheWrongWayRoundDoesNothing) {
    eng::GameObject& drop = LavaDrop(3);
    events->OnCollideLava(drop, *splash);
    // Now the order is right but the first object carries the lava tag, so the tag alone has to
    // prevent the cooling.
    splash->tag = LavaEvents::kLavaTag;
    events->OnCollideLava(*splash, drop);
    // Every drop is checked, not just the one passed in, so cooling a neighbour would fail too.
    for (std::size_t i = 0; i < lava->DropCount(); ++i) {
        EXPECT_FALSE(lava->IsDropFrozen(i));
    }
    EXPECT_EQ(SteamPlaying(), 0);
}

TEST_F(LavaTest, WaterPouredOntoLavaCoolsItWhereTheyMeet) {
    eng::GameObject& water = PlacePrefab("Water", {0.0f, 1.6f});
    DropsOf(water).basin = false;  // poured: it runs into the lava's basin
    auto cooled = [this] {
        std::size_t count = 0;
        for (std::size_t i = 0; i < lava->DropCount(); ++i) {
            count += lava->IsDropFrozen(i) ? 1 : 0;
        }
        return count;
    };
    // Stops at the first cooled drop, or gives up after 120 frames, which is two seconds at 60
    // frames a second.
    for (int frame = 0; frame < 120 && cooled() == 0; ++frame) {
        Frames(1);
    }
    EXPECT_GT(cooled(), 0u) << "no lava drop met the water in two seconds";
    // Several drops may meet the water in the same frame, so only a lower bound holds here.
    EXPECT_GE(SteamPlaying(), 1);
}

}  // namespace
}  // namespace tovarra::test
