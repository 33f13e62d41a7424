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

#include "engine/platform/Result.h"

// Reading a data file made of JSON: a value with the field path that leads to it, whose accessors
// check kind and range, and the checks a text gets before it is parsed at all.
namespace eng {

// The first fault found in a data file: where (a field path such as "cars[2].lastPoint") and why.
// JsonNode throws it, so it crosses files by design: each loader catches it around its read of
// the document and turns it into its refusal, and no loader lets it go further.
struct FieldError {
    std::string path;
    std::string reason;
};

// The words a loader's refusals use, where two formats word the same fault differently.
struct JsonWording {
    const char* outside = " is out of range ";  // between a value and the range it left
    bool countTooMany = true;                   // "9 entries, at most 8 allowed"; else "more than 8 entries"
    const char* emptyString = "empty";          // a string that must not be empty
    const char* colour = nullptr;               // what a colour that is not 4 numbers should be; null:
                                                // "an array of 4 numbers", then the count found
};

inline constexpr JsonWording PLAIN_WORDING{};

// Formats a number for a message the way a person would write it in the file ("2.5", "8").
std::string NumberText(double value);

// A JSON value and the path that leads to it. Every accessor checks the kind and the range and
// throws FieldError naming this path when the file is wrong.
class JsonNode {
public:
    JsonNode(const nlohmann::json& value, std::string path, const JsonWording& wording = PLAIN_WORDING)
        : value_(value), path_(std::move(path)), wording_(&wording) {}

    const std::string& Path() const { return path_; }
    [[noreturn]] void Fail(const std::string& reason) const;

    // Objects. Fields not in KEYS are refused, so a misspelt optional field cannot go unnoticed.
    void AllowOnly(std::initializer_list<std::string_view> keys) const;
    JsonNode Field(std::string_view key) const;
    std::optional<JsonNode> OptionalField(std::string_view key) const;

    // Arrays with MINCOUNT..MAXCOUNT entries.
    std::size_t Count(std::size_t minCount = 0, std::size_t maxCount = SIZE_MAX) const;
    JsonNode At(std::size_t index) const;
    bool IsArray() const;
    bool IsString() const;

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

    // The named field's number, or FALLBACK when the field is absent.
    float Number(std::string_view key, float min, float max, float fallback) const;

private:
    JsonNode Child(const nlohmann::json& value, std::string path) const { return {value, std::move(path), *wording_}; }
    std::string FieldPath(std::string_view key) const;
    void Expect(bool ok, const char* expected) const;
    void ExpectNumbers(std::size_t n) const;

    const nlohmann::json& value_;
    std::string path_;
    const JsonWording* wording_;
};

// "line 3, column 7" of the byte at OFFSET (counted from 0).
std::string LineAndColumn(std::string_view text, std::size_t offset);

// Refuses a text whose arrays and objects lie more than MAXDEPTH deep within one another: each
// level costs the parser memory and stack, and a file of nothing but '[' would take many times its
// size. One pass over the text, strings skipped; the failure names the line and column.
Status CheckNesting(std::string_view text, int maxDepth);

// TEXT read as one JSON document, after CheckNesting with MAXDEPTH; a text that is no JSON fails with
// "not JSON: " and the parser's reason.
Result<nlohmann::json> ParseJsonDocument(std::string_view text, int maxDepth);

// How a loader names a file it will not read.
struct FileWording {
    std::string folder;      // the path names a folder
    std::string notRegular;  // a device, pipe or socket
    std::string tooLarge;    // larger than the loader takes, after "N bytes, " when the size is known
};

// The whole of a regular file of at most MAXBYTES. It is opened without waiting (a pipe with no
// writer would hold the open), then checked to be a regular file, and read no further than the
// cap, so a file that grows while it is read is refused too. Failures start with "PATH: ".
Result<std::string> ReadBoundedFile(const std::string& path, std::size_t maxBytes, const FileWording& wording);

}  // namespace eng
