/*
 * Evaluates a tint transform at full tint, for exponential (type 2) and calculator (type 4)
 * functions. FullTintOf checks the domain and range, picks the evaluator by type, and accepts the
 * result only if it has the expected number of finite values. Those are then clipped to the range,
 * if there is one.
 */
#include "pdf/TintTransform.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <qpdf/Buffer.hh>

#include "pdf/PostScriptCalculator.h"

namespace sim {

namespace {

// The numbers of an array; none when it is not an array of numbers.
std::optional<std::vector<double>> Numbers(QPDFObjectHandle array)
{
    if (!array.isArray()) {
        return std::nullopt;
    }
    std::vector<double> numbers;
    for (QPDFObjectHandle item : array.aitems()) {
        double number = 0;
        if (!item.getValueAsNumber(number)) {
            return std::nullopt;
        }
        numbers.push_back(number);
    }
    return numbers;
}

// Pairs of bounds, each pair low then high.
bool IsIntervals(const std::vector<double>& bounds, std::size_t count)
{
    if (bounds.size() != 2 * count) {
        return false;
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (bounds[2 * i] > bounds[2 * i + 1]) {
            return false;
        }
    }
    return true;
}

// The intervals need a low and a high bound for each value, low not above high as std::clamp
// requires; FullTintOf checks both beforehand.
void ClipTo(std::vector<double>& values, const std::vector<double>& intervals)
{
    for (std::size_t i = 0; i < values.size(); ++i) {
        values[i] = std::clamp(values[i], intervals[2 * i], intervals[2 * i + 1]);
    }
}

std::optional<std::vector<double>> Exponential(QPDFObjectHandle dictionary, double x)
{
    double exponent = 0;
    if (!dictionary.getKey("/N").getValueAsNumber(exponent)) {
        return std::nullopt;
    }
    QPDFObjectHandle c0 = dictionary.getKey("/C0");
    QPDFObjectHandle c1 = dictionary.getKey("/C1");
    // The defaults have a single component, so leaving out one array only fits a function with one
    // output.
    const std::optional<std::vector<double>> low = c0.isNull() ? std::vector<double>{0.0} : Numbers(c0);
    const std::optional<std::vector<double>> high = c1.isNull() ? std::vector<double>{1.0} : Numbers(c1);
    if (!low || !high || low->size() != high->size()) {
        return std::nullopt;
    }
    // For a domain of [0 0.5] and /N 2, x is 0.5 and the scale 0.25, so a component from 0 to 0.8
    // gives 0.2.
    const double scale = std::pow(x, exponent);
    std::vector<double> values;
    for (std::size_t i = 0; i < low->size(); ++i) {
        values.push_back((*low)[i] + scale * ((*high)[i] - (*low)[i]));
    }
    return values;
}

std::optional<std::vector<double>> Calculator(QPDFObjectHandle stream, double x)
{
    if (!stream.isStream()) {
        return std::nullopt;
    }
    const std::shared_ptr<Buffer> data = stream.getStreamData(qpdf_dl_generalized);
    const std::string program(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
    return RunCalculator(program, {x});
}

} // namespace

std::optional<std::vector<double>> FullTintOf(QPDFObjectHandle function, std::size_t outputs)
{
    QPDFObjectHandle dictionary = function.isStream() ? function.getDict() : function;
    if (!dictionary.isDictionary()) {
        return std::nullopt;
    }
    const std::optional<std::vector<double>> domain = Numbers(dictionary.getKey("/Domain"));
    if (!domain || !IsIntervals(*domain, 1)) {
        return std::nullopt;
    }
    QPDFObjectHandle rangeKey = dictionary.getKey("/Range");
    // An empty vector stands for no range: type 2 then goes unclipped, and type 4 is refused.
    const std::optional<std::vector<double>> range =
        rangeKey.isNull() ? std::vector<double>{} : Numbers(rangeKey);
    if (!range || (!range->empty() && !IsIntervals(*range, outputs))) {
        return std::nullopt;
    }
    // Full tint is 1, or the nearest value the domain allows: 0.8 for [0 0.8].
    const double x = std::clamp(1.0, (*domain)[0], (*domain)[1]);
    // Stays 0 when the key is missing or not an integer, so neither branch below runs and the
    // result is none.
    long long type = 0;
    dictionary.getKey("/FunctionType").getValueAsInt(type);
    std::optional<std::vector<double>> values;
    if (type == 2) {
        values = Exponential(dictionary, x);
    } else if (type == 4 && !range->empty()) {
        // Passes the function itself, not its dictionary, because the program is the stream's
        // data.
        values = Calculator(function, x);
    }
    // Must come before clipping, which indexes the range by the number of values and could turn an
    // infinity into an ordinary bound.
    if (!values || values->size() != outputs ||
        !std::all_of(values->begin(), values->end(), [](double v) { return std::isfinite(v); })) {
        return std::nullopt;
    }
    if (!range->empty()) {
        ClipTo(*values, *range);
    }
    return values;
}

} // namespace sim
