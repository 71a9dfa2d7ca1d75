// A 3D layer's contents: items holding contents, of which layer references (kind 0) point at another
// layer by its identifier and take 3D graphic settings.
#include <string>

#include "Collection.h"
#include "Views.h"

namespace kestrocad::detail {

namespace {

using Items3D = std::vector<std::shared_ptr<Content3D>>;

// One class carries both interfaces for contents of every kind; Offers decides which of them a
// given content shows.
class Content3DObject final
    : public Object<As<Cad3DContent, &IID_Cad3DContent>, As<Cad3DLayerReference, &IID_Cad3DLayerReference>> {
public:
    // The base is initialised first, so the identifier is read before content is moved into the
    // member.
    Content3DObject(Core& c, std::thread::id a, int g, std::shared_ptr<Content3D> content)
        : Object(c, a, g, "Cad3DContent", content->layerIdentifier.value_or("")), content_(std::move(content))
    {
    }

    HRESULT STDMETHODCALLTYPE get_Kind(LONG* result) override
    {
        return Hand(Operation::Cad3DContent_get_Kind, result, [&](LONG& out) {
            out = content_->kind;
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE raw_ApplyGraphicSettings(Cad3DGraphicSettings* settings) override
    {
        // The settings are unwrapped here, but a null result is judged inside Perform, so the
        // refusal comes back as the result of the operation.
        std::shared_ptr<Writes> applied = GraphicSettings3DOf(settings);
        return Perform(Operation::Cad3DLayerReference_raw_ApplyGraphicSettings, [&] {
            if (applied == nullptr) {
                return E_INVALIDARG;
            }
            // Stores a share of the settings' list, not a copy: values put into the same settings
            // object later also show here. Applying it twice adds it twice.
            content_->appliedSettings.push_back(std::move(applied));
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE get_LayerIdentifier(BSTR* result) override
    {
        return Hand(Operation::Cad3DLayerReference_get_LayerIdentifier, result,
                    [&](BSTR& out) { return GiveText(content_->layerIdentifier, out); });
    }

protected:
    bool Offers(REFIID riid) const override
    {
        // Only the layer reference interface depends on the kind: content of kind 1, say, is
        // refused it, while any other id passes this test.
        return !IsEqualIID(riid, IID_Cad3DLayerReference) || content_->kind == 0;
    }

private:
    std::shared_ptr<Content3D> content_;
};

class Item3DObject final : public Object<As<Cad3DItem, &IID_Cad3DItem>> {
public:
    Item3DObject(Core& c, std::thread::id a, int g, std::shared_ptr<Content3D> content)
        : Object(c, a, g, "Cad3DItem", ""), content_(std::move(content))
    {
    }

    HRESULT STDMETHODCALLTYPE get_Content(Cad3DContent** result) override
    {
        return Hand(Operation::Cad3DItem_get_Content, result, [&](Cad3DContent*& out) {
            // An item may have no content. The call still succeeds and no object is made, so a
            // caller must not take S_OK as proof of one.
            if (content_) {
                out = Make<Content3DObject>(*this, content_);
            }
            return S_OK;
        });
    }

private:
    std::shared_ptr<Content3D> content_;
};

class Items3DObject final
    : public Collection<As<Cad3DItems, &IID_Cad3DItems>, Cad3DItem, std::shared_ptr<Content3D>> {
public:
    Items3DObject(Core& c, std::thread::id a, int g, std::shared_ptr<Items3D> items)
        : Collection(c, a, g, "Cad3DItems", std::move(items), Operation::Cad3DItems_get_Count,
                     Operation::Cad3DItems_get_Item)
    {
    }

protected:
    // Each fetch makes a new item object over the same Content3D, so two fetches of one position
    // give different objects that share their state, applied settings included.
    Cad3DItem* MakeItem(const std::shared_ptr<Content3D>& content) override
    {
        return Make<Item3DObject>(*this, content);
    }
};

class Contents3DObject final : public Object<As<Cad3DContents, &IID_Cad3DContents>> {
public:
    Contents3DObject(Core& c, std::thread::id a, int g, std::shared_ptr<Items3D> items)
        : Object(c, a, g, "Cad3DContents", ""), items_(std::move(items))
    {
    }

    HRESULT STDMETHODCALLTYPE get_Items(Cad3DItems** result) override
    {
        return Hand(Operation::Cad3DContents_get_Items, result, [&](Cad3DItems*& out) {
            out = Make<Items3DObject>(*this, items_);
            return S_OK;
        });
    }

private:
    std::shared_ptr<Items3D> items_;
};

} // namespace

// The vector is shared down through the contents and items objects, so entries added to it later
// are visible through objects the client already holds.
Cad3DContents* New3DContents(const ObjectBase& parent, std::shared_ptr<Items3D> items)
{
    return Make<Contents3DObject>(parent, std::move(items));
}

} // namespace kestrocad::detail
