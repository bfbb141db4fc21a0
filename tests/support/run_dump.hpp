#pragma once
// The JSON dump of `selfdoc run`, read as JSON.
#include <string>

#include <nlohmann/json.hpp>

namespace support {

// The dump; a discarded value when the text is not JSON.
inline nlohmann::json parsedDump(const std::string& json) { return nlohmann::json::parse(json, nullptr, false); }

// A field of the dump that holds bytes as hex digits (stdout, a file), as bytes.
inline std::string dumpBytes(const nlohmann::json& dump, const std::string& field) {
    std::string bytes;
    if (!dump.is_object() || !dump.contains(field) || !dump[field].is_string()) return bytes;
    const std::string hex = dump[field].get<std::string>();
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return bytes;
}

// Whether a row of the dump's screen begins with `text`.
inline bool someRowBegins(const nlohmann::json& dump, const std::string& text) {
    if (!dump.is_object() || !dump.contains("screen")) return false;
    for (const nlohmann::json& row : dump["screen"])
        if (row.is_string() && row.get<std::string>().rfind(text, 0) == 0) return true;
    return false;
}

}  // namespace support
