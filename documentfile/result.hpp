#pragma once
// What every step of the tool that can fail gives back: its value, or the
// diagnostic that says in one line why there is none. The command that runs
// the step tells the user, with "selfdoc: " and the file in front.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace documentfile {

struct Diagnostic {
    // What a caller may act on besides the text.
    enum class Kind : std::uint8_t {
        refused,       // the input is damaged or the work cannot be done
        unrecognised,  // the input was not found to be of the kind asked for at all
        located,       // the message begins with the place it names (FILE:LINE:COLUMN)
    };

    std::string message;  // one line, without the program's name
    Kind kind = Kind::refused;
};

inline Diagnostic refused(std::string message) { return Diagnostic{std::move(message), Diagnostic::Kind::refused}; }
// The input is of no kind the step knows.
inline Diagnostic unrecognised(std::string message) {
    return Diagnostic{std::move(message), Diagnostic::Kind::unrecognised};
}
// A message that names its place first: "FILE:LINE:COLUMN: message".
inline Diagnostic located(std::string message) { return Diagnostic{std::move(message), Diagnostic::Kind::located}; }

template <typename T>
class Result {
public:
    // Both implicit, so that a step returns its value or its diagnostic as it is.
    Result(T value) : value_(std::move(value)) {}
    Result(Diagnostic failure) : failure_(std::move(failure)) {}

    bool ok() const { return value_.has_value(); }
    T& value() { return *value_; }
    const T& value() const { return *value_; }
    const Diagnostic& failure() const { return failure_; }
    const std::string& error() const { return failure_.message; }

private:
    std::optional<T> value_;
    Diagnostic failure_;
};

// A step that gives nothing back but may fail.
template <>
class Result<void> {
public:
    Result() = default;
    Result(Diagnostic failure) : ok_(false), failure_(std::move(failure)) {}

    bool ok() const { return ok_; }
    const Diagnostic& failure() const { return failure_; }
    const std::string& error() const { return failure_.message; }

private:
    bool ok_ = true;
    Diagnostic failure_;
};

using Status = Result<void>;

}  // namespace documentfile
