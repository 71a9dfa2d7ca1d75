// The length converter over the host: the number is formatted by the host with two decimals and
// handed back in the platform code page. Stateless, so one instance serves every design record.
// [main-thread]
#pragma once

#include "base/Converter.h"

class IllustratorSDKConverter : public Converter {
public:
    // Throws std::invalid_argument("invalid stod argument") for a text without a leading number,
    // std::out_of_range("stod argument out of range") for one beyond a double, and ai::Error when the
    // host cannot convert its formatted string to bytes.
    std::string Convert(const std::string& text) override;
};
