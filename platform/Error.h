#pragma once

#include <exception>
#include <string>
#include <utility>

namespace bp {

// The base of the system's own errors: a message for the operator and the name
// of the error's kind, which some messages show ("DatabaseError error raised,
// with message : ..."). Plain C++, so that every room can raise one.
//
// The message is UTF-8 text unless a subclass says otherwise; it may hold any
// byte, NUL included, so message() carries it whole where what() stops at the
// first NUL.
class Error : public std::exception {
public:
    explicit Error(std::string message) : message_(std::move(message)) {}

    const char* what() const noexcept override { return message_.c_str(); }
    const std::string& message() const noexcept { return message_; }
    virtual const char* className() const noexcept { return "Error"; }

private:
    std::string message_;
};

} // namespace bp
