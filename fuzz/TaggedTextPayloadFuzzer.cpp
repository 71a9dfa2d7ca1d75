// The tagged-text payload of the panel events. Half the inputs build a payload the way a sender
// does and read every item back: a text, boolean or number comes back as written whenever its
// key's tags stand only once in the payload, which they always do while no value holds a "<". The
// other half read arbitrary event data: the value is what stands between the first opening and the
// first closing tag of the key, and a number either reads as the decimal at the start of the value
// or fails with the documented exception.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>

#include "FuzzCheck.h"
#include "panels/PayloadElement.h"
#include "panels/TaggedValues.h"

namespace {

std::size_t Occurrences(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

struct Item {
    enum class Kind { Text, Boolean, Number };
    std::string key;
    Kind kind = Kind::Text;
    std::string value; // as written
    bool flag = false;
    ai_int32 number = 0;
};

Item MakeItem(FuzzedDataProvider& input)
{
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    Item item;
    const auto length = input.ConsumeIntegralInRange<std::size_t>(1, 8);
    for (std::size_t i = 0; i < length; ++i) {
        item.key += kLetters[input.ConsumeIntegralInRange<std::size_t>(0, sizeof kLetters - 2)];
    }
    switch (input.ConsumeIntegralInRange(0, 2)) {
    case 0:
        item.value = input.ConsumeRandomLengthString(64).c_str(); // a NUL-terminated text
        break;
    case 1:
        item.kind = Item::Kind::Boolean;
        item.flag = input.ConsumeBool();
        item.value = item.flag ? "true" : "false";
        break;
    default:
        item.kind = Item::Kind::Number;
        item.number = input.ConsumeIntegral<ai_int32>();
        item.value = std::to_string(item.number);
        break;
    }
    return item;
}

void Append(const Item& item, PayloadElement& payload)
{
    if (item.kind == Item::Kind::Boolean) {
        AppendTaggedBool(item.key.c_str(), item.flag, payload.content);
    } else {
        AppendTaggedValue(item.key.c_str(), item.value, payload.content);
    }
}

void WrittenAndReadBack(FuzzedDataProvider& input)
{
    // A sender writes each key once.
    PayloadElement payload;
    std::vector<Item> items;
    std::size_t itemBytes = 0;
    bool plain = true; // no value holds a "<" and no key is the root's name
    for (int count = input.ConsumeIntegralInRange(0, 12); count > 0; --count) {
        Item item = MakeItem(input);
        if (std::any_of(items.begin(), items.end(),
                        [&](const Item& other) { return other.key == item.key; })) {
            continue;
        }
        Append(item, payload);
        itemBytes += 2 * item.key.size() + 5 + item.value.size();
        plain = plain && item.value.find('<') == std::string::npos && item.key != "payload";
        items.push_back(std::move(item));
    }
    const std::string text = payload.ToTaggedText();
    FUZZ_CHECK(text == "<payload>" + payload.content + "</payload>");
    FUZZ_CHECK(payload.content.size() == itemBytes); // nothing between the items

    for (const Item& item : items) {
        const bool once =
            Occurrences(text, "<" + item.key + ">") == 1 && Occurrences(text, "</" + item.key + ">") == 1;
        FUZZ_CHECK(once || !plain);
        if (!once) {
            continue;
        }
        FUZZ_CHECK(GetTaggedValue(text.c_str(), item.key.c_str()) == item.value);
        if (item.kind == Item::Kind::Boolean) {
            FUZZ_CHECK(GetTaggedBool(text.c_str(), item.key.c_str()) == item.flag);
        } else if (item.kind == Item::Kind::Number) {
            FUZZ_CHECK(GetTaggedInt(text.c_str(), item.key.c_str()) == item.number);
        }
    }
}

enum class Decimal { Value, NoDigits, OutOfRange };

// Skip white space, take one sign, then the longest run of digits.
Decimal ReadDecimal(const std::string& text, long long& value)
{
    std::size_t at = text.find_first_not_of(" \t\n\v\f\r");
    if (at == std::string::npos) {
        return Decimal::NoDigits;
    }
    const bool negative = text[at] == '-';
    if (text[at] == '+' || text[at] == '-') {
        ++at;
    }
    if (at == text.size() || text[at] < '0' || text[at] > '9') {
        return Decimal::NoDigits;
    }
    value = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        value = value * 10 + (text[at] - '0');
        if (value > 2147483648LL) {
            return Decimal::OutOfRange;
        }
    }
    value = negative ? -value : value;
    return value > 2147483647LL ? Decimal::OutOfRange : Decimal::Value;
}

void ArbitraryData(FuzzedDataProvider& input)
{
    const std::string key = input.ConsumeRandomLengthString(16).c_str();
    const std::string data = input.ConsumeRemainingBytesAsString().c_str();
    const std::string value = GetTaggedValue(data.c_str(), key.c_str());

    FUZZ_CHECK(value == ExtractTaggedValue(data.c_str(), key.c_str()));
    FUZZ_CHECK(GetTaggedBool(data.c_str(), key.c_str()) == (value == "true"));
    const std::string opening = "<" + key + ">";
    const std::size_t open = data.find(opening);
    const std::size_t close = data.find("</" + key + ">");
    if (value.empty()) {
        FUZZ_CHECK(open == std::string::npos || close == std::string::npos || close <= open + opening.size());
    } else {
        FUZZ_CHECK(open != std::string::npos && close == open + opening.size() + value.size());
        FUZZ_CHECK(data.compare(open + opening.size(), value.size(), value) == 0);
    }

    long long expected = 0;
    const Decimal form = ReadDecimal(value, expected);
    try {
        FUZZ_CHECK(GetTaggedInt(data.c_str(), key.c_str()) == expected);
        FUZZ_CHECK(form == Decimal::Value);
    } catch (const std::invalid_argument&) {
        FUZZ_CHECK(form == Decimal::NoDigits);
    } catch (const std::out_of_range&) {
        FUZZ_CHECK(form == Decimal::OutOfRange);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    if (input.ConsumeBool()) {
        WrittenAndReadBack(input);
    } else {
        ArbitraryData(input);
    }
    return 0;
}
