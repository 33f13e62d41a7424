#pragma once
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json_fwd.hpp>

namespace game::scene_detail {

// The first fault found in a scene file: where (a field path such as "cars[2].lastPoint") and why.
// Thrown inside the loader only; LoadSceneData turns it into its result.
struct FieldError {
    std::string path;
    std::string reason;
};

// Formats a number for a message the way a person would write it in the file ("2.5", "8").
std::string NumberText(double value);

// A JSON value and the path that leads to it. Every accessor checks the kind and the range and
// throws FieldError naming this path when the file is wrong.
class JsonNode {
public:
    JsonNode(const nlohmann::json& value, std::string path) : value_(value), path_(std::move(path)) {}

    const std::string& Path() const { return path_; }
    [[noreturn]] void Fail(const std::string& reason) const;

    // Objects. Fields not in KEYS are refused, so a misspelt optional field cannot go unnoticed.
    void AllowOnly(std::initializer_list<std::string_view> keys) const;
    JsonNode Field(std::string_view key) const;
    std::optional<JsonNode> OptionalField(std::string_view key) const;

    // Arrays with MINCOUNT..MAXCOUNT entries.
    std::size_t Count(std::size_t minCount = 0, std::size_t maxCount = SIZE_MAX) const;
    JsonNode At(std::size_t index) const;

    // Values. Ranges are inclusive; Above() takes a number strictly greater than its minimum.
    float Number(float min, float max) const;
    float Above(float min, float max) const;
    int Integer(int min, int max) const;
    bool Bool() const;
    std::string String() const;     // non-empty
    std::string AnyString() const;  // may be empty
    glm::vec2 Vec2(float min, float max) const;
    glm::vec3 Vec3(float min, float max) const;
    glm::vec4 Color() const;  // four numbers in 0..1

private:
    void Expect(bool ok, const char* expected) const;
    void ExpectNumbers(std::size_t n) const;

    const nlohmann::json& value_;
    std::string path_;
};

}  // namespace game::scene_detail
