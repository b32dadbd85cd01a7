#pragma once

#include <string_view>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Log.h"

// Panels wire their parts by path once when they are set up; a part the content lacks is
// logged with the panel's name and left empty, so the panel still opens without it.
namespace tovarra::panel_parts {

template <typename T>
eng::Handle<T> PartAt(eng::GameObject& root, std::string_view path, std::string_view owner) {
    eng::GameObject* found = root.Find(path);
    T* part = found != nullptr ? found->template GetComponent<T>() : nullptr;
    if (part == nullptr) {
        eng::Log::Warn("{}: nothing to use at {}", owner, path);
        return {};
    }
    return eng::Handle<T>(part);
}

inline eng::Handle<eng::GameObject> ObjectAt(eng::GameObject& root, std::string_view path,
                                             std::string_view owner) {
    eng::GameObject* found = root.Find(path);
    if (found == nullptr) {
        eng::Log::Warn("{}: no object at {}", owner, path);
        return {};
    }
    return eng::Handle<eng::GameObject>(found);
}

inline void SetActive(const eng::Handle<eng::GameObject>& object, bool shown) {
    if (eng::GameObject* found = object.Get()) {
        found->SetActive(shown);
    }
}

inline bool IsActive(const eng::Handle<eng::GameObject>& object) {
    const eng::GameObject* found = object.Get();
    return found != nullptr && found->activeSelf();
}

}  // namespace tovarra::panel_parts
