/*
 * Reads typed values out of a JSON tree and reports the first fault with the path to it. Field and
 * At hand out child nodes whose paths grow from their parent's, and the value accessors check the
 * kind before they convert. Failures all end in Fail, which throws, so code after a failed check
 * does not run. A node only refers to its JSON value, so the document must outlive the nodes made
 * from it.
 */
#include "game/scene/detail/JsonNode.h"

#include <cmath>
#include <sstream>

#include <nlohmann/json.hpp>

namespace game::scene_detail {

// The stream's default precision is six significant digits, so 1234567 comes out as 1.23457e+06.
std::string NumberText(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

namespace {

std::string KindText(const nlohmann::json& v) {
    if (v.is_number()) return "a number";
    if (v.is_object()) return "an object";
    if (v.is_array()) return "an array";
    if (v.is_boolean()) return "true or false";
    if (v.is_null()) return "null";
    // A parsed document has no other kind left at this point.
    return "a string";
}

// For 0 and 5 this gives "above 0 and at most 5" or "0..5".
std::string RangeText(double min, double max, bool aboveMin) {
    return aboveMin ? "above " + NumberText(min) + " and at most " + NumberText(max)
                    : NumberText(min) + ".." + NumberText(max);
}

}  // namespace

void JsonNode::Fail(const std::string& reason) const {
    throw FieldError{path_, reason};
}

void JsonNode::Expect(bool ok, const char* expected) const {
    if (!ok) Fail(std::string("expected ") + expected + ", found " + KindText(value_));
}

void JsonNode::AllowOnly(std::initializer_list<std::string_view> keys) const {
    Expect(value_.is_object(), "an object");
    for (auto it = value_.begin(); it != value_.end(); ++it) {
        bool known = false;
        for (std::string_view k : keys) known = known || k == it.key();
        // The child node is made only to carry the longer path. At the root the path is empty and
        // no dot is added: "steps", not ".steps".
        if (!known) JsonNode(*it, path_.empty() ? it.key() : path_ + "." + it.key()).Fail("unknown field");
    }
}

JsonNode JsonNode::Field(std::string_view key) const {
    std::optional<JsonNode> field = OptionalField(key);
    // There is no value to refer to, so the parent's is passed along; Fail uses only the path.
    if (!field) JsonNode(value_, path_.empty() ? std::string(key) : path_ + "." + std::string(key)).Fail("missing");
    return *field;
}

// A field that is present but null counts as present, and the accessor called on it then reports
// the wrong kind.
std::optional<JsonNode> JsonNode::OptionalField(std::string_view key) const {
    Expect(value_.is_object(), "an object");
    auto it = value_.find(key);
    if (it == value_.end()) return std::nullopt;
    return JsonNode(*it, path_.empty() ? std::string(key) : path_ + "." + std::string(key));
}

std::size_t JsonNode::Count(std::size_t minCount, std::size_t maxCount) const {
    Expect(value_.is_array(), "an array");
    const std::size_t n = value_.size();
    if (n < minCount) Fail(std::to_string(n) + " entries, at least " + std::to_string(minCount) + " needed");
    if (n > maxCount) Fail(std::to_string(n) + " entries, at most " + std::to_string(maxCount) + " allowed");
    return n;
}

JsonNode JsonNode::At(std::size_t index) const {
    Expect(value_.is_array(), "an array");
    // An index past the end raises the JSON library's own exception and not FieldError, so callers
    // should stay below Count().
    return JsonNode(value_.at(index), path_ + "[" + std::to_string(index) + "]");
}

float JsonNode::Number(float min, float max) const {
    Expect(value_.is_number(), "a number");
    const double v = value_.get<double>();
    // The range is tested in double, before narrowing to float. Written as a negated test, it
    // refuses NaN too.
    if (!(v >= min && v <= max)) Fail(NumberText(v) + " is out of range " + RangeText(min, max, false));
    return static_cast<float>(v);
}

float JsonNode::Above(float min, float max) const {
    Expect(value_.is_number(), "a number");
    const double v = value_.get<double>();
    if (!(v > min && v <= max)) Fail(NumberText(v) + " is out of range: must be " + RangeText(min, max, true));
    return static_cast<float>(v);
}

int JsonNode::Integer(int min, int max) const {
    // A number written as 2.0 is stored as floating point and is refused here.
    Expect(value_.is_number_integer(), "a whole number");
    // Above the largest signed value a whole number is kept unsigned; read as signed it would wrap.
    if (value_.is_number_unsigned() && value_.get<uint64_t>() > static_cast<uint64_t>(max))
        Fail(std::to_string(value_.get<uint64_t>()) + " is out of range " + RangeText(min, max, false));
    const int64_t v = value_.get<int64_t>();
    if (v < min || v > max) Fail(std::to_string(v) + " is out of range " + RangeText(min, max, false));
    return static_cast<int>(v);
}

bool JsonNode::Bool() const {
    Expect(value_.is_boolean(), "true or false");
    return value_.get<bool>();
}

std::string JsonNode::String() const {
    Expect(value_.is_string(), "a string");
    std::string s = value_.get<std::string>();
    if (s.empty()) Fail("empty");
    return s;
}

std::string JsonNode::AnyString() const {
    Expect(value_.is_string(), "a string");
    return value_.get<std::string>();
}

void JsonNode::ExpectNumbers(std::size_t n) const {
    Expect(value_.is_array(), n == 2   ? "an array of 2 numbers"
                              : n == 3 ? "an array of 3 numbers"
                                       : "an array of 4 numbers");
    // A wrong length gets its own message, since the value is an array and only its size is at
    // fault.
    if (value_.size() != n) Fail("expected " + std::to_string(n) + " numbers, found " + std::to_string(value_.size()));
}

glm::vec2 JsonNode::Vec2(float min, float max) const {
    ExpectNumbers(2);
    // Braces evaluate from left to right, so the first bad component is the one reported.
    return {At(0).Number(min, max), At(1).Number(min, max)};
}

glm::vec3 JsonNode::Vec3(float min, float max) const {
    ExpectNumbers(3);
    return {At(0).Number(min, max), At(1).Number(min, max), At(2).Number(min, max)};
}

glm::vec4 JsonNode::Color() const {
    // The fourth component is required: an array of three numbers is refused.
    ExpectNumbers(4);
    return {At(0).Number(0, 1), At(1).Number(0, 1), At(2).Number(0, 1), At(3).Number(0, 1)};
}

}  // namespace game::scene_detail
