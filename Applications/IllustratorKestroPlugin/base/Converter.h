// Turns a design length text from the document metadata into the text the Structural Design panel
// shows. [main-thread]
#pragma once

#include <string>

class Converter {
public:
    virtual ~Converter() = default;
    // The display text for a length text, or the text itself when it is the localised "no data" text.
    virtual std::string Convert(const std::string& text) = 0;
};
