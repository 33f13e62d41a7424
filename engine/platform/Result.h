#pragma once
// The one way a fallible operation reports: a value, or an Error whose message says what failed,
// where (a file, a field path, an address) and why, in one line a person can act on. Failures a
// caller can meet at run time (a bad file, a full disk, a missing display) come back as a Result;
// programming errors (a broken precondition) are asserts, never a Result.
#include <cassert>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace eng {

struct Error {
    std::string message;
};

// Makes the failure side of any Result: `return eng::Fail("data/city.json: streets[2]: ...");`
inline Error Fail(std::string message) {
    return Error{std::move(message)};
}

template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Result(Error error) : state_(std::in_place_index<1>, std::move(error)) {}

    bool Ok() const { return state_.index() == 0; }
    explicit operator bool() const { return Ok(); }

    T& Value() & {
        assert(Ok());
        return std::get<0>(state_);
    }
    const T& Value() const& {
        assert(Ok());
        return std::get<0>(state_);
    }
    T&& Value() && {
        assert(Ok());
        return std::get<0>(std::move(state_));
    }
    T* operator->() { return &Value(); }
    const T* operator->() const { return &Value(); }
    T& operator*() & { return Value(); }
    const T& operator*() const& { return Value(); }

    // The failure's message; empty on success.
    const std::string& ErrorMessage() const {
        static const std::string none;
        return Ok() ? none : std::get<1>(state_).message;
    }

private:
    std::variant<T, Error> state_;
};

// A Result that carries no value: Ok() or the Error.
template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Error error) : error_(std::move(error)), failed_(true) {}

    bool Ok() const { return !failed_; }
    explicit operator bool() const { return Ok(); }
    const std::string& ErrorMessage() const { return error_.message; }

private:
    Error error_;
    bool failed_ = false;
};

using Status = Result<void>;

}  // namespace eng
