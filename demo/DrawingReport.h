// Kestro CAD's drawing as the demo shows it: what it holds, and what an update changed in it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "KestroCAD/KestroCad.h"

// How a file path is shown.
using ShowPath = std::function<std::string(const std::string&)>;

// The active drawing at one moment. It keeps what it saw alive, so that what a later update
// deleted can still be told, and no new object can take the address of a deleted one.
struct DrawingRecord {
    struct Entity {
        std::shared_ptr<const kestrocad::Entity> identity;
        kestrocad::GraphicSide sideA; // as they were at the moment
        kestrocad::GraphicSide sideB;
    };
    struct Reference {
        std::shared_ptr<const kestrocad::Content3D> identity;
        std::size_t refreshes = 0;
        std::int32_t quality = 0; // the fifth value of the last 3D graphic settings applied
    };
    struct Layer {
        std::shared_ptr<const kestrocad::Layer> identity;
        std::string name;
        bool threeD = false;
        std::vector<Entity> entities;
        std::vector<kestrocad::PlaceCall> placeCalls;
        std::vector<Reference> references;
    };
    std::string name;
    std::vector<Layer> layers;
    std::vector<std::shared_ptr<const kestrocad::Graphic>> graphics;
};

DrawingRecord RecordDrawing(kestrocad::KestroCad& cad);

// Every layer with its entities or 3D references, then the drawing's graphics.
void PrintDrawing(const DrawingRecord& drawing, const ShowPath& show);

// What happened between the two records: the graphics added with their import quality, the place
// calls with their rectangle and sides, the entities of the layers that changed (kept, changed,
// deleted or new), and each 3D reference, refreshed with its 3D quality or untouched.
void PrintDrawingChanges(const DrawingRecord& before, const DrawingRecord& after, const ShowPath& show);
