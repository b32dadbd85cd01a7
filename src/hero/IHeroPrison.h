#pragma once

namespace tovarra {

// A prison, as the heroes see it: a hero carrying a key hands it over on contact.
class IHeroPrison {
public:
    virtual ~IHeroPrison() = default;

    // The hero carrying key `index` touched the prison.
    virtual void OnKey(int index) = 0;
};

}  // namespace tovarra
