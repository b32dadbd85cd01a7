#pragma once

#include "economy/RewardData.h"
#include "engine/Archive.h"

// Reward entries set in content: {"amount": 300, "currency": "Gold", "icon": "sprites/..."}.
template <>
struct eng::FieldCodec<tovarra::RewardData> {
    static void Write(const tovarra::RewardData& v, Json& out, Archive& a);
    // Refuses an entry that is not an object or has a field of the wrong kind, so the archive's
    // report names the field holding it.
    static bool Read(const Json& j, tovarra::RewardData& v, Archive& a);
};
