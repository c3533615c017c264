#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A JSON value, as the store's error answers need it read.
struct JsonValue
{
    enum class Kind { Null, Bool, Number, String, Array, Object };
    Kind kind = Kind::Null;
    bool boolean = false;
    double number = 0;
    std::string text; // a string, UTF-8
    std::vector<JsonValue> items;
    std::vector<std::pair<std::string, JsonValue>> members;

    // The member named name of an object; null when there is none.
    const JsonValue* member(std::string_view name) const;
    // A member's string; empty when missing or not a string.
    std::string memberText(std::string_view name) const;
};

// Parses a whole text (RFC 8259; nesting up to 64 deep). False when it is not JSON.
bool ParseJson(std::string_view text, JsonValue* value);
