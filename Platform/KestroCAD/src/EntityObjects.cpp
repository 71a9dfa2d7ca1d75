// A layer's contents: its items, each holding an entity; graphic entities with their two sides.
#include <algorithm>
#include <string>

#include "Collection.h"
#include "Views.h"

namespace kestrocad::detail {

namespace {

// Reads and writes go straight to the shared GraphicSide, so a change made through one of these
// objects shows through any other object made over the same side.
class GraphicSideObject final : public Object<As<CadGraphicSide, &IID_CadGraphicSide>> {
public:
    GraphicSideObject(Core& c, std::thread::id a, int g, std::shared_ptr<GraphicSide> side,
                      const char* sideName)
        : Object(c, a, g, "CadGraphicSide", sideName), side_(std::move(side))
    {
    }

    HRESULT STDMETHODCALLTYPE get_State(LONG* result) override
    {
        return Hand(Operation::CadGraphicSide_get_State, result, [&](LONG& out) {
            out = side_->state;
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE put_State(LONG value) override
    {
        return Perform(
            Operation::CadGraphicSide_put_State,
            [&] {
                side_->state = value;
                return S_OK;
            },
            std::to_string(value));
    }
    HRESULT STDMETHODCALLTYPE put_Graphic(CadGraphic* value) override
    {
        // GraphicOf gives null both for a null argument and for an object of another class, so the
        // body below has to look at value as well to tell the two apart.
        std::shared_ptr<Graphic> graphic = GraphicOf(value);
        return Perform(
            Operation::CadGraphicSide_put_Graphic,
            [&] {
                // Passing null clears the side's graphic. An object that is not null but could not
                // be resolved is refused, and the side keeps the graphic it had.
                if (value != nullptr && graphic == nullptr) {
                    return E_INVALIDARG;
                }
                // The log text below is an argument of Perform and so is built before this body
                // runs. Moving graphic away here therefore does not empty the logged path.
                side_->graphic = std::move(graphic);
                return S_OK;
            },
            value == nullptr ? "none" : Quoted(graphic ? graphic->filePath.value_or("") : "?"));
    }

private:
    // May point into an Entity that it also keeps alive; see EntityObject::Side.
    std::shared_ptr<GraphicSide> side_;
};

// One class serves plain and graphic entities alike. Both interfaces are bound, and Offers decides
// at each query whether the graphic one is admitted. The layer is held beside the entity because
// raw_Delete has to remove the entity from it.
class EntityObject final
    : public Object<As<CadEntity, &IID_CadEntity>, As<CadGraphicEntity, &IID_CadGraphicEntity>> {
public:
    // The base is initialised before the members, so lineKind is read for the label before entity
    // is moved from.
    EntityObject(Core& c, std::thread::id a, int g, std::shared_ptr<Entity> entity,
                 std::shared_ptr<Layer> layer)
        : Object(c, a, g, "CadEntity", entity->lineKind), entity_(std::move(entity)), layer_(std::move(layer))
    {
    }

    HRESULT STDMETHODCALLTYPE get_Type(LONG* result) override
    {
        return Hand(Operation::CadEntity_get_Type, result, [&](LONG& out) {
            out = entity_->type;
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE raw_Delete() override
    {
        return Perform(Operation::CadEntity_raw_Delete, [&] {
            auto& entities = layer_->entities;
            // Compares pointers, not contents, so another entity with equal values is never taken
            // for this one.
            auto found = std::find(entities.begin(), entities.end(), entity_);
            if (found == entities.end()) {
                return E_FAIL; // deleted already
            }
            // Drops only the layer's reference. entity_ keeps the entity alive, so this object can
            // still be read after the delete. Entities behind the erased one move forward: after
            // the second of three is deleted, the former third is in second place.
            entities.erase(found);
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE get_SideA(CadGraphicSide** result) override
    {
        return Side(Operation::CadGraphicEntity_get_SideA, &Entity::sideA, "side A", result);
    }
    HRESULT STDMETHODCALLTYPE get_SideB(CadGraphicSide** result) override
    {
        return Side(Operation::CadGraphicEntity_get_SideB, &Entity::sideB, "side B", result);
    }

protected:
    // Interface 8 types only: CadGraphicEntity is refused with E_NOINTERFACE for any other type.
    // The type is read afresh at each query, so an edit of the model changes later answers.
    // Interfaces the class does not bind are stopped by Query's null check on found.
    bool Offers(REFIID riid) const override
    {
        return !IsEqualIID(riid, IID_CadGraphicEntity) || entity_->type == 8;
    }

private:
    // Common body of get_SideA and get_SideB; the pointer to member picks which side of the entity
    // is handed out.
    HRESULT Side(Operation operation, GraphicSide Entity::*side, const char* sideName,
                 CadGraphicSide** result)
    {
        return Hand(operation, result, [&](CadGraphicSide*& out) {
            // The aliasing constructor shares ownership of the whole entity but points at one side
            // inside it. The side object thus stays valid after the entity is deleted from its
            // layer and the entity object is released.
            out = NewGraphicSide(*this, std::shared_ptr<GraphicSide>(entity_, &(*entity_.*side)), sideName);
            return S_OK;
        });
    }

    std::shared_ptr<Entity> entity_;
    std::shared_ptr<Layer> layer_;
};

class LayerItemObject final : public Object<As<CadLayerItem, &IID_CadLayerItem>> {
public:
    LayerItemObject(Core& c, std::thread::id a, int g, std::shared_ptr<Entity> entity,
                    std::shared_ptr<Layer> layer)
        : Object(c, a, g, "CadLayerItem", entity->lineKind), entity_(std::move(entity)),
          layer_(std::move(layer))
    {
    }

    HRESULT STDMETHODCALLTYPE get_Entity(CadEntity** result) override
    {
        return Hand(Operation::CadLayerItem_get_Entity, result, [&](CadEntity*& out) {
            // The layer travels along only so that the entity object can delete itself from it.
            out = Make<EntityObject>(*this, entity_, layer_);
            return S_OK;
        });
    }

private:
    std::shared_ptr<Entity> entity_;
    std::shared_ptr<Layer> layer_;
};

class LayerItemsObject final
    : public Collection<As<CadLayerItems, &IID_CadLayerItems>, CadLayerItem, std::shared_ptr<Entity>> {
public:
    // The base receives the address of the layer's own entities, not a copy of them. The layer is
    // copied into the base rather than moved, because layer_ still needs it afterwards.
    LayerItemsObject(Core& c, std::thread::id a, int g, std::shared_ptr<Layer> layer)
        : Collection(c, a, g, "CadLayerItems", {layer, &layer->entities}, Operation::CadLayerItems_get_Count,
                     Operation::CadLayerItems_get_Item),
          layer_(std::move(layer))
    {
    }

protected:
    CadLayerItem* MakeItem(const std::shared_ptr<Entity>& entity) override
    {
        return Make<LayerItemObject>(*this, entity, layer_);
    }

private:
    std::shared_ptr<Layer> layer_;
};

class LayerContentsObject final : public Object<As<CadLayerContents, &IID_CadLayerContents>> {
public:
    // The label is fixed here: a later change of the layer's name does not reach it, and a layer
    // without a name gets an empty label.
    LayerContentsObject(Core& c, std::thread::id a, int g, std::shared_ptr<Layer> layer)
        : Object(c, a, g, "CadLayerContents", layer->name.value_or("")), layer_(std::move(layer))
    {
    }

    HRESULT STDMETHODCALLTYPE get_Items(CadLayerItems** result) override
    {
        return Hand(Operation::CadLayerContents_get_Items, result, [&](CadLayerItems*& out) {
            out = Make<LayerItemsObject>(*this, layer_);
            return S_OK;
        });
    }

private:
    std::shared_ptr<Layer> layer_;
};

} // namespace

CadLayerContents* NewLayerContents(const ObjectBase& parent, std::shared_ptr<Layer> layer)
{
    return Make<LayerContentsObject>(parent, std::move(layer));
}

CadGraphicSide* NewGraphicSide(const ObjectBase& parent, std::shared_ptr<GraphicSide> side,
                               const char* sideName)
{
    return Make<GraphicSideObject>(parent, std::move(side), sideName);
}

} // namespace kestrocad::detail
