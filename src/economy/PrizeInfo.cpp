/*
 * Converts a crate prize to and from a JSON object, leaving the type to its own codec. Reading
 * fills a fresh prize and hands it over after the last check, so a refused entry leaves the
 * caller's value as it was.
 */
#include "economy/PrizeInfo.h"

#include <nlohmann/json.hpp>

void eng::FieldCodec<tovarra::PrizeInfo>::Write(const tovarra::PrizeInfo& v, Json& out,
                                                Archive& a) {
    out = Json::object();
    FieldCodec<tovarra::PrizeType>::Write(v.type, out["type"], a);
    out["id"] = v.id;
    out["icon"] = v.icon;
}

bool eng::FieldCodec<tovarra::PrizeInfo>::Read(const Json& j, tovarra::PrizeInfo& v, Archive& a) {
    if (!j.is_object()) {
        return false;
    }
    tovarra::PrizeInfo read;
    if (const auto type = j.find("type"); type != j.end()) {
        if (!FieldCodec<tovarra::PrizeType>::Read(*type, read.type, a)) {
            return false;
        }
    }
    if (const auto id = j.find("id"); id != j.end()) {
        // Zero is accepted, as is a missing id; PaysCoins() then pays nothing.
        if (!ReadWholeNumber(*id, read.id) || read.id < 0) {
            return false;
        }
    }
    if (const auto icon = j.find("icon"); icon != j.end()) {
        if (!icon->is_string()) {
            return false;
        }
        read.icon = icon->get<std::string>();
    }
    v = std::move(read);
    return true;
}
