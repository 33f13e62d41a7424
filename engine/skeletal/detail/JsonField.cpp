/*
 * Walks a parsed JSON tree one value at a time, each step carrying the path that led there. Field,
 * OptionalField and At hand out a child with a longer path; the reading methods check the kind
 * through Expect, then the range, and return a plain value. Whatever does not fit ends in Fail,
 * whose exception leaves the whole reading at the first fault. A JsonField refers to its value
 * without owning it, so the JSON tree must outlive every field made from it.
 */
#include "engine/skeletal/detail/JsonField.h"

#include <cmath>
#include <sstream>

#include <nlohmann/json.hpp>

namespace eng::skeletal_detail {

namespace {

std::string KindText(const nlohmann::json& v) {
    if (v.is_number()) return "a number";
    if (v.is_object()) return "an object";
    if (v.is_array()) return "an array";
    if (v.is_boolean()) return "true or false";
    if (v.is_null()) return "null";
    return "a string";
}

}  // namespace

std::string NumberText(double value) {
    std::ostringstream out;
    // Default stream formatting keeps six significant digits and drops trailing zeros: 2.5 gives
    // "2.5", where std::to_string would give "2.500000".
    out << value;
    return out.str();
}

void JsonField::Fail(const std::string& reason) const {
    throw FieldFault{path_, reason};
}

void JsonField::Expect(bool ok, const char* expected) const {
    if (!ok) Fail(std::string("expected ") + expected + ", found " + KindText(value_));
}

void JsonField::AllowOnly(std::initializer_list<std::string_view> keys) const {
    Expect(value_.is_object(), "an object");
    for (auto it = value_.begin(); it != value_.end(); ++it) {
        bool known = false;
        for (std::string_view k : keys) known = known || k == it.key();
        // The root has an empty path, so its keys stand alone: "bones" there, but
        // "armatures[0].bones" further down.
        if (!known) JsonField(*it, path_.empty() ? it.key() : path_ + "." + it.key()).Fail("unknown field");
    }
}

JsonField JsonField::Field(std::string_view key) const {
    std::optional<JsonField> field = OptionalField(key);
    // The absent field has no value, so the parent's value stands in; Fail reads only the path,
    // which names the missing key.
    if (!field) JsonField(value_, path_.empty() ? std::string(key) : path_ + "." + std::string(key)).Fail("missing");
    return *field;
}

std::optional<JsonField> JsonField::OptionalField(std::string_view key) const {
    Expect(value_.is_object(), "an object");
    auto it = value_.find(key);
    // Only an absent key counts as missing. A key present with null comes back as a field and
    // fails at the later kind check.
    if (it == value_.end()) return std::nullopt;
    return JsonField(*it, path_.empty() ? std::string(key) : path_ + "." + std::string(key));
}

std::size_t JsonField::Count(std::size_t maxCount) const {
    Expect(value_.is_array(), "an array");
    if (value_.size() > maxCount) Fail("more than " + std::to_string(maxCount) + " entries");
    return value_.size();
}

JsonField JsonField::At(std::size_t index) const {
    // Call Count first and stay below its result: an index past the end raises the JSON library's
    // own exception, not a FieldFault.
    return JsonField(value_.at(index), path_ + "[" + std::to_string(index) + "]");
}

bool JsonField::IsArray() const {
    return value_.is_array();
}

bool JsonField::IsString() const {
    return value_.is_string();
}

float JsonField::Number(float min, float max) const {
    Expect(value_.is_number(), "a number");
    const double v = value_.get<double>();
    // Both bounds are inclusive and are compared before narrowing to float. NaN would pass both
    // comparisons, hence the separate finite test.
    if (!std::isfinite(v) || v < min || v > max)
        Fail(NumberText(v) + " is outside " + NumberText(min) + ".." + NumberText(max));
    return static_cast<float>(v);
}

int JsonField::Integer(int min, int max) const {
    // A number written as 3.0 is stored as floating point and refused here, even though its value
    // is whole.
    Expect(value_.is_number_integer(), "a whole number");
    const long long v = value_.get<long long>();
    // Compared as long long, so 3000000000 is refused by its true value instead of being altered
    // by the cast to int.
    if (v < min || v > max) Fail(std::to_string(v) + " is outside " + std::to_string(min) + ".." + std::to_string(max));
    return static_cast<int>(v);
}

bool JsonField::Bool() const {
    Expect(value_.is_boolean(), "true or false");
    return value_.get<bool>();
}

std::string JsonField::Name() const {
    std::string s = Text();
    if (s.empty()) Fail("empty; a name is needed");
    return s;
}

std::string JsonField::Text() const {
    Expect(value_.is_string(), "a string");
    return value_.get<std::string>();
}

glm::vec4 JsonField::Colour() const {
    Expect(value_.is_array() && value_.size() == 4, "four numbers (red, green, blue, alpha)");
    glm::vec4 c;
    for (int i = 0; i < 4; ++i) c[i] = At(static_cast<std::size_t>(i)).Number(0, 1);
    return c;
}

float JsonField::Number(std::string_view key, float min, float max, float fallback) const {
    // The fallback is returned without a range check, so it may lie outside min..max; a field that
    // is present must still pass both checks.
    std::optional<JsonField> field = OptionalField(key);
    return field ? field->Number(min, max) : fallback;
}

}  // namespace eng::skeletal_detail
