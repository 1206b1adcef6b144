#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace gx {

// Objects keep their keys in insertion (or document) order, so records go out in their fixed order.
using Json = nlohmann::ordered_json;
using OrderedJson = Json;

// Compact JSON text; invalid UTF-8 in strings is replaced rather than thrown.
inline std::string to_json_text(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace gx
