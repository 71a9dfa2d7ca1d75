// The calls a scenario made of the simulated CAD, as steps that a fault can be aimed at: each
// call's operation and which call of that operation it was, counted from the scenario's start, as
// KestroCad::FailCall, ReturnNull and VanishAt count them.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "KestroCAD/KestroCad.h"

namespace livelinktest {

struct Step {
    kestrocad::Operation operation;
    int nth;
    std::size_t index = 0; // its place in the log
};

// The calls of the log from `from` on, counted from there.
inline std::vector<Step> StepsOf(const std::vector<kestrocad::Call>& calls, std::size_t from = 0)
{
    std::vector<Step> steps;
    std::map<kestrocad::Operation, int> seen;
    for (std::size_t index = from; index < calls.size(); ++index) {
        steps.push_back({calls[index].operation, ++seen[calls[index].operation], index});
    }
    return steps;
}

// The names of the operations, so that a comparison of two runs of calls reads as the calls.
inline std::vector<std::string> NamesOf(const std::vector<Step>& steps)
{
    std::vector<std::string> names;
    for (const Step& step : steps) {
        names.push_back(kestrocad::NameOf(step.operation));
    }
    return names;
}
inline std::vector<std::string> NamesOf(const std::vector<kestrocad::Operation>& operations)
{
    std::vector<std::string> names;
    for (const kestrocad::Operation operation : operations) {
        names.push_back(kestrocad::NameOf(operation));
    }
    return names;
}

inline std::string NameOf(const Step& step)
{
    return std::string(kestrocad::NameOf(step.operation)) + " #" + std::to_string(step.nth);
}

} // namespace livelinktest
