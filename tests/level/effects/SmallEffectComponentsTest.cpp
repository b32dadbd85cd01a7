/*
 * Tests two small components: one that hides its object on an animation event, and a damage pop-up
 * that grows, holds, shrinks and then hides itself. The pop-up's wording is checked through a
 * static function without a world, its timing by stepping frames until its object turns inactive.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/World.h"
#include "engine/anim/AnimationEventRegistry.h"
#include "engine/ui/Label.h"
#include "level/DamagePopUpText.h"
#include "level/Deactivehandler.h"

namespace tovarra {
namespace {

TEST(DeactivehandlerTest, DeactiveEventHidesItsOwnObjectOnly) {
    eng::World world;
    eng::GameObject& parent = world.CreateObject("Panel");
    eng::GameObject& flash = world.CreateObject("Flash", &parent);
    flash.AddComponent<Deactivehandler>();
    eng::AnimationEvent event;
    event.name = Deactivehandler::kDeactiveEvent;
    // The result of 1 means that exactly one handler took the event.
    EXPECT_EQ(eng::AnimationEventRegistry::Dispatch(flash, event), 1);
    EXPECT_FALSE(flash.activeSelf());
    EXPECT_TRUE(parent.activeSelf());
}

struct DamageCase {
    int damage;
    int multiply;
    const char* shown;
};

TEST(DamagePopUpTextTest, LabelShowsMultiplierOrSignedDamage) {
    // In these cases a multiplier above 1 replaces the damage, written with an X unless the damage
    // is zero. Otherwise the damage is shown, with a plus sign only when it is positive.
    const DamageCase cases[] = {{5, 3, "X3"}, {0, 3, "3"},   {5, 1, "+5"},
                                {0, 1, "0"},  {-4, 1, "-4"}, {7, 0, "+7"}};
    for (const DamageCase& c : cases) {
        EXPECT_EQ(DamagePopUpText::LabelFor(c.damage, c.multiply), c.shown)
            << c.damage << " x" << c.multiply;
    }
}

class DamagePopUpTextFixture : public ::testing::Test {
protected:
    void SetUp() override {
        eng::GameObject& object = world.CreateObject("Damage");
        label = object.AddComponent<eng::Label>();
        popUp = object.AddComponent<DamagePopUpText>();
        popUp->text = label;
        // Starts hidden, so the pop-up's SetUp has to switch the object on by itself.
        object.SetActive(false);
    }
    // Frames until the pop-up hid itself, or -1.
    int FramesUntilHidden(int limit) {
        for (int frame = 1; frame <= limit; ++frame) {
            world.StepFrames(1);
            if (!popUp->gameObject().activeSelf()) {
                return frame;
            }
        }
        return -1;
    }

    eng::World world;
    eng::Label* label = nullptr;
    DamagePopUpText* popUp = nullptr;
};

TEST_F(DamagePopUpTextFixture, GrowsHoldsASecondShrinksAndClearsItsLabel) {
    popUp->SetUp(5, 1);
    EXPECT_TRUE(popUp->gameObject().activeSelf());
    EXPECT_EQ(label->text, "+5");
    EXPECT_FLOAT_EQ(popUp->gameObject().localScale().x, DamagePopUpText::kGrowShare)
        << "grows from nothing, the first step at once";
    world.StepFrames(30);
    EXPECT_GT(popUp->gameObject().localScale().x, DamagePopUpText::kGrownScale);
    int frames = FramesUntilHidden(300);
    // About 18 frames to grow, 60 to hold and 14 to shrink.
    EXPECT_GT(frames + 30, 80);
    // The 30 frames stepped earlier are added back: 18 + 60 + 14 = 92, well inside the limits.
    EXPECT_LT(frames + 30, 110);
    EXPECT_EQ(label->text, "");
}

TEST_F(DamagePopUpTextFixture, ANewNumberWhileShownRestartsTheHold) {
    popUp->SetUp(5, 1);
    // Frame 60 falls within the first hold, which ends near frame 78. Without a restart only about
    // 32 frames would remain; with one it is about 60 + 14 = 74.
    world.StepFrames(60);
    popUp->SetUp(5, 3);
    EXPECT_EQ(label->text, "X3");
    int frames = FramesUntilHidden(300);
    EXPECT_GT(frames, 60) << "a fresh second of hold after the new number";
    EXPECT_LT(frames, 90);
}

}  // namespace
}  // namespace tovarra
