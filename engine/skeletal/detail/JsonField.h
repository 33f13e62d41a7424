#pragma once
// A JSON value with the path that leads to it ("armatures[0].bones[3].parent"). Every accessor
// checks kind and range and throws FieldFault naming the path, so a loader reads a file in plain
// steps and turns the first fault into its refusal.

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json_fwd.hpp>

namespace eng::skeletal_detail {

// A number as a person would write it in the file ("2.5", "0.01").
std::string NumberText(double value);

struct FieldFault {
    std::string path;
    std::string reason;
};

class JsonField {
public:
    JsonField(const nlohmann::json& value, std::string path) : value_(value), path_(std::move(path)) {}

    const std::string& Path() const { return path_; }
    [[noreturn]] void Fail(const std::string& reason) const;

    // Objects: fields outside KEYS are refused, so a misspelt optional field is not passed over.
    void AllowOnly(std::initializer_list<std::string_view> keys) const;
    JsonField Field(std::string_view key) const;
    std::optional<JsonField> OptionalField(std::string_view key) const;

    // Arrays of at most MAXCOUNT entries.
    std::size_t Count(std::size_t maxCount) const;
    JsonField At(std::size_t index) const;
    bool IsArray() const;
    bool IsString() const;

    float Number(float min, float max) const;
    int Integer(int min, int max) const;
    bool Bool() const;
    std::string Name() const;  // a non-empty string
    std::string Text() const;  // any string
    glm::vec4 Colour() const;  // four numbers in 0..1

    // The named field's value, or FALLBACK when the field is absent.
    float Number(std::string_view key, float min, float max, float fallback) const;

private:
    void Expect(bool ok, const char* expected) const;

    const nlohmann::json& value_;
    std::string path_;
};

}  // namespace eng::skeletal_detail
