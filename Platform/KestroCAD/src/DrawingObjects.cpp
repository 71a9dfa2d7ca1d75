// The drawing with its view and layers, and what a layer offers directly: its entity count, its
// placer and its PDF export.
#include <cstdio>
#include <string>

#include "Collection.h"
#include "PdfExport.h"
#include "Views.h"
#include "WindowsPath.h"

namespace kestrocad::detail {

namespace {

// For the argument text alone; the placement record keeps the full doubles. %g gives six
// significant digits, so 12.5 stays "12.5" but 1234567 becomes "1.23457e+06". That form is always
// far shorter than the buffer.
std::string Number(double value)
{
    char text[48];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// Reads the face from the shared drawing at each call, so a view object handed out earlier follows
// changes in the model.
class DrawingViewObject final : public Object<As<CadDrawingView, &IID_CadDrawingView>> {
public:
    DrawingViewObject(Core& c, std::thread::id a, int g, std::shared_ptr<Drawing> drawing)
        : Object(c, a, g, "CadDrawingView", ""), drawing_(std::move(drawing))
    {
    }

    HRESULT STDMETHODCALLTYPE get_Face(LONG* result) override
    {
        return Hand(Operation::CadDrawingView_get_Face, result, [&](LONG& out) {
            out = drawing_->viewFace;
            return S_OK;
        });
    }

private:
    std::shared_ptr<Drawing> drawing_;
};

class EntitiesObject final : public Object<As<CadEntities, &IID_CadEntities>> {
public:
    // The base class takes the layer's name before layer_ takes over the pointer; members are
    // initialised after the base.
    EntitiesObject(Core& c, std::thread::id a, int g, std::shared_ptr<Layer> layer)
        : Object(c, a, g, "CadEntities", layer->name.value_or("")), layer_(std::move(layer))
    {
    }

    HRESULT STDMETHODCALLTYPE get_Count(LONG* result) override
    {
        return Hand(Operation::CadEntities_get_Count, result, [&](LONG& out) {
            // Counted anew on each call, so a graphic placed after this object was handed out is
            // included.
            out = static_cast<LONG>(layer_->entities.size());
            return S_OK;
        });
    }

private:
    std::shared_ptr<Layer> layer_;
};

// What a place call gives back; the client has no use for it but must release it.
class PlacedObject final : public Object<> {
public:
    PlacedObject(Core& c, std::thread::id a, int g) : Object(c, a, g, "IUnknown", "placed graphic") {}
};

// Placing both records the call and changes the layer: the entity added here is counted by the
// entities object of the same layer, since both share one Layer.
class LayerPlacerObject final : public Object<As<CadLayerPlacer, &IID_CadLayerPlacer>> {
public:
    LayerPlacerObject(Core& c, std::thread::id a, int g, std::shared_ptr<Layer> layer)
        : Object(c, a, g, "CadLayerPlacer", layer->name.value_or("")), layer_(std::move(layer))
    {
    }

    HRESULT STDMETHODCALLTYPE raw_Place(double x, double y, double width, double height,
                                        CadPlacementOptions* options, IUnknown** result) override
    {
        return Hand(
            Operation::CadLayerPlacer_raw_Place, result,
            [&](IUnknown*& out) {
                // Options that yield no placement end the call before anything is recorded or
                // added to the layer.
                const std::shared_ptr<PlacementOptions> placement = PlacementOptionsOf(options);
                if (placement == nullptr) {
                    return E_INVALIDARG;
                }
                const Model& model = core.model;
                // Stores the application setting and the update state as they are at this moment,
                // because later calls may change both. With 2 updates begun and 1 ended the last
                // value is true; with 2 and 2 it is false.
                layer_->placeCalls.push_back({x, y, width, height, *placement, model.applicationSetting,
                                              model.updatesBegun > model.updatesEnded});
                // The placed graphic becomes a graphic entity of the layer, shown on the sides the
                // options say.
                auto entity = std::make_shared<Entity>();
                entity->type = 8;
                // Leaves the kind empty whatever a new Entity starts with.
                entity->lineKind.clear();
                entity->sideA = placement->sideA;
                entity->sideB = placement->sideB;
                // Added at the end, so the positions of the existing entities do not shift.
                layer_->entities.push_back(std::move(entity));
                // Going through ISupportErrorInfo names the one base from which IUnknown is
                // reached, so the conversion stays unambiguous should the object inherit IUnknown
                // along several paths.
                out = static_cast<ISupportErrorInfo*>(Make<PlacedObject>(*this));
                return S_OK;
            },
            Number(x) + ", " + Number(y) + ", " + Number(width) + ", " + Number(height));
    }

private:
    std::shared_ptr<Layer> layer_;
};

// Holds the drawing as well as the layer, because the PDF export needs both.
class LayerObject final : public Object<As<CadLayer, &IID_CadLayer>> {
public:
    LayerObject(Core& c, std::thread::id a, int g, std::shared_ptr<Layer> viewed,
                std::shared_ptr<Drawing> drawing)
        : Object(c, a, g, "CadLayer", viewed->name.value_or("")), layer(std::move(viewed)),
          drawing_(std::move(drawing))
    {
    }

    HRESULT STDMETHODCALLTYPE get_Type(BSTR* result) override
    {
        return Text(Operation::CadLayer_get_Type, layer->type, result);
    }
    HRESULT STDMETHODCALLTYPE get_Entities(CadEntities** result) override
    {
        return Hand(Operation::CadLayer_get_Entities, result, [&](CadEntities*& out) {
            out = Make<EntitiesObject>(*this, layer);
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE get_Contents(CadLayerContents** result) override
    {
        return Hand(Operation::CadLayer_get_Contents, result, [&](CadLayerContents*& out) {
            out = NewLayerContents(*this, layer);
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE get_Placer(CadLayerPlacer** result) override
    {
        return Hand(Operation::CadLayer_get_Placer, result, [&](CadLayerPlacer*& out) {
            out = Make<LayerPlacerObject>(*this, layer);
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE get_Name(BSTR* result) override
    {
        return Text(Operation::CadLayer_get_Name, layer->name, result);
    }
    HRESULT STDMETHODCALLTYPE raw_ExportPdf(BSTR path, CadMasterToolSetting* setting, LONG options,
                                            SHORT* result) override
    {
        // Taken before Hand, since the export and the argument text both use it.
        const std::optional<std::string> target = TakeText(path);
        return Hand(
            Operation::CadLayer_raw_ExportPdf, result,
            [&](SHORT& out) {
                // Null or an object of another class is refused here, before the export list is
                // touched, so such a call leaves no entry in model.exports.
                const MasterToolSetting* used = MasterToolSettingOf(setting);
                if (used == nullptr) {
                    return E_INVALIDARG;
                }
                Model& model = core.model;
                // Starts from the outcome preset in the model and with an empty file name. A
                // missing path or identifier is stored as empty text.
                ExportCall call{target.value_or(""), layer->identifier.value_or(""),
                                used->name,          options,
                                model.exportResult,  {}};
                // Only a preset of 1 writes a file. Other values are passed on as they are: with a
                // preset of 0 the client gets 0 and the disk is not touched.
                if (call.result == 1) {
                    // Tests target itself and not the stored text, because there a missing path
                    // looks the same as an empty one.
                    const std::optional<std::filesystem::path> file =
                        target ? FileSystemPath(*target) : std::nullopt;
                    if (file && WritePdf(*file, *layer, *drawing_)) {
                        call.file = file->string();
                    } else {
                        // No usable path or a failed write turns the preset 1 into 0, and the file
                        // name stays empty.
                        call.result = 0;
                    }
                }
                // Appended once the outcome is settled, so the record and the value handed out
                // agree.
                model.exports.push_back(call);
                out = call.result;
                // A failed export still succeeds as a call. The client learns of the failure from
                // the SHORT, not from the HRESULT.
                return S_OK;
            },
            Quoted(target.value_or("?")) + ", " + NameOfSetting(setting) + ", " + std::to_string(options));
    }
    HRESULT STDMETHODCALLTYPE get_Identifier(BSTR* result) override
    {
        return Text(Operation::CadLayer_get_Identifier, layer->identifier, result);
    }
    HRESULT STDMETHODCALLTYPE get_Contents3D(Cad3DContents** result) override
    {
        return Hand(Operation::CadLayer_get_Contents3D, result, [&](Cad3DContents*& out) {
            // A layer without 3D contents is no error: the call succeeds and out is left alone.
            if (layer->contents3D) {
                out = New3DContents(*this, layer->contents3D);
            }
            return S_OK;
        });
    }

    // Public for LayerOf, which turns a client's pointer back into the model's layer. The pointer
    // is fixed for the object's life, but the layer behind it can change.
    const std::shared_ptr<Layer> layer;

private:
    // Runs while the arguments for Hand are put together, so it has to cope with a setting that
    // the export itself will refuse.
    static std::string NameOfSetting(CadMasterToolSetting* setting)
    {
        const MasterToolSetting* used = MasterToolSettingOf(setting);
        return used != nullptr ? Quoted(used->name) : "none";
    }
    // The parameter type needs its namespace, because inside this class the plain name Text means
    // this method. The text is captured by reference and converted only when Hand runs the lambda.
    HRESULT Text(Operation operation, const kestrocad::Text& text, BSTR* result)
    {
        return Hand(operation, result, [&](BSTR& out) { return GiveText(text, out); });
    }

    std::shared_ptr<Drawing> drawing_;
};

class LayersObject final
    : public Collection<As<CadLayers, &IID_CadLayers>, CadLayer, std::shared_ptr<Layer>> {
public:
    // The braces build a shared pointer that owns the drawing but points at its layer list. The
    // collection therefore sees the live list without a copy and keeps the drawing alive. The
    // drawing is moved into drawing_ only after the base has used it.
    LayersObject(Core& c, std::thread::id a, int g, std::shared_ptr<Drawing> drawing)
        : Collection(c, a, g, "CadLayers", {drawing, &drawing->layers}, Operation::CadLayers_get_Count,
                     Operation::CadLayers_get_Item),
          drawing_(std::move(drawing))
    {
    }

protected:
    // Passes the drawing along so that a layer reached through the collection can export itself. A
    // client's item 1 arrives here as element 0 of the list.
    CadLayer* MakeItem(const std::shared_ptr<Layer>& layer) override
    {
        return NewLayer(*this, layer, drawing_);
    }

private:
    std::shared_ptr<Drawing> drawing_;
};

class DrawingObject final : public Object<As<CadDrawing, &IID_CadDrawing>> {
public:
    DrawingObject(Core& c, std::thread::id a, int g, std::shared_ptr<Drawing> drawing)
        : Object(c, a, g, "CadDrawing", drawing->name.value_or("")), drawing_(std::move(drawing))
    {
    }

    HRESULT STDMETHODCALLTYPE get_Name(BSTR* result) override
    {
        return Hand(Operation::CadDrawing_get_Name, result,
                    [&](BSTR& out) { return GiveText(drawing_->name, out); });
    }
    HRESULT STDMETHODCALLTYPE get_Layers(CadLayers** result) override
    {
        return Hand(Operation::CadDrawing_get_Layers, result, [&](CadLayers*& out) {
            out = Make<LayersObject>(*this, drawing_);
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE get_ActiveLayer(CadLayer** result) override
    {
        return Hand(Operation::CadDrawing_get_ActiveLayer, result, [&](CadLayer*& out) {
            // A drawing with no active layer gives success and leaves out alone.
            if (drawing_->activeLayer) {
                out = NewLayer(*this, drawing_->activeLayer, drawing_);
            }
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE put_ActiveLayer(CadLayer* value) override
    {
        // Resolved before Perform, as the check and the argument text both need it. A null pointer
        // or an object of another class gives null here.
        const std::shared_ptr<Layer> layer = LayerOf(value);
        return Perform(
            Operation::CadDrawing_put_ActiveLayer,
            [&] {
                for (const std::shared_ptr<Layer>& own : drawing_->layers) {
                    // Compares identity, not names: a layer of another drawing is refused even
                    // when it has the same name as one of these.
                    if (own == layer) {
                        drawing_->activeLayer = layer;
                        return S_OK;
                    }
                }
                // The previous active layer stays in place when the new one is refused.
                return E_INVALIDARG;
            },
            layer != nullptr ? Quoted(layer->name.value_or("")) : "none");
    }
    HRESULT STDMETHODCALLTYPE get_View(CadDrawingView** result) override
    {
        return Hand(Operation::CadDrawing_get_View, result, [&](CadDrawingView*& out) {
            out = Make<DrawingViewObject>(*this, drawing_);
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE get_Graphics(CadGraphics** result) override
    {
        return Hand(Operation::CadDrawing_get_Graphics, result, [&](CadGraphics*& out) {
            out = NewGraphics(*this, drawing_);
            return S_OK;
        });
    }

private:
    std::shared_ptr<Drawing> drawing_;
};

} // namespace

// The drawing must not be null, because the constructor reads its name at once; get_ActiveDrawing
// tests for that before calling.
CadDrawing* NewDrawing(const ObjectBase& parent, std::shared_ptr<Drawing> drawing)
{
    return Make<DrawingObject>(parent, std::move(drawing));
}

// The layer must not be null either, for the same reason. The drawing should be the one that holds
// the layer, as the export hands both to WritePdf.
CadLayer* NewLayer(const ObjectBase& parent, std::shared_ptr<Layer> layer, std::shared_ptr<Drawing> drawing)
{
    return Make<LayerObject>(parent, std::move(layer), std::move(drawing));
}

// Returns a share in the layer, so it outlives the object it was taken from. Callers use the null
// result to refuse pointers that are not layers of this server.
std::shared_ptr<Layer> LayerOf(CadLayer* object)
{
    auto* layer = dynamic_cast<LayerObject*>(object);
    return layer != nullptr ? layer->layer : nullptr;
}

} // namespace kestrocad::detail
