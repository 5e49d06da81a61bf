#pragma once
// The failure that asks for an orderly quit: without a receiver the application ends with exit code
// 0. Matched by exact class, so a class derived from it counts as an ordinary failure.

#include <stdexcept>
#include <string>

class CancelAppException : public std::runtime_error {
public:
    explicit CancelAppException(const std::string& message) : std::runtime_error(message) {}
};
