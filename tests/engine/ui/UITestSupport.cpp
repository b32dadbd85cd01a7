/*
 * Implements the shared fixture for UI tests and its predictable text engine. SetUp installs a UI
 * system with fake text and sprite sources, the builders create canvases, boxes, buttons and
 * labels in the fixture's world, and the pointer helpers inject an event and step a frame. The
 * text and sprite sources are process-wide, so TearDown has to undo what SetUp installed.
 */
#include "UITestSupport.h"

#include "engine/render/Screen.h"

namespace eng::test {

// Width is codepoints times half the size: "Play" at size 80 measures 4 * 0.5 * 80 = 160. Empty
// text measures 0.
float FixedWidthTextEngine::Measure(const TextFont&, std::string_view utf8, float size) {
    float codepoints = 0.0f;
    for (char c : utf8) {
        // UTF-8 continuation bytes have 10 as their top bits and are skipped, so a two-byte letter
        // counts once.
        codepoints += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1.0f : 0.0f;
    }
    return codepoints * kAdvanceEm * size;
}

// Draws nothing and only reports sizes. The counter goes up first, so texture ids start at 1001
// and differ for each call. The outline is added on both sides: "Play" at 80 pixels with an
// outline of 4 gives 168 by 88.
std::optional<RasterizedText> FixedWidthTextEngine::Rasterize(const TextFont& face,
                                                              std::string_view utf8, int pixelSize,
                                                              int outlinePixels) {
    ++rasterized;
    RasterizedText raster;
    raster.texture = TextureId{static_cast<uint32_t>(1000 + rasterized)};
    float size = static_cast<float>(pixelSize);
    raster.pixels = {Measure(face, utf8, size) + 2.0f * outlinePixels, size + 2.0f * outlinePixels};
    raster.ascentPixels = kAscentEm * size + outlinePixels;
    raster.leftPixels = static_cast<float>(outlinePixels);
    return raster;
}

void UITest::SetUp() {
    Screen::ResetToReference();
    world.AddSystem(std::make_unique<UISystem>());
    auto textEngine = std::make_unique<FixedWidthTextEngine>();
    // Plain pointers are kept before ownership moves away, so tests can still reach the fakes;
    // they are valid only until TearDown.
    text = textEngine.get();
    UIResources::SetTextEngine(std::move(textEngine));
    auto spriteSource = std::make_unique<FakeSpriteSource>();
    sprites = spriteSource.get();
    UIResources::SetSpriteSource(std::move(spriteSource));
}

void UITest::TearDown() {
    Screen::ResetToReference();
    UIResources::SetTextEngine(nullptr);
    UIResources::SetSpriteSource(nullptr);
    UIResources::SetInlineSprites(UIResources::DefaultInlineSprites());
}

GameObject& UITest::MakeCanvas(const std::string& name, int sortOrder, float match) {
    GameObject& object = world.CreateObject(name);
    auto* canvas = object.AddComponent<Canvas>();
    canvas->sortOrder = sortOrder;
    canvas->matchWidthOrHeight = match;
    return object;
}

GameObject& UITest::MakeBox(GameObject& parent, const std::string& name, Vec2 center, Vec2 size) {
    GameObject& object = world.CreateObject(name, &parent);
    auto* rect = object.AddComponent<RectTransform>();
    // Both anchors at the corner make the position count from the parent's bottom-left, not its
    // centre.
    rect->anchorMin = rect->anchorMax = {0.0f, 0.0f};
    rect->anchoredPosition = center;
    rect->sizeDelta = size;
    return object;
}

GameObject& UITest::MakeButton(GameObject& parent, const std::string& name, Vec2 center, Vec2 size,
                               int* clicks) {
    GameObject& object = MakeBox(parent, name, center, size);
    object.AddComponent<Image>();
    auto* button = object.AddComponent<Button>();
    // The listener stores the pointer itself, so the counter must outlive every click on the
    // button.
    if (clicks != nullptr) {
        button->onClick.Add([clicks] { ++*clicks; });
    }
    return object;
}

Label& UITest::AddLabel(GameObject& parent, const std::string& name, const std::string& value) {
    GameObject& object = world.CreateObject(name, &parent);
    object.AddComponent<RectTransform>()->Stretch();
    auto* label = object.AddComponent<Label>();
    label->text = value;
    return *label;
}

void UITest::Press(Vec2 canvasPoint, int pointer) {
    ui().InjectPointer({pointer, PointerPhase::Down, OnScreen(canvasPoint)});
    Frame();
}

void UITest::Release(Vec2 canvasPoint, int pointer) {
    ui().InjectPointer({pointer, PointerPhase::Up, OnScreen(canvasPoint)});
    Frame();
}

// Press and release fall in separate frames, so a tap advances the world by two.
void UITest::TapAt(Vec2 canvasPoint, int pointer) {
    Press(canvasPoint, pointer);
    Release(canvasPoint, pointer);
}

}  // namespace eng::test
