// What the simulated Kestro CAD holds: the model a test builds and changes at any time, and the
// records of what the client asked of it. The server's objects are live views into it: a layer
// object handed out sees later changes to its layer, and a layer taken out of its drawing lives on
// for the objects that still view it.
//
// [any-thread, under the CAD's lock]: read and change it only through KestroCad::With.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kestrocad {

// A text the server hands out as a UTF-16 COM string, held here as UTF-8; none: a null string.
using Text = std::optional<std::string>;

// Values written into a settings object, in the order written: (ordinal, value) with ordinal 1 for
// the first value.
using Writes = std::vector<std::pair<int, std::int32_t>>;

struct MasterToolSetting {
    std::string name;
    std::int32_t kind = 1; // 1: import/export
};

struct Database {
    std::vector<MasterToolSetting> masterToolSettings;
};

struct Point {
    double x = 0;
    double y = 0;
};

struct Graphic {
    std::int16_t kind = 0;
    Text filePath;
    std::int32_t status = 1; // 0: must be placed again
    // As the graphic was added: the flags and the import settings' values.
    std::int32_t addFlags = 0;
    Writes importSettings;
};

// A side of a graphic entity, or of placement options.
struct GraphicSide {
    std::int32_t state = 0; // 1: shown
    std::shared_ptr<Graphic> graphic;
};

struct Entity {
    std::int32_t type = 1; // 8: a graphic entity
    // The line kind names the spot colour the PDF export strokes the path in.
    std::string lineKind = "Cut";
    std::vector<Point> path; // points in pt, joined by straight lines
    GraphicSide sideA;       // graphic entities only
    GraphicSide sideB;
};

struct PlacementOptions {
    Writes writes;
    GraphicSide sideA;
    GraphicSide sideB;
};

struct PlaceCall {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    PlacementOptions options;        // as they were at the call
    std::int32_t applicationSetting; // the application setting's value during the call
    bool inUpdate;                   // between an opening and a closing call of an update sequence
};

struct Content3D {
    std::int32_t kind = 0; // 0: a layer reference
    Text layerIdentifier;  // of the referenced layer
    // The 3D graphic settings applied to the reference, in order.
    std::vector<std::shared_ptr<const Writes>> appliedSettings;
};

struct Layer {
    Text name;
    Text type = "TWO_D"; // "THREE_D": a 3D layer
    Text identifier;
    std::string revision = "1";
    std::vector<std::shared_ptr<Entity>> entities;
    // The items of the layer's 3D contents, each holding a content or none; null: the layer has no
    // 3D contents.
    std::shared_ptr<std::vector<std::shared_ptr<Content3D>>> contents3D;
    // A place call adds a graphic entity to the layer and is recorded here.
    std::vector<PlaceCall> placeCalls;
};

struct Drawing {
    Text name;
    std::int32_t viewFace = 0;   // 0: seen from outside
    std::int32_t actualFace = 0; // the design's own face; 0: outside
    std::string project;
    std::vector<std::string> cutPalettes = {"Cut"}; // the line kinds that outline the design
    std::vector<std::shared_ptr<Layer>> layers;
    std::shared_ptr<Layer> activeLayer; // none, or one of layers
    std::vector<std::shared_ptr<Graphic>> graphics;
};

struct ExportCall {
    std::string path; // as received, converted to UTF-8
    std::string layerIdentifier;
    std::string masterToolSetting;
    std::int32_t options = 0;
    std::int16_t result = 0;
    std::string file; // the file written on this machine; empty when none was
};

struct Model {
    std::array<std::int32_t, 4> version{12, 0, 0, 0};
    std::shared_ptr<Database> activeDatabase;
    std::shared_ptr<Drawing> activeDrawing;

    std::int32_t applicationSetting = 0;
    std::vector<std::int32_t> applicationSettingWrites;

    // What the PDF export answers; any other value than 1 writes no file.
    std::int16_t exportResult = 1;
    std::vector<ExportCall> exports;

    // When set, adding a graphic whose file is not on disk fails with ERROR_FILE_NOT_FOUND.
    bool graphicFilesMustExist = false;

    // Every settings object the settings factory made, in order.
    std::vector<std::shared_ptr<Writes>> importSettings;
    std::vector<std::shared_ptr<PlacementOptions>> placementOptions;
    std::vector<std::shared_ptr<Writes>> graphicSettings3D;

    int updatesBegun = 0;
    int updatesEnded = 0;
};

} // namespace kestrocad
