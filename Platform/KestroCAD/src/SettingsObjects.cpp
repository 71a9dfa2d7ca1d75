// The settings factory and the settings objects it makes; each records the values written into it,
// in order, in the model.
#include <string>

#include "Views.h"

namespace kestrocad::detail {

namespace {

// The common part of the settings objects: value n written as (n, value).
template <typename... Bindings> class SettingsObject : public Object<Bindings...> {
public:
    // The list passed in is one the model also holds, on its own or inside a PlacementOptions, so
    // a value put through the object shows in the model with no copying back.
    SettingsObject(Core& c, std::thread::id a, int g, const char* name, std::shared_ptr<Writes> values)
        : Object<Bindings...>(c, a, g, name, ""), writes(std::move(values))
    {
    }

    const std::shared_ptr<Writes> writes;

protected:
    // Appends and never replaces: putting 5 and then 7 as the first value leaves (1, 5), (1, 7). A
    // reader that wants the value in force must take the last pair with that ordinal. An ordinal
    // that was never put has no pair at all.
    HRESULT Write(Operation operation, int ordinal, LONG value)
    {
        // Perform belongs to a base that depends on the template arguments, so it is found only
        // through this->.
        return this->Perform(
            operation,
            [&] {
                writes->emplace_back(ordinal, value);
                return S_OK;
            },
            std::to_string(value));
    }
};

class ImportSettingsObject final : public SettingsObject<As<CadImportSettings, &IID_CadImportSettings>> {
public:
    ImportSettingsObject(Core& c, std::thread::id a, int g, std::shared_ptr<Writes> values)
        : SettingsObject(c, a, g, "CadImportSettings", std::move(values))
    {
    }

    HRESULT STDMETHODCALLTYPE put_First(LONG value) override
    {
        // The operation and the ordinal are given separately and nothing checks that they agree. A
        // new setter needs its own pair of both, or its values are recorded under another setter's
        // number.
        return Write(Operation::CadImportSettings_put_First, 1, value);
    }
    HRESULT STDMETHODCALLTYPE put_Second(LONG value) override
    {
        return Write(Operation::CadImportSettings_put_Second, 2, value);
    }
    HRESULT STDMETHODCALLTYPE put_Third(LONG value) override
    {
        return Write(Operation::CadImportSettings_put_Third, 3, value);
    }
    HRESULT STDMETHODCALLTYPE put_Fourth(LONG value) override
    {
        return Write(Operation::CadImportSettings_put_Fourth, 4, value);
    }
};

class GraphicSettings3DObject final
    : public SettingsObject<As<Cad3DGraphicSettings, &IID_Cad3DGraphicSettings>> {
public:
    GraphicSettings3DObject(Core& c, std::thread::id a, int g, std::shared_ptr<Writes> values)
        : SettingsObject(c, a, g, "Cad3DGraphicSettings", std::move(values))
    {
    }

    HRESULT STDMETHODCALLTYPE put_First(LONG value) override
    {
        return Write(Operation::Cad3DGraphicSettings_put_First, 1, value);
    }
    HRESULT STDMETHODCALLTYPE put_Second(LONG value) override
    {
        return Write(Operation::Cad3DGraphicSettings_put_Second, 2, value);
    }
    HRESULT STDMETHODCALLTYPE put_Third(LONG value) override
    {
        return Write(Operation::Cad3DGraphicSettings_put_Third, 3, value);
    }
    HRESULT STDMETHODCALLTYPE put_Fourth(LONG value) override
    {
        return Write(Operation::Cad3DGraphicSettings_put_Fourth, 4, value);
    }
    HRESULT STDMETHODCALLTYPE put_Fifth(LONG value) override
    {
        return Write(Operation::Cad3DGraphicSettings_put_Fifth, 5, value);
    }
};

// Takes no values itself; it only carries the list that its graphic settings write into.
class Options3DObject final : public Object<As<Cad3DOptions, &IID_Cad3DOptions>> {
public:
    Options3DObject(Core& c, std::thread::id a, int g, std::shared_ptr<Writes> graphicSettings)
        : Object(c, a, g, "Cad3DOptions", ""), graphicSettings_(std::move(graphicSettings))
    {
    }

