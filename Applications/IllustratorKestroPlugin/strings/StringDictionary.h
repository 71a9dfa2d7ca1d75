// The plug-in's localised strings: the 77 numbered texts of the embedded dictionary, in the host's
// interface language, with British English for every text that language lacks.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <rapidxml.hpp>

#include "AITypes.h"

class StringDictionary {
public:
    // Numbers run from 0 to kStringCount - 1.
    static constexpr ai_int32 kStringCount = 77;

    // The one dictionary of the process, built from the embedded text and the host's language on
    // the first call and kept until the library is unloaded. A build that throws stores nothing, so the next
    // call builds again. [main-thread] for the first call, which start-up makes before any other thread of
    // the plug-in exists; [thread-safe] afterwards.
    static StringDictionary& Instance();

    // A dictionary built from the given text for the given host language number; Instance is this
    // over the embedded text. It throws std::runtime_error when a string's number is out of range.
    static std::unique_ptr<StringDictionary> Create(ai_int32 hostLanguage, std::string_view xmlText);

    StringDictionary(const StringDictionary&) = delete;
    StringDictionary& operator=(const StringDictionary&) = delete;

    // The text of a number in the chosen language, valid as long as the dictionary. It throws
    // std::runtime_error for a number of kStringCount or more and for a number without text.
    // [thread-safe]: nothing changes the texts after building.
    const std::string& GetString(ai_int32 number) const;

private:
    StringDictionary(ai_int32 language, std::string_view text);

    bool Load(std::string_view text);
    void SelectLanguage();
    void FillStrings(const char* localeCode);

    ai_int32 hostLanguage;
    // The parse works in place: every parsed name and text points into this buffer.
    std::vector<char> xmlText;
    // Holds a 64 KiB static block, so a dictionary always lives on the heap.
    rapidxml::xml_document<> document;
    rapidxml::xml_node<>* root = nullptr;
    std::map<ai_int32, std::string> strings;
};
