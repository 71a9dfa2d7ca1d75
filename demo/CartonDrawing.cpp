/*
 * Builds an in-memory CAD model holding one carton drawing: a main layer, a lid layer and a 3D
 * view that refers to both. Small helpers each allocate one object, and CartonDrawing wires them
 * together. Layers and graphics are shared by pointer, so a change made through one holder shows
 * in the others, while the 3D view finds its layers by identifier text alone.
 */
#include "CartonDrawing.h"

#include <memory>
#include <utility>
#include <vector>

namespace {

using kestrocad::Entity;
using kestrocad::Point;

std::shared_ptr<Entity> Line(std::string lineKind, std::vector<Point> path)
{
    auto entity = std::make_shared<Entity>();
    entity->lineKind = std::move(lineKind);
    entity->path = std::move(path);
    return entity;
}

// The first corner is repeated at the end, so four corners give five points and the path closes
// itself.
std::vector<Point> Rectangle(double left, double bottom, double right, double top)
{
    return {{left, bottom}, {right, bottom}, {right, top}, {left, top}, {left, bottom}};
}

std::shared_ptr<kestrocad::Graphic> Graphic(std::string filePath)
{
    auto graphic = std::make_shared<kestrocad::Graphic>();
    graphic->filePath = std::move(filePath);
    return graphic;
}

// A graphic entity showing `a` on side A and `b` on side B; a null graphic leaves its side hidden.
std::shared_ptr<Entity> GraphicEntity(std::shared_ptr<kestrocad::Graphic> a,
                                      std::shared_ptr<kestrocad::Graphic> b)
{
    auto entity = std::make_shared<Entity>();
    entity->type = 8;
    entity->lineKind.clear();
    // The state follows the pointer, so a side is never marked shown without a graphic:
    // GraphicEntity(proof, nullptr) gives {1, proof} and {0, null}.
    entity->sideA = {a ? 1 : 0, a};
    entity->sideB = {b ? 1 : 0, b};
    return entity;
}

std::shared_ptr<kestrocad::Layer> Layer(std::string name, std::string identifier,
                                        std::vector<std::shared_ptr<Entity>> entities)
{
    auto layer = std::make_shared<kestrocad::Layer>();
    layer->name = std::move(name);
    layer->identifier = std::move(identifier);
    layer->entities = std::move(entities);
    return layer;
}

std::shared_ptr<kestrocad::Content3D> Reference(std::string layerIdentifier)
{
    auto content = std::make_shared<kestrocad::Content3D>();
    content->layerIdentifier = std::move(layerIdentifier);
    return content;
}

} // namespace

// The caller's identifier should differ from "{LID}" and "{VIEW}", or a lookup by identifier
// becomes ambiguous.
kestrocad::Model CartonDrawing(const std::string& layerIdentifier, bool seenFromInside)
{
    kestrocad::Model model;
    model.version = {11, 1, 1, 0};
    model.activeDatabase = std::make_shared<kestrocad::Database>();
    model.activeDatabase->masterToolSettings = {{kExportSetting, 1}};
    model.graphicFilesMustExist = true;

    auto drawing = std::make_shared<kestrocad::Drawing>();
    drawing->name = "Carton 12";
    drawing->project = "Carton 12";
    drawing->viewFace = seenFromInside ? 1 : 0;
    const auto outside = Graphic("C:\\Artwork\\Carton 12 outside v1.pdf");
    const auto inside = Graphic("C:\\Artwork\\Carton 12 inside v1.pdf");
    const auto proof = Graphic("C:\\Artwork\\Carton 12 proof.pdf");
    drawing->graphics = {outside, inside, proof};
    // The bleed lies 9 units outside the cut on every side (120 - 9 = 111, 480 + 9 = 489), and
    // both creases span the cut's full width.
    auto main = Layer("Main", layerIdentifier,
                      {Line("Cut", Rectangle(120, 80, 420, 480)), Line("Crease", {{120, 180}, {420, 180}}),
                       Line("Crease", {{120, 380}, {420, 380}}), Line("Bleed", Rectangle(111, 71, 429, 489)),
                       GraphicEntity(outside, inside), GraphicEntity(proof, nullptr)});
    // The lid's bottom edge, y = 480, lies on the main cut's top edge.
    auto lid = Layer("Lid", "{LID}", {Line("Cut", Rectangle(120, 480, 420, 560))});
    auto view = Layer("3D View", "{VIEW}", {});
    view->type = "THREE_D";
    // The first reference must repeat the main layer's identifier exactly, hence the same
    // parameter in both places.
    view->contents3D = std::make_shared<std::vector<std::shared_ptr<kestrocad::Content3D>>>(
        std::vector<std::shared_ptr<kestrocad::Content3D>>{Reference(layerIdentifier), Reference("{LID}")});
    drawing->layers = {main, lid, view};
    // The same object as the first entry in layers, not a copy.
    drawing->activeLayer = main;
    model.activeDrawing = drawing;
    return model;
}
