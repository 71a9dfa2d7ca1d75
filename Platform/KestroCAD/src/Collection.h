// A collection of the automation interface as a view of a list in the model: counted again on every
// call, items from 1.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ObjectBase.h"

namespace kestrocad::detail {

template <typename Binding, typename Item, typename Element> class Collection : public Object<Binding> {
public:
    Collection(Core& c, std::thread::id a, int g, const char* name,
               std::shared_ptr<std::vector<Element>> viewed, Operation count, Operation item)
        : Object<Binding>(c, a, g, name, ""), elements(std::move(viewed)), count_(count), item_(item)
    {
    }

    HRESULT STDMETHODCALLTYPE get_Count(LONG* result) override
    {
        return this->Hand(count_, result, [&](LONG& out) {
            out = static_cast<LONG>(elements->size());
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE get_Item(VARIANT index, Item** result) override
    {
        return this->Hand(
            item_, result,
            [&](Item*& out) {
                std::size_t position = 0;
                const HRESULT hr = ItemPosition(index, elements->size(), position);
                if (SUCCEEDED(hr)) {
                    out = MakeItem((*elements)[position]);
                }
                return hr;
            },
            std::to_string(index.lVal));
    }

protected:
    // The object of one element, with one reference for the client. [under the core's lock]
    virtual Item* MakeItem(const Element& element) = 0;

    const std::shared_ptr<std::vector<Element>> elements;

private:
    const Operation count_;
    const Operation item_;
};

} // namespace kestrocad::detail
