/*
 * Takes a JSON data file from bytes to typed values in stages: a size-capped read, a nesting check
 * and parse, then accessors that check kind and range. The first stages return their failures as
 * results, while the accessors throw FieldError at the first fault. A node made from another
 * extends its parent's path and shares its wording, so a message names the exact field. Nodes
 * refer to the parsed document without copying it, so the document must outlive them.
 */
#include "engine/platform/JsonReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <sstream>

#include <nlohmann/json.hpp>

namespace eng {

// Default stream precision keeps six significant digits and drops trailing zeros, so 2.50 prints
// as 2.5 and 1234567 as 1.23457e+06.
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
    return "a string";
}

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

// The root's path is empty, so its field reads "cars" rather than ".cars"; deeper fields join with
// a dot.
std::string JsonNode::FieldPath(std::string_view key) const {
    return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
}

void JsonNode::AllowOnly(std::initializer_list<std::string_view> keys) const {
    Expect(value_.is_object(), "an object");
    for (auto it = value_.begin(); it != value_.end(); ++it) {
        bool known = false;
        for (std::string_view k : keys) known = known || k == it.key();
        // Fails on the child, so the path names the unknown field itself and not the object
        // holding it.
        if (!known) Child(*it, FieldPath(it.key())).Fail("unknown field");
    }
}

JsonNode JsonNode::Field(std::string_view key) const {
    std::optional<JsonNode> field = OptionalField(key);
    // An absent key has no value, so the child borrows the parent's just to carry the path; Fail
    // never reads it.
    if (!field) Child(value_, FieldPath(key)).Fail("missing");
    return *field;
}

// An explicit null counts as present: it comes back as a node, and a typed accessor then refuses
// it with "found null".
std::optional<JsonNode> JsonNode::OptionalField(std::string_view key) const {
    Expect(value_.is_object(), "an object");
    auto it = value_.find(key);
    if (it == value_.end()) return std::nullopt;
    return Child(*it, FieldPath(key));
}

std::size_t JsonNode::Count(std::size_t minCount, std::size_t maxCount) const {
    Expect(value_.is_array(), "an array");
    const std::size_t n = value_.size();
    if (n < minCount) Fail(std::to_string(n) + " entries, at least " + std::to_string(minCount) + " needed");
    if (n > maxCount)
        Fail(wording_->countTooMany ? std::to_string(n) + " entries, at most " + std::to_string(maxCount) + " allowed"
                                    : "more than " + std::to_string(maxCount) + " entries");
    return n;
}

// An index past the end makes the library's at() throw its own exception instead of FieldError, so
// the length must be checked first, through Count or ExpectNumbers.
JsonNode JsonNode::At(std::size_t index) const {
    Expect(value_.is_array(), "an array");
    return Child(value_.at(index), path_ + "[" + std::to_string(index) + "]");
}

bool JsonNode::IsArray() const {
    return value_.is_array();
}

bool JsonNode::IsString() const {
    return value_.is_string();
}

float JsonNode::Number(float min, float max) const {
    Expect(value_.is_number(), "a number");
    const double v = value_.get<double>();
    // Compared as double, before narrowing: with a maximum of 1, 1.00000001 is refused although it
    // would round to 1 as a float. The negated test also refuses NaN.
    if (!(v >= min && v <= max)) Fail(NumberText(v) + wording_->outside + RangeText(min, max, false));
    return static_cast<float>(v);
}

float JsonNode::Number(std::string_view key, float min, float max, float fallback) const {
    std::optional<JsonNode> field = OptionalField(key);
    return field ? field->Number(min, max) : fallback;
}

float JsonNode::Above(float min, float max) const {
    Expect(value_.is_number(), "a number");
    const double v = value_.get<double>();
    if (!(v > min && v <= max)) Fail(NumberText(v) + " is out of range: must be " + RangeText(min, max, true));
    return static_cast<float>(v);
}

