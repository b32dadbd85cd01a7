/*
 * Reports the buttons and labels a player can see and taps a button by its object path. Both List
 * and Tap rest on Collect, which walks the canvas batches, drops what is faded out, masked away or
 * off the screen, and tests by raycast whether a tap would reach each button. Tap then looks for a
 * match that accepts the click, and otherwise explains the refusal. Nothing is kept between calls,
 * so each one sees the world as it is at that moment.
 */
#include "engine/ui/UIExplorer.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>

#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasTraversal.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIRaycaster.h"

namespace eng {
namespace {

// What shows of the element, in screen points: its bounds cut by the masks above it.
Rect ScreenRectOf(const CanvasBatch& batch, const UINode& node) {
    Rect bounds = node.CanvasBounds();
    // Intersects the two rects: bounds from 100 to 300 under a mask from 200 to 400 leave 200 to
    // 300. Without overlap the difference is negative and is raised to 0, which Collect takes as
    // fully masked.
    if (node.clip) {
        float left = std::max(bounds.x, node.clip->x);
        float bottom = std::max(bounds.y, node.clip->y);
        float right = std::min(bounds.xMax(), node.clip->xMax());
        float top = std::min(bounds.yMax(), node.clip->yMax());
        bounds = {left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom)};
    }
    // Only two opposite corners are mapped, which relies on the canvas-to-screen mapping keeping
    // the axes aligned.
    Vec2 low = batch.rootCanvas->CanvasToScreen({bounds.x, bounds.y});
    Vec2 high = batch.rootCanvas->CanvasToScreen({bounds.xMax(), bounds.yMax()});
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

bool OnScreen(const Rect& screenRect) {
    Vec2 pixels = Canvas::ScreenPixels();
    return screenRect.Overlaps(Rect{0.0f, 0.0f, pixels.x, pixels.y});
}

std::string Trimmed(std::string text) {
    auto blank = [](char c) { return c == ' ' || c == '\n' || c == '\t'; };
    while (!text.empty() && blank(text.back())) {
        text.pop_back();
    }
    std::size_t start = 0;
    while (start < text.size() && blank(text[start])) {
        ++start;
    }
    return text.substr(start);
}

// Joins the non-blank labels under the button with single spaces, so "Play" and "x2" become "Play
// x2". Blank labels are skipped before the separator is added, which avoids doubled spaces.
std::string ButtonText(const Button& button) {
    std::string text;
    for (const Label* label : button.GetComponentsInChildren<Label>()) {
        std::string plain = Trimmed(label->PlainText());
        if (plain.empty()) {
            continue;
        }
        if (!text.empty()) {
            text += ' ';
        }
        text += plain;
    }
    return text;
}

// Empty when the button's target is missing or is some other kind of graphic.
std::string ButtonSprite(const Button& button) {
    const auto* image = dynamic_cast<const Image*>(button.Target());
    return image != nullptr ? image->sprite.path : std::string{};
}

// A tap lands at the centre of what the player sees.
void MarkCover(const std::vector<CanvasBatch>& batches, const Button& button, UIElementInfo& info) {
    // info.screenRect must be filled in before this call. It is already cut by the masks, so the
    // centre of a half-hidden button is the centre of its visible half.
    auto hit = UIRaycaster::Raycast(batches, info.screenRect.Center());
    // The hit is compared by its owning button rather than by graphic, so whichever graphic
    // ButtonFor ties to this button counts as reaching it.
    if (hit && UIRaycaster::ButtonFor(*hit) == &button) {
        return;
    }
    info.covered = true;
    // With no hit at all, coveredBy stays empty; Tap words its message from that.
    if (hit) {
        info.coveredBy = hit->graphic->gameObject().Path();
    }
}

// The button pointer is borrowed from the world, so the list is good only while those objects
// live.
struct VisibleButton {
    Button* button;
    UIElementInfo info;
};

// Either output may be null: List wants the elements, Tap only the buttons. Results follow batch
// and node order, which decides the button Tap tries first when several share a path.
void Collect(const World& world, std::vector<UIElementInfo>* elements,
             std::vector<VisibleButton>* buttons) {
    // The raycasts for covers reuse these batches, so the listing and the hit tests see the same
    // state.
    std::vector<CanvasBatch> batches = CanvasTraversal::Collect(world);
    for (const CanvasBatch& batch : batches) {
        for (const UINode& node : batch.nodes) {
            if (node.group.alpha <= 0.0f) {
                continue;
            }
            Rect screenRect = ScreenRectOf(batch, node);
            // The size test applies only under a mask, where an empty rect means that nothing
            // shows through.
            if (!OnScreen(screenRect) ||
                (node.clip && (screenRect.width <= 0 || screenRect.height <= 0))) {
                continue;
            }
            for (Button* button : node.object->GetComponents<Button>()) {
                if (!button->enabled()) {
                    continue;
                }
                UIElementInfo info;
                info.kind = UIElementInfo::Kind::Button;
                info.path = node.object->Path();
                info.text = ButtonText(*button);
                info.sprite = ButtonSprite(*button);
                info.interactable = button->IsInteractable();
                info.screenRect = screenRect;
                MarkCover(batches, *button, info);
                if (elements != nullptr) {
                    // Copied here because the same info may be moved into the button list just
                    // below.
                    elements->push_back(info);
                }
                if (buttons != nullptr) {
                    buttons->push_back({button, std::move(info)});
                }
            }
            if (elements == nullptr) {
                continue;
            }
            for (const Label* label : node.object->GetComponents<Label>()) {
                // The test is on the raw text, so a label holding only spaces or markup is still
                // listed, with whatever PlainText and trimming leave.
                if (!label->enabled() || label->text.empty()) {
                    continue;
                }
                UIElementInfo info;
                info.path = node.object->Path();
                info.text = Trimmed(label->PlainText());
                info.screenRect = screenRect;
                elements->push_back(std::move(info));
            }
        }
    }
}

// Searches the whole subtree without looking at visibility, which lets Tap tell a hidden button
// from a path that has none.
bool ExistsWithButton(const GameObject& object, std::string_view path) {
    if (object.GetComponent<Button>() != nullptr && object.Path() == path) {
        return true;
    }
    return std::any_of(object.children().begin(), object.children().end(),
                       [&](const auto& child) { return ExistsWithButton(*child, path); });
}

}  // namespace

std::vector<UIElementInfo> UIExplorer::List(const World& world) {
    std::vector<UIElementInfo> elements;
    Collect(world, &elements, nullptr);
    return elements;
}

// Splits the elements into two arrays, keeping their order. The rect is written as x, y, width,
// height; the cover and sprite keys appear only when they apply, so a reader must treat them as
// optional.
Json UIExplorer::ToJson(const std::vector<UIElementInfo>& elements) {
    Json buttons = Json::array();
    Json labels = Json::array();
    for (const UIElementInfo& element : elements) {
        Json entry{{"path", element.path},
                   {"text", element.text},
                   {"rect", Json::array({element.screenRect.x, element.screenRect.y,
                                         element.screenRect.width, element.screenRect.height})}};
        if (element.kind == UIElementInfo::Kind::Button) {
            entry["interactable"] = element.interactable;
            if (element.covered) {
                entry["covered"] = true;
                entry["coveredBy"] = element.coveredBy;
            }
            if (!element.sprite.empty()) {
                entry["sprite"] = element.sprite;
            }
            buttons.push_back(std::move(entry));
        } else {
            labels.push_back(std::move(entry));
        }
    }
    return Json{{"buttons", std::move(buttons)}, {"labels", std::move(labels)}};
}

// Several objects can share a path, so a refused match does not end the search. If none is
// clicked, the refusal noted on the way is returned.
TapResult UIExplorer::Tap(const World& world, std::string_view path) {
    std::vector<VisibleButton> buttons;
    Collect(world, nullptr, &buttons);
    std::optional<TapResult> refusal;
    for (VisibleButton& visible : buttons) {
        if (visible.info.path != path) {
            continue;
        }
        if (!visible.info.interactable) {
            // value_or keeps an earlier refusal, while the covered case below overwrites one. A
            // disabled match and a covered match therefore report Covered in either order.
            refusal = refusal.value_or(TapResult{TapOutcome::NotInteractable, {}});
        } else if (visible.info.covered) {
            std::string by = visible.info.coveredBy.empty()
                                 ? std::string("nothing that catches taps")
                                 : "'" + visible.info.coveredBy + "'";
            refusal =
                TapResult{TapOutcome::Covered, fmt::format("the button is covered by {}", by)};
        } else if (visible.button->Tap()) {
            // Returns at once, so one call clicks one button and the list is not touched after
            // click handlers may have changed the world.
            return {TapOutcome::Clicked, std::string(Describe(TapOutcome::Clicked))};
        }
    }
    if (!refusal) {
        // No match left a refusal, so the full object tree decides between the two remaining
        // outcomes.
        bool exists = std::any_of(world.roots().begin(), world.roots().end(),
                                  [&](const auto& root) { return ExistsWithButton(*root, path); });
        refusal = TapResult{exists ? TapOutcome::NotVisible : TapOutcome::NotFound, {}};
    }
    // Only the covered case wrote its own message; the others take the general wording here.
    if (refusal->message.empty()) {
        refusal->message = std::string(Describe(refusal->outcome));
    }
    return *refusal;
}

std::string_view UIExplorer::Describe(TapOutcome outcome) {
    switch (outcome) {
        case TapOutcome::Clicked:
            return "clicked";
        case TapOutcome::NotFound:
            return "no button at that path";
        case TapOutcome::NotVisible:
            return "the button is not visible";
        case TapOutcome::NotInteractable:
            return "the button is not interactable";
        case TapOutcome::Covered:
            return "the button is covered by another element";
    }
    // Reached only by a value outside the enum.
    return "unknown";
}

}  // namespace eng
