// Every channel has a shape of its own, and a symbol shows the channel of what it sits on.
#include <cctype>
#include <set>
#include <string>
#include <tuple>

#include "SwitchTestSupport.h"
#include "engine/Resources.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "level/ChannelSymbol.h"
#include "level/Lever.h"
#include "level/LeverButton.h"

namespace tovarra::test {
namespace {

// The uniqueness test compares its set sizes with the length of this list, so a new channel is
// covered once it is added here by hand.
constexpr ColorType kAllChannels[] = {ColorType::Red,   ColorType::Blue,   ColorType::Purple,
                                      ColorType::Green, ColorType::Yellow, ColorType::Cyan,
                                      ColorType::Orange};

// Adds symbol building to the switch fixture. A symbol is created and configured first, then a
// frame is run before its channel, picture or colour is read.
class ChannelSymbolTest : public SwitchTest {
protected:
    ChannelSymbol& AddSymbol(eng::GameObject& parent, bool showShape = true) {
        eng::GameObject& object = world.CreateObject("Symbol", &parent);
        // Every symbol starts with the lever knob picture, so a test can tell whether the
        // channel's picture replaced it.
        object.AddComponent<eng::SpriteRenderer>()->sprite.path = "sprites/level/lever_knob.svg";
        auto* symbol = object.AddComponent<ChannelSymbol>();
        symbol->showShape = showShape;
        return *symbol;
    }
    // Dereferences without a check. Symbols from AddSymbol always have a sprite renderer, but one
    // placed on a line renderer, like the cable below, must not be passed here.
    static const eng::SpriteRenderer& RendererOf(const ChannelSymbol& symbol) {
        return *symbol.GetComponent<eng::SpriteRenderer>();
    }
};

// Sets drop duplicates, so two channels sharing a shape would leave six entries against seven
// channels and fail the size checks.
TEST(ChannelLookTest, EveryChannelHasItsOwnShapeColourAndPicture) {
    std::set<ChannelShape> shapes;
    std::set<std::string> sprites;
    std::set<std::tuple<float, float, float>> colours;
    for (ColorType channel : kAllChannels) {
        SCOPED_TRACE(NameOf(channel));
        const ChannelLook& look = LookOf(channel);
        shapes.insert(look.shape);
        sprites.insert(std::string(look.symbolSprite));
        colours.insert({look.color.r, look.color.g, look.color.b});
        EXPECT_TRUE(eng::Resources::Exists(look.symbolSprite));
        // The picture is the shape the table names.
        std::string shapeName(eng::EnumNames<ChannelShape>::kNames[static_cast<int>(look.shape)]);
        for (char& letter : shapeName) {
            // std::tolower is undefined for negative values other than EOF, and plain char may be
            // signed, hence the cast to unsigned char first.
            letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
        }
        EXPECT_EQ(look.symbolSprite, "sprites/level/channel_" + shapeName + ".svg");
    }
    EXPECT_EQ(shapes.size(), std::size(kAllChannels));
    EXPECT_EQ(sprites.size(), std::size(kAllChannels));
    EXPECT_EQ(colours.size(), std::size(kAllChannels));
    // The pairs colour-blind players confuse most differ in shape.
    EXPECT_NE(LookOf(ColorType::Red).shape, LookOf(ColorType::Green).shape);
    EXPECT_NE(LookOf(ColorType::Blue).shape, LookOf(ColorType::Purple).shape);
    EXPECT_EQ(NameOf(static_cast<ColorType>(42)), "Red") << "unknown numbers fall back";
}

TEST_F(ChannelSymbolTest, FollowsTheChannelOfWhatItSitsOn) {
    eng::GameObject& room = MakeGroup("Room");
    for (ColorType channel : kAllChannels) {
        SCOPED_TRACE(NameOf(channel));
        Lever& lever = MakeLever("Lever", channel, &room);
        LeverButton& plate = MakePlate("Plate", channel, &room);
        ProbeListener& listener = MakeListener("Gate", channel, &room);
        // This symbol's direct parent is a plain group, so it has to find the channel further up,
        // on the listener.
        eng::GameObject& deep = MakeGroup("Bracket", &listener.gameObject());
        ChannelSymbol* symbols[] = {&AddSymbol(lever.gameObject()), &AddSymbol(plate.gameObject()),
                                    &AddSymbol(deep)};
        // One frame lets the symbols take up their channel before they are checked.
        Frames(1);
        for (ChannelSymbol* symbol : symbols) {
            EXPECT_EQ(symbol->shownChannel(), channel);
            EXPECT_EQ(RendererOf(*symbol).sprite.path, LookOf(channel).symbolSprite);
            EXPECT_EQ(RendererOf(*symbol).color, LookOf(channel).color);
        }
    }
}

// The chain is Cable, Plug, plug symbol, badge. Only the cable is given a channel, so Cyan on the
// lower two shows that it came down from the symbol above.
TEST_F(ChannelSymbolTest, TintOnlyKeepsThePictureAndPartsFollowTheSymbolAbove) {
    eng::GameObject& cable = MakeGroup("Cable");
    cable.AddComponent<eng::LineRenderer>();
    auto* cableSymbol = cable.AddComponent<ChannelSymbol>();
    // No lever, plate or listener stands above the cable, so its symbol shows this type of its
    // own.
    cableSymbol->type = ColorType::Cyan;
    cableSymbol->showShape = false;
    eng::GameObject& plug = MakeGroup("Plug", &cable);
    ChannelSymbol& plugSymbol = AddSymbol(plug, /*showShape=*/false);
    ChannelSymbol& badge = AddSymbol(plugSymbol.gameObject());
    Frames(1);

    // The cable has no sprite renderer; its symbol tints the line renderer instead.
    EXPECT_EQ(cable.GetComponent<eng::LineRenderer>()->color, LookOf(ColorType::Cyan).color);
    EXPECT_EQ(plugSymbol.shownChannel(), ColorType::Cyan);
    // With showShape off, the starting picture survives and just the channel is taken over.
    EXPECT_EQ(RendererOf(plugSymbol).sprite.path, "sprites/level/lever_knob.svg");
    EXPECT_EQ(badge.shownChannel(), ColorType::Cyan);
    // The badge began with the same knob picture, but showShape is on by default, so it was
    // replaced.
    EXPECT_EQ(RendererOf(badge).sprite.path, LookOf(ColorType::Cyan).symbolSprite);
}

TEST_F(ChannelSymbolTest, ASymbolThatDoesNotFollowShowsItsOwnChannel) {
    eng::GameObject& room = MakeGroup("Room");
    Lever& lever = MakeLever("Lever", ColorType::Red, &room);
    ChannelSymbol& symbol = AddSymbol(lever.gameObject());
    // The lever above is Red and the symbol's own type is Orange, so the shown channel reveals
    // which source was used.
    symbol.followOwner = false;
    symbol.type = ColorType::Orange;
    Frames(1);
    EXPECT_EQ(symbol.shownChannel(), ColorType::Orange);
}

}  // namespace
}  // namespace tovarra::test
