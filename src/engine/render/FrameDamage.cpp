/*
 * Works out which output rectangles differ between two frames by comparing their draw lists. Items
 * are paired by position; a pair that differs adds its old and its new bounds, and the rectangles
 * are then merged. An empty result means no visible difference, while nullopt means the lists
 * could not be paired. Both frames are projected with the same views and letterbox, and textures
 * are compared by id, so a change in those or in a texture's pixels has to be handled by the
 * caller.
 */
#include "engine/render/FrameDamage.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng {
namespace {

// Leaves out sequence and firstIndex, which say where an item sits and not how it looks. The equal
// indexCount lets SameItem walk both items with one counter.
bool SameKey(const DrawItem& a, const DrawItem& b) {
    return a.space == b.space && a.sortingLayer == b.sortingLayer &&
           a.orderInLayer == b.orderInLayer && a.texture == b.texture &&
           a.indexCount == b.indexCount && a.clip == b.clip && a.blend == b.blend;
}

// The same triangles with the same corners, wherever they sit in their lists.
bool SameItem(const DrawList& previous, const DrawItem& before, const DrawList& current,
              const DrawItem& now) {
    if (!SameKey(before, now)) {
        return false;
    }
    const auto& oldIndices = previous.indices();
    const auto& newIndices = current.indices();
    const auto& oldVertices = previous.vertices();
    const auto& newVertices = current.vertices();
    for (uint32_t k = 0; k < now.indexCount; ++k) {
        // Corners are compared through the indices, not the indices themselves: if an earlier item
        // grows by four vertices, index 4 becomes 8 yet reaches the same corner.
        if (!(oldVertices[oldIndices[before.firstIndex + k]] ==
              newVertices[newIndices[now.firstIndex + k]])) {
            return false;
        }
    }
    return true;
}

Rect Join(const Rect& a, const Rect& b) {
    float left = std::min(a.x, b.x);
    float bottom = std::min(a.y, b.y);
    return {left, bottom, std::max(a.xMax(), b.xMax()) - left,
            std::max(a.yMax(), b.yMax()) - bottom};
}

template <typename ToOutput>
std::optional<Rect> OutputBounds(const DrawList& list, const DrawItem& item, ToOutput toOutput) {
    // Without this an empty item would return the inverted starting extremes as its bounds.
    if (item.indexCount == 0) {
        return std::nullopt;
    }
    float left = std::numeric_limits<float>::max();
    float bottom = left;
    float right = std::numeric_limits<float>::lowest();
    float top = right;
    for (uint32_t k = 0; k < item.indexCount; ++k) {
        Vec2 p = toOutput(list.vertices()[list.indices()[item.firstIndex + k]].position);
        left = std::min(left, p.x);
        bottom = std::min(bottom, p.y);
        right = std::max(right, p.x);
        top = std::max(top, p.y);
    }
    // Rounds outwards to whole pixels after adding the margin: with a margin of 1, edges at 10.4
    // and 20.2 become 9 and 22. The item's clip is not applied, so the area may be larger than
    // what shows.
    left = std::floor(left - FrameDamage::kMarginPixels);
    bottom = std::floor(bottom - FrameDamage::kMarginPixels);
    right = std::ceil(right + FrameDamage::kMarginPixels);
    top = std::ceil(top + FrameDamage::kMarginPixels);
    return Rect{left, bottom, right - left, top - bottom};
}

// Within the output, or nothing when wholly outside it.
std::optional<Rect> OnOutput(const Rect& area, const Letterbox& box) {
    float left = std::max(area.x, 0.0f);
    float bottom = std::max(area.y, 0.0f);
    float right = std::min(area.xMax(), static_cast<float>(box.outputWidth));
    float top = std::min(area.yMax(), static_cast<float>(box.outputHeight));
    // Sharing just an edge with the output counts as outside. On an output 1920 wide, an area from
    // 1900 to 1950 is cut to 1900..1920.
    if (right <= left || top <= bottom) {
        return std::nullopt;
    }
    return Rect{left, bottom, right - left, top - bottom};
}

// Holds references to the views and letterbox, so it must not outlive them; Between uses it as a
// local.
class Collector {
public:
    Collector(const std::vector<CameraView>& views, const Letterbox& box)
        : views_(views), box_(box) {}

