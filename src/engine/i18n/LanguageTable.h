#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace eng {

// The texts of one language: a flat JSON object from "/Group/Key" to text.
class LanguageTable {
public:
    // Reads a table file. Entries that are not texts are skipped; a missing or malformed file
    // gives an empty table. Every problem is logged with the file name.
    static LanguageTable Load(const std::filesystem::path& file);
    static LanguageTable Parse(std::string_view json, const std::string& source);

    const std::string* Find(std::string_view key) const;
    std::size_t size() const { return entries_.size(); }
    bool usable() const { return usable_; }

private:
    std::map<std::string, std::string, std::less<>> entries_;
    bool usable_ = false;
};

}  // namespace eng
