// ai::Error: the exception the host SDK's wrapper classes throw, carrying the host's result code.
#pragma once

#include <exception>

#include "AITypes.h"

namespace ai {

class Error : public std::exception {
public:
    explicit Error(AIErr code) noexcept : code_(code) {}
    AIErr code() const noexcept { return code_; }
    operator AIErr() const noexcept { return code_; }
    const char* what() const noexcept override { return "ai::Error"; }

private:
    AIErr code_;
};

// Throws the host's code when it is not 0.
inline void check_ai_error(AIErr code)
{
    if (code != kNoErr) {
        throw Error(code);
    }
}

} // namespace ai