    void Add(const DrawList& list, const DrawItem& item) {
        if (item.space == DrawSpace::Screen) {
            AddBounds(OutputBounds(list, item, [&](Vec2 p) {
                return box_.ScreenToOutput(box_.ReferenceToScreen(p));
            }));
            return;
        }
        // Each camera may show the item at a different place, so it adds one area per view, and
        // none when there are no views.
        for (const CameraView& view : views_) {
            AddBounds(OutputBounds(list, item, [&](Vec2 p) {
                return box_.ScreenToOutput(view.WorldToScreen(p, box_));
            }));
        }
    }

    // False when the lists differ in shape, so items cannot be paired.
    bool Compare(const DrawList& previous, const DrawList& current) {
        const auto& before = previous.items();
        const auto& now = current.items();
        if (before.size() != now.size()) {
            return false;
        }
        for (std::size_t i = 0; i < now.size(); ++i) {
            if (!SameItem(previous, before[i], current, now[i])) {
                // The old place must be repainted to remove the item and the new place to show it.
                Add(previous, before[i]);
                Add(current, now[i]);
            }
        }
        return true;
    }

    std::vector<Rect>& regions() { return regions_; }

private:
    void AddBounds(const std::optional<Rect>& bounds) {
        if (!bounds) {
            return;
        }
        if (std::optional<Rect> visible = OnOutput(*bounds, box_)) {
            regions_.push_back(*visible);
        }
    }

    const std::vector<CameraView>& views_;
    const Letterbox& box_;
    std::vector<Rect> regions_;
};

// Edges that meet count as touching, so 0..10 and 10..20 can join into one strip.
bool Touch(const Rect& a, const Rect& b) {
    return a.x <= b.xMax() && b.x <= a.xMax() && a.y <= b.yMax() && b.y <= a.yMax();
}

}  // namespace

std::optional<std::vector<Rect>> FrameDamage::Between(
    const DrawList& previousWorld, const DrawList& world, const DrawList& previousScreen,
    const DrawList& screen, const std::vector<CameraView>& views, const Letterbox& box) {
    Collector collector(views, box);
    // Both comparisons add to the same collector; if either fails, what was gathered is dropped.
    if (!collector.Compare(previousScreen, screen) || !collector.Compare(previousWorld, world)) {
        return std::nullopt;
    }
    std::vector<Rect> regions = std::move(collector.regions());
    Merge(regions);
    return regions;
}

void FrameDamage::Merge(std::vector<Rect>& regions) {
    // Pairwise joining grows with the cube of the count; that many are one region anyway.
    constexpr std::size_t kJoinedOneByOne = 64;
    bool joined = regions.size() <= kJoinedOneByOne;
    // Starts over after each join, since the grown rectangle may now reach one already passed.
    // With spans 0..10, 20..30 and 10..20, the first joins the third to make 0..20, and the next
    // round takes in 20..30.
    while (joined) {
        joined = false;
        for (std::size_t i = 0; i < regions.size() && !joined; ++i) {
            for (std::size_t j = i + 1; j < regions.size(); ++j) {
                if (Touch(regions[i], regions[j])) {
                    regions[i] = Join(regions[i], regions[j]);
                    // j is greater than i, so erasing it leaves the joined rectangle at i in
                    // place.
                    regions.erase(regions.begin() + static_cast<std::ptrdiff_t>(j));
                    joined = true;
                    break;
                }
            }
        }
    }
    // Still too many, so one rectangle around them all replaces the list; it covers more area but
    // keeps the count within the limit.
    if (regions.size() > kMaxRegions) {
        Rect all = regions.front();
        for (const Rect& region : regions) {
            all = Join(all, region);
        }
        regions.assign(1, all);
    }
}

}  // namespace eng