    HRESULT STDMETHODCALLTYPE get_GraphicSettings(Cad3DGraphicSettings** result) override
    {
        // Makes a new object at each call, but over the same list. Values put through two fetched
        // objects therefore end up in one record, in the order of the calls.
        return Hand(Operation::Cad3DOptions_get_GraphicSettings, result, [&](Cad3DGraphicSettings*& out) {
            out = Make<GraphicSettings3DObject>(*this, graphicSettings_);
            return S_OK;
        });
    }

private:
    std::shared_ptr<Writes> graphicSettings_;
};

class PlacementOptionsObject final
    : public SettingsObject<As<CadPlacementOptions, &IID_CadPlacementOptions>> {
public:
    // The base gets an aliasing pointer: it points at the writes inside the options but shares
    // ownership of the whole PlacementOptions, so the list cannot outlive its owner. The base is
    // initialised before the options member, so viewed is still filled when its writes are
    // addressed and is moved from only afterwards.
    PlacementOptionsObject(Core& c, std::thread::id a, int g, std::shared_ptr<PlacementOptions> viewed)
        : SettingsObject(c, a, g, "CadPlacementOptions", {viewed, &viewed->writes}),
          options(std::move(viewed))
    {
    }

    HRESULT STDMETHODCALLTYPE get_SideA(CadGraphicSide** result) override
    {
        return Side(Operation::CadPlacementOptions_get_SideA, &PlacementOptions::sideA, "options side A",
                    result);
    }
    HRESULT STDMETHODCALLTYPE get_SideB(CadGraphicSide** result) override
    {
        return Side(Operation::CadPlacementOptions_get_SideB, &PlacementOptions::sideB, "options side B",
                    result);
    }
    HRESULT STDMETHODCALLTYPE put_First(LONG value) override
    {
        return Write(Operation::CadPlacementOptions_put_First, 1, value);
    }
    HRESULT STDMETHODCALLTYPE put_Second(LONG value) override
    {
        return Write(Operation::CadPlacementOptions_put_Second, 2, value);
    }
    HRESULT STDMETHODCALLTYPE put_Third(LONG value) override
    {
        return Write(Operation::CadPlacementOptions_put_Third, 3, value);
    }

    // Public so that PlacementOptionsOf can hand the whole record on, with both sides as well as
    // the written values.
    const std::shared_ptr<PlacementOptions> options;

private:
    // Serves both sides; the member pointer chooses which one, so get_SideA and get_SideB differ
    // only in their operation, member and label.
    HRESULT Side(Operation operation, GraphicSide PlacementOptions::*side, const char* sideName,
                 CadGraphicSide** result)
    {
        return Hand(operation, result, [&](CadGraphicSide*& out) {
            // Unary * binds tighter than .*, so this is the address of the chosen side within the
            // options. The pointer made from it shares ownership of the options, and a side object
            // the client still holds keeps them alive after the options object is gone.
            out = NewGraphicSide(*this, std::shared_ptr<GraphicSide>(options, &(*options.*side)), sideName);
            return S_OK;
        });
    }
};

// Each create method makes an empty record, adds it to the model and then wraps it in an object.
// The model thus lists the records in the order of creation, including those into which nothing is
// ever written.
class SettingsFactoryObject final : public Object<As<CadSettingsFactory, &IID_CadSettingsFactory>> {
public:
    SettingsFactoryObject(Core& c, std::thread::id a, int g) : Object(c, a, g, "CadSettingsFactory", "") {}

    HRESULT STDMETHODCALLTYPE raw_CreateImportSettings(CadImportSettings** result) override
    {
        return Hand(Operation::CadSettingsFactory_raw_CreateImportSettings, result,
                    [&](CadImportSettings*& out) {
                        auto writes = std::make_shared<Writes>();
                        // The model takes its share first, because the next line moves the local
                        // pointer into the new object.
                        core.model.importSettings.push_back(writes);
                        out = Make<ImportSettingsObject>(*this, std::move(writes));
                        return S_OK;
                    });
    }
    HRESULT STDMETHODCALLTYPE raw_CreatePlacementOptions(CadPlacementOptions** result) override
    {
        return Hand(Operation::CadSettingsFactory_raw_CreatePlacementOptions, result,
                    [&](CadPlacementOptions*& out) {
                        auto options = std::make_shared<PlacementOptions>();
                        core.model.placementOptions.push_back(options);
                        out = Make<PlacementOptionsObject>(*this, std::move(options));
                        return S_OK;
                    });
    }
    HRESULT STDMETHODCALLTYPE raw_Create3DOptions(Cad3DOptions** result) override
    {
        return Hand(Operation::CadSettingsFactory_raw_Create3DOptions, result, [&](Cad3DOptions*& out) {
            auto writes = std::make_shared<Writes>();
            core.model.graphicSettings3D.push_back(writes);
            // The list registered here is filled only through the object that get_GraphicSettings
            // returns, not through the options object itself.
            out = Make<Options3DObject>(*this, std::move(writes));
            return S_OK;
        });
    }
};

} // namespace

CadSettingsFactory* NewSettingsFactory(const ObjectBase& parent)
{
    return Make<SettingsFactoryObject>(parent);
}

// The cast tests for this server's own class, so a null pointer and another implementation of the
// interface both give null. The result shares the live list: values put after this call still
// appear in it.
std::shared_ptr<Writes> ImportSettingsOf(CadImportSettings* object)
{
    auto* settings = dynamic_cast<ImportSettingsObject*>(object);
    return settings != nullptr ? settings->writes : nullptr;
}

// Returns the record itself rather than a snapshot, so later changes to its values or sides are
// seen by the holder.
std::shared_ptr<PlacementOptions> PlacementOptionsOf(CadPlacementOptions* object)
{
    auto* options = dynamic_cast<PlacementOptionsObject*>(object);
    return options != nullptr ? options->options : nullptr;
}

// raw_ApplyGraphicSettings relies on the null result to refuse settings it does not recognise.
std::shared_ptr<Writes> GraphicSettings3DOf(Cad3DGraphicSettings* object)
{
    auto* settings = dynamic_cast<GraphicSettings3DObject*>(object);
    return settings != nullptr ? settings->writes : nullptr;
}

} // namespace kestrocad::detail
