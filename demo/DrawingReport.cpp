/*
 * Takes a record of the CAD's active drawing and prints it, either alone or as the difference from
 * an earlier record. Objects are matched between records by the address their shared pointers
 * hold, not by name, so a renamed object is still the same one and a replaced object is a new one.
 * State that an update may alter, such as a graphic entity's sides and a layer's place calls, is
 * copied into the record. Paths of lines, file paths and import settings are read through the
 * pointers when printing.
 */
#include "DrawingReport.h"

#include <algorithm>
#include <cstdio>
#include <limits>

namespace {

using kestrocad::Writes;

// Prints six significant digits without trailing zeros, so 12.50 reads 12.5 and 1234567 reads
// 1.23457e+06.
std::string Number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// The value written last at the ordinal (1 for the first value); 0 when none was.
std::int32_t WrittenAt(const Writes& writes, int ordinal)
{
    std::int32_t value = 0;
    // No early exit: a later write to the same ordinal replaces the earlier one, so (3, 1)
    // followed by (3, 2) gives 2 for ordinal 3.
    for (const auto& [at, written] : writes) {
        if (at == ordinal) {
            value = written;
        }
    }
    return value;
}

// State 1 alone counts as shown; with another value the side reads as hidden even if it has a
// graphic. A shown side without a graphic reads "nothing".
std::string SideText(const char* side, const kestrocad::GraphicSide& state, const ShowPath& show)
{
    std::string text = std::string("side ") + side;
    if (state.state != 1) {
        return text + " hidden";
    }
    return text + " shows " + (state.graphic ? show(state.graphic->filePath.value_or("")) : "nothing");
}

// A graphic entity (type 8) is told by the sides copied into the record, as they were at that
// moment; other entities by their line kind and the box around their path.
std::string Describe(const DrawingRecord::Entity& entity, const ShowPath& show)
{
    if (entity.identity->type == 8) {
        return "graphic entity: " + SideText("A", entity.sideA, show) + ", " +
               SideText("B", entity.sideB, show);
    }
    // The box starts inside out, so the first point sets all four edges. lowest() is needed for
    // the upper edges: min() is the smallest positive double and would win over negative
    // coordinates.
    double left = std::numeric_limits<double>::max(), bottom = left;
    double right = std::numeric_limits<double>::lowest(), top = right;
    for (const kestrocad::Point& point : entity.identity->path) {
        left = std::min(left, point.x);
        right = std::max(right, point.x);
        bottom = std::min(bottom, point.y);
        top = std::max(top, point.y);
    }
    const std::string line = entity.identity->lineKind + " line";
    // Without points the box still holds its starting extremes, so just the line kind is given.
    if (entity.identity->path.empty()) {
        return line;
    }
    return line + " (" + Number(left) + ", " + Number(bottom) + ") - (" + Number(right) + ", " + Number(top) +
           ")";
}

// Compares the raw state, so a side that goes from one hidden state to another counts as changed
// although both read "hidden".
bool SameSide(const kestrocad::GraphicSide& a, const kestrocad::GraphicSide& b)
{
    return a.state == b.state && a.graphic == b.graphic;
}

// The name of the 2D layer with the identifier, quoted; the identifier itself when none has it.
std::string LayerNamed(const DrawingRecord& drawing, const kestrocad::Text& identifier)
{
    for (const DrawingRecord::Layer& layer : drawing.layers) {
        if (!layer.threeD && layer.identity->identifier == identifier) {
            return "\"" + layer.name + "\"";
        }
    }
    return identifier.value_or("(none)");
}

// Serves layers, entities and references alike, as each has an `identity`. The result points into
// `records`, so it lasts as long as that vector is left alone; null means not found. The decltype
// is not evaluated, so an empty vector is fine.
template <typename Records, typename Identity>
auto FindByIdentity(const Records& records, const Identity& identity) -> decltype(&records.front())
{
    const auto found = std::find_if(records.begin(), records.end(),
                                    [&](const auto& record) { return record.identity == identity; });
    return found != records.end() ? &*found : nullptr;
}

// The entities of a layer in the order the layer held them, those deleted since in their old place.
bool PrintEntityChanges(const DrawingRecord::Layer& before, const DrawingRecord::Layer& after,
                        const ShowPath& show)
{
    // The lines are collected first, because whether the heading and the list are printed is known
    // after both loops.
    std::vector<std::string> lines;
    bool changed = false;
    for (const DrawingRecord::Entity& old : before.entities) {
        const DrawingRecord::Entity* now = FindByIdentity(after.entities, old.identity);
        std::string fate = "kept";
        if (now == nullptr) {
            fate = "deleted";
        } else {
            if (!SameSide(old.sideA, now->sideA)) {
                fate += ", now " + SideText("A", now->sideA, show);
            }
            if (!SameSide(old.sideB, now->sideB)) {
                fate += ", now " + SideText("B", now->sideB, show);
            }
        }
        // Any addition to "kept", or "deleted" in its place, marks the layer as changed; one
        // changed entity is enough to list them all.
        changed = changed || fate != "kept";
        lines.push_back(Describe(old, show) + ": " + fate);
    }
    // Entities without a counterpart in the earlier record have no old place, so they follow at
    // the end.
    for (const DrawingRecord::Entity& now : after.entities) {
        if (FindByIdentity(before.entities, now.identity) == nullptr) {
            changed = true;
            lines.push_back(Describe(now, show) + ": new");
        }
    }
    if (changed) {
        std::printf("    entities of layer \"%s\":\n", after.name.c_str());
        for (const std::string& line : lines) {
            std::printf("      - %s\n", line.c_str());
        }
    }
    return changed;
}

} // namespace

