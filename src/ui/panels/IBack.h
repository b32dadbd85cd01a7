#pragma once

namespace tovarra {

// Whatever the device's back key can reach: the topmost open panel receives it.
class IBack {
public:
    virtual ~IBack() = default;
    virtual void OnBack() = 0;
};

}  // namespace tovarra