int JsonNode::Integer(int min, int max) const {
    // 3.0 is stored as floating point and so refused here, though its value is whole.
    Expect(value_.is_number_integer(), "a whole number");
    const std::string range = std::to_string(min) + ".." + std::to_string(max);
    // Above the largest signed value a whole number is kept unsigned; read as signed it would wrap.
    if (value_.is_number_unsigned() && value_.get<uint64_t>() > static_cast<uint64_t>(max))
        Fail(std::to_string(value_.get<uint64_t>()) + wording_->outside + range);
    const int64_t v = value_.get<int64_t>();
    if (v < min || v > max) Fail(std::to_string(v) + wording_->outside + range);
    return static_cast<int>(v);
}

bool JsonNode::Bool() const {
    Expect(value_.is_boolean(), "true or false");
    return value_.get<bool>();
}

std::string JsonNode::String() const {
    std::string s = AnyString();
    if (s.empty()) Fail(wording_->emptyString);
    return s;
}

std::string JsonNode::AnyString() const {
    Expect(value_.is_string(), "a string");
    return value_.get<std::string>();
}

// Wording exists for 2, 3 and 4 only. Checking the length here lets callers use At with fixed
// indices.
void JsonNode::ExpectNumbers(std::size_t n) const {
    Expect(value_.is_array(), n == 2   ? "an array of 2 numbers"
                              : n == 3 ? "an array of 3 numbers"
                                       : "an array of 4 numbers");
    if (value_.size() != n) Fail("expected " + std::to_string(n) + " numbers, found " + std::to_string(value_.size()));
}

glm::vec2 JsonNode::Vec2(float min, float max) const {
    ExpectNumbers(2);
    return {At(0).Number(min, max), At(1).Number(min, max)};
}

glm::vec3 JsonNode::Vec3(float min, float max) const {
    ExpectNumbers(3);
    return {At(0).Number(min, max), At(1).Number(min, max), At(2).Number(min, max)};
}

glm::vec4 JsonNode::Color() const {
    if (wording_->colour)
        Expect(value_.is_array() && value_.size() == 4, wording_->colour);
    else
        ExpectNumbers(4);
    return {At(0).Number(0, 1), At(1).Number(0, 1), At(2).Number(0, 1), At(3).Number(0, 1)};
}

std::string LineAndColumn(std::string_view text, std::size_t offset) {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

Status CheckNesting(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A backslash skips the byte after it, so an escaped quote does not end the string, and
        // brackets inside strings are not counted.
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth)
                return Fail(LineAndColumn(text, i) + ": nested more than " + std::to_string(maxDepth) + " levels deep");
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return {};
}

Result<nlohmann::json> ParseJsonDocument(std::string_view text, int maxDepth) {
    if (Status nesting = CheckNesting(text, maxDepth); !nesting) return Fail(nesting.ErrorMessage());
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        // The parser's own text, without its "[json.exception...] " tag.
        std::string reason = e.what();
        const std::size_t tag = reason.find("] ");
        if (tag != std::string::npos) reason.erase(0, tag + 2);
        return Fail("not JSON: " + reason);
    }
}

Result<std::string> ReadBoundedFile(const std::string& path, std::size_t maxBytes, const FileWording& wording) {
    const auto failure = [&](const std::string& why) { return Fail(path + ": " + why); };
    // Reads errno when called, so it must run straight after the failing call, before anything
    // else can change errno.
    const auto systemFailure = [&] { return failure(std::string("cannot be read (") + std::strerror(errno) + ")"); };
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return systemFailure();
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    // Asks about the open descriptor, not the path, so the checks and the reads concern the same
    // file.
    if (::fstat(fd, &info) != 0) return systemFailure();
    if (S_ISDIR(info.st_mode)) return failure(wording.folder);
    if (!S_ISREG(info.st_mode)) return failure(wording.notRegular);
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes)
        return failure(std::to_string(info.st_size) + " bytes, " + wording.tooLarge);
    std::string text;
    text.reserve(static_cast<std::size_t>(info.st_size));
    char chunk[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return systemFailure();
        if (got == 0) break;
        // Tested before appending, so the text never grows beyond maxBytes, whatever size fstat
        // gave.
        if (text.size() + static_cast<std::size_t>(got) > maxBytes) return failure(wording.tooLarge);
        text.append(chunk, static_cast<std::size_t>(got));
    }
    return text;
}

}  // namespace eng