// Everything is read in one With call, so the record describes a single moment. Without an active
// drawing it is empty.
DrawingRecord RecordDrawing(kestrocad::KestroCad& cad)
{
    return cad.With([](kestrocad::Model& model) {
        DrawingRecord record;
        if (!model.activeDrawing) {
            return record;
        }
        const kestrocad::Drawing& drawing = *model.activeDrawing;
        record.name = drawing.name.value_or("");
        record.graphics.assign(drawing.graphics.begin(), drawing.graphics.end());
        for (const auto& layer : drawing.layers) {
            // The name and the place calls are copied, while the pointer leads to the live layer:
            // read through it later, both records would show the same calls.
            DrawingRecord::Layer seen{layer, layer->name.value_or(""), layer->type == "THREE_D",
                                      {},    layer->placeCalls,        {}};
            for (const auto& entity : layer->entities) {
                seen.entities.push_back({entity, entity->sideA, entity->sideB});
            }
            if (layer->contents3D) {
                for (const auto& content : *layer->contents3D) {
                    // Empty entries and contents of other kinds are skipped, so the record lists
                    // references to layers alone.
                    if (content && content->kind == 0) {
                        const auto& applied = content->appliedSettings;
                        // The number of settings applied so far serves as the refresh counter; the
                        // quality comes from the last set, and back() must not be called when
                        // there is none.
                        seen.references.push_back(
                            {content, applied.size(), applied.empty() ? 0 : WrittenAt(*applied.back(), 5)});
                    }
                }
            }
            record.layers.push_back(std::move(seen));
        }
        return record;
    });
}

void PrintDrawing(const DrawingRecord& drawing, const ShowPath& show)
{
    for (const DrawingRecord::Layer& layer : drawing.layers) {
        std::printf("    %slayer \"%s\"\n", layer.threeD ? "3D " : "", layer.name.c_str());
        for (const DrawingRecord::Entity& entity : layer.entities) {
            std::printf("      - %s\n", Describe(entity, show).c_str());
        }
        for (const DrawingRecord::Reference& reference : layer.references) {
            std::printf("      - reference to layer %s\n",
                        LayerNamed(drawing, reference.identity->layerIdentifier).c_str());
        }
    }
    std::printf("    graphics:");
    // The first graphic follows a space, later ones a comma; a drawing without graphics leaves the
    // bare label.
    const char* separator = " ";
    for (const auto& graphic : drawing.graphics) {
        std::printf("%s%s", separator, show(graphic->filePath.value_or("")).c_str());
        separator = ", ";
    }
    std::printf("\n");
}

void PrintDrawingChanges(const DrawingRecord& before, const DrawingRecord& after, const ShowPath& show)
{
    bool changed = false;
    for (const auto& graphic : after.graphics) {
        // The comparison is by object, so a file already in the drawing is reported again when it
        // comes in as a new graphic.
        if (std::find(before.graphics.begin(), before.graphics.end(), graphic) == before.graphics.end()) {
            changed = true;
            std::printf("    graphic added: %s, import quality %d\n",
                        show(graphic->filePath.value_or("")).c_str(), WrittenAt(graphic->importSettings, 3));
        }
    }
    for (const DrawingRecord::Layer& layer : after.layers) {
        const DrawingRecord::Layer* old = FindByIdentity(before.layers, layer.identity);
        // The earlier count is the index of the first new call: with 2 calls before and 3 now,
        // index 2 is printed. A layer missing from the earlier record starts at 0. This relies on
        // calls being appended and not removed.
        const std::size_t placedBefore = old != nullptr ? old->placeCalls.size() : 0;
        for (std::size_t i = placedBefore; i < layer.placeCalls.size(); ++i) {
            const kestrocad::PlaceCall& call = layer.placeCalls[i];
            changed = true;
            std::printf("    placed on layer \"%s\": x %s, y %s, width %s, height %s; %s, %s\n",
                        layer.name.c_str(), Number(call.x).c_str(), Number(call.y).c_str(),
                        Number(call.width).c_str(), Number(call.height).c_str(),
                        SideText("A", call.options.sideA, show).c_str(),
                        SideText("B", call.options.sideB, show).c_str());
        }
        // PrintEntityChanges prints as well as compares, so it must run for each layer found in
        // both records, even when `changed` is already true.
        if (old != nullptr && PrintEntityChanges(*old, layer, show)) {
            changed = true;
        }
    }
    // Decided before the references are looked at: a refreshed 3D reference alone does not count
    // as a change here.
    if (!changed) {
        std::printf("    nothing added, placed or deleted: the graphics and entities are as they were\n");
    }
    for (const DrawingRecord::Layer& layer : after.layers) {
        const DrawingRecord::Layer* old = FindByIdentity(before.layers, layer.identity);
        for (const DrawingRecord::Reference& reference : layer.references) {
            const DrawingRecord::Reference* was =
                old != nullptr ? FindByIdentity(old->references, reference.identity) : nullptr;
            // A counter that has grown since the earlier record means a refresh; a reference that
            // was not there before is measured against 0.
            const bool refreshed = reference.refreshes > (was != nullptr ? was->refreshes : 0);
            const std::string what = refreshed ? "refreshed, 3D quality " + std::to_string(reference.quality)
                                               : std::string("untouched");
            std::printf("    3D layer \"%s\", reference to layer %s: %s\n", layer.name.c_str(),
                        LayerNamed(after, reference.identity->layerIdentifier).c_str(), what.c_str());
        }
    }
}
