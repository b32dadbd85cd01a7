/*
 * Converts reward entries to and from JSON, with the currency written as a name. Read builds a new
 * entry in which absent fields keep their defaults, and one field of the wrong kind refuses the
 * whole entry and leaves the caller's value unchanged.
 */
#include "economy/RewardDataField.h"

#include <array>
#include <nlohmann/json.hpp>
#include <string_view>

namespace {

// The position in this list is the enum value: Write indexes by it and ReadCurrency casts it back,
// so "Heart" at 1 stands for currency 1. Keep the order in step with the enum.
constexpr std::array<std::string_view, 3> kCurrencyNames{"Gold", "Heart", "Skin"};

bool ReadCurrency(const nlohmann::json& j, tovarra::Currency& currency) {
    if (!j.is_string()) {
        return false;
    }
    const auto& text = j.get_ref<const std::string&>();
    for (std::size_t i = 0; i < kCurrencyNames.size(); ++i) {
        // The match is exact, so "gold" is refused.
        if (kCurrencyNames[i] == text) {
            currency = static_cast<tovarra::Currency>(i);
            return true;
        }
    }
    return false;
}

}  // namespace

void eng::FieldCodec<tovarra::RewardData>::Write(const tovarra::RewardData& v, Json& out,
                                                 Archive&) {
    const auto index = static_cast<std::size_t>(v.currency);
    out = nlohmann::json::object();
    out["amount"] = v.amount;
    out["currency"] =
        index < kCurrencyNames.size() ? std::string(kCurrencyNames[index]) : std::to_string(index);
    out["icon"] = v.icon;
    out["change"] = v.change;
}

bool eng::FieldCodec<tovarra::RewardData>::Read(const Json& j, tovarra::RewardData& v, Archive&) {
    if (!j.is_object()) {
        return false;
    }
    tovarra::RewardData read;
    if (const auto it = j.find("amount"); it != j.end()) {
        // 300 passes, but 300.0 is a floating-point number in JSON and is refused.
        if (!it->is_number_integer()) {
            return false;
        }
        read.amount = it->get<std::int32_t>();
    }
    // An absent currency skips ReadCurrency and stays Gold.
    if (const auto it = j.find("currency"); it != j.end() && !ReadCurrency(*it, read.currency)) {
        return false;
    }
    if (const auto it = j.find("icon"); it != j.end()) {
        if (!it->is_string()) {
            return false;
        }
        read.icon = it->get<std::string>();
    }
    if (const auto it = j.find("change"); it != j.end()) {
        if (!it->is_number_integer()) {
            return false;
        }
        read.change = it->get<std::int32_t>();
    }
    v = std::move(read);
    return true;
}
