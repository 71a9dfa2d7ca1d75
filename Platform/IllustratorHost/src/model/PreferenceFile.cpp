/*
 * Turns a preference map into lines of text and back. Reading checks the header, splits a line at
 * its tabs and then unescapes the fields; writing escapes the fields and then joins them with
 * tabs. This order matters: an escaped field holds no tab or line break, so those that remain are
 * separators.
 */
#include "model/PreferenceFile.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

namespace sim {

namespace {

constexpr char kHeader[] = "KestroHostPreferences 1";
constexpr char kHexDigits[] = "0123456789ABCDEF";

// Returns -1 for a character that is no hex digit. Lower case is accepted, though the writer puts
// out upper case.
int HexValue(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

// Keeps empty fields: n tabs give n + 1 fields, so an empty prefix or an empty string value still
// makes a line of four.
std::vector<std::string> SplitTabs(const std::string& line)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        std::size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) {
            return fields;
        }
        start = tab + 1;
    }
}

// Touches the map only after the whole line has parsed, so a bad line leaves no half-made entry.
// When a key occurs twice, the later line wins.
bool ParseLine(const std::string& line, PreferenceMap& values)
{
    std::vector<std::string> fields = SplitTabs(line);
    if (fields.size() != 4) {
        return false;
    }
    PreferenceKey key;
    std::string value;
    if (!UnescapePreferenceField(fields[1], key.first) || !UnescapePreferenceField(fields[2], key.second) ||
        !UnescapePreferenceField(fields[3], value)) {
        return false;
    }
    PreferenceValue parsed;
    if (fields[0] == "s") {
        parsed.kind = PreferenceValue::Kind::String;
        parsed.text = value;
    } else if (fields[0] == "b" || fields[0] == "i") {
        parsed.kind = fields[0] == "b" ? PreferenceValue::Kind::Boolean : PreferenceValue::Kind::Integer;
        const char* end = value.data() + value.size();
        auto [rest, error] = std::from_chars(value.data(), end, parsed.number);
        // The number must fill the whole field: "12x" stops at the x and is refused, as are an
        // empty field and a number too large for the type.
        if (error != std::errc() || rest != end) {
            return false;
        }
    } else {
        return false;
    }
    values[key] = parsed;
    return true;
}

const char* KindField(PreferenceValue::Kind kind)
{
    switch (kind) {
    case PreferenceValue::Kind::Boolean:
        return "b";
    case PreferenceValue::Kind::Integer:
        return "i";
    case PreferenceValue::Kind::String:
        return "s";
    }
    return "s";
}

} // namespace

std::string EscapePreferenceField(const std::string& raw)
{
    std::string out;
    out.reserve(raw.size());
    for (char c : raw) {
        // Where char is signed, a byte such as 0xC3 would be negative and pass for a control
        // character without this cast.
        auto byte = static_cast<unsigned char>(c);
        if (c == '\\') {
            out += "\\\\";
        } else if (byte < 0x20 || byte == 0x7F) {
            out += "\\x";
            // High half first: a tab, 0x09, gives the digits 0 and 9.
            out.push_back(kHexDigits[byte >> 4]);
            out.push_back(kHexDigits[byte & 0x0F]);
        } else {
            out.push_back(c);
        }
    }
    return out;
}

// On failure raw holds what was decoded up to the bad escape, so callers must not use it.
bool UnescapePreferenceField(const std::string& escaped, std::string& raw)
{
    raw.clear();
    for (std::size_t i = 0; i < escaped.size(); ++i) {
        if (escaped[i] != '\\') {
            raw.push_back(escaped[i]);
        } else if (i + 1 < escaped.size() && escaped[i + 1] == '\\') {
            raw.push_back('\\');
            i += 1;
        } else if (i + 3 < escaped.size() && escaped[i + 1] == 'x' && HexValue(escaped[i + 2]) >= 0 &&
                   HexValue(escaped[i + 3]) >= 0) {
            // "\x1F" gives 1 * 16 + 15 = 31. Skipping 3 here and 1 in the loop passes all four
            // characters.
            raw.push_back(static_cast<char>(HexValue(escaped[i + 2]) * 16 + HexValue(escaped[i + 3])));
            i += 3;
        } else {
            return false;
        }
    }
    return true;
}

PreferenceMap ReadPreferenceFile(const std::filesystem::path& file)
{
    PreferenceMap values;
    std::ifstream in(file, std::ios::binary);
    std::string line;
    // A different first line makes the whole file read as empty.
    if (!in || !std::getline(in, line) || line != kHeader) {
        return values;
    }
    while (std::getline(in, line)) {
        ParseLine(line, values);
    }
    return values;
}

bool WritePreferenceFile(const std::filesystem::path& file, const PreferenceMap& values)
{
    std::ostringstream text;
    text << kHeader << '\n';
    for (const auto& [key, value] : values) {
        std::string field =
            value.kind == PreferenceValue::Kind::String ? value.text : std::to_string(value.number);
        text << KindField(value.kind) << '\t' << EscapePreferenceField(key.first) << '\t'
             << EscapePreferenceField(key.second) << '\t' << EscapePreferenceField(field) << '\n';
    }
    // The temporary file sits beside the target, so the rename stays within one directory.
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text.str();
        out.flush();
        // The flush brings write errors out before this test, and the end of the block closes the
        // file before it is renamed.
        if (!out) {
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, file, error);
    return !error;
}

} // namespace sim
