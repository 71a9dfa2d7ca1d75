// The drawing's graphics: the files placed in it, and the add that imports a new one.
#include <filesystem>
#include <string>

#include "Views.h"
#include "WindowsPath.h"

namespace kestrocad::detail {

namespace {

constexpr std::uint32_t kErrorFileNotFound = 2;

class GraphicObject final : public Object<As<CadGraphic, &IID_CadGraphic>> {
public:
    GraphicObject(Core& c, std::thread::id a, int g, std::shared_ptr<Graphic> viewed)
        : Object(c, a, g, "CadGraphic", viewed->filePath.value_or("")), graphic(std::move(viewed))
    {
    }

    HRESULT STDMETHODCALLTYPE get_Kind(SHORT* result) override
    {
        return Hand(Operation::CadGraphic_get_Kind, result, [&](SHORT& out) {
            out = graphic->kind;
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE get_FilePath(BSTR* result) override
    {
        return Hand(Operation::CadGraphic_get_FilePath, result,
                    [&](BSTR& out) { return GiveText(graphic->filePath, out); });
    }
    HRESULT STDMETHODCALLTYPE get_Status(LONG* result) override
    {
        return Hand(Operation::CadGraphic_get_Status, result, [&](LONG& out) {
            out = graphic->status;
            return S_OK;
        });
    }

    const std::shared_ptr<Graphic> graphic;
};

class GraphicsObject final : public Object<As<CadGraphics, &IID_CadGraphics>> {
public:
    GraphicsObject(Core& c, std::thread::id a, int g, std::shared_ptr<Drawing> drawing)
        : Object(c, a, g, "CadGraphics", ""), drawing_(std::move(drawing))
    {
    }

    HRESULT STDMETHODCALLTYPE get_Count(LONG* result) override
    {
        return Hand(Operation::CadGraphics_get_Count, result, [&](LONG& out) {
            out = static_cast<LONG>(drawing_->graphics.size());
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE get_Item(VARIANT index, CadGraphic** result) override
    {
        return Hand(
            Operation::CadGraphics_get_Item, result,
            [&](CadGraphic*& out) {
                std::size_t position = 0;
                const HRESULT hr = ItemPosition(index, drawing_->graphics.size(), position);
                if (SUCCEEDED(hr)) {
                    out = Make<GraphicObject>(*this, drawing_->graphics[position]);
                }
                return hr;
            },
            std::to_string(index.lVal));
    }
    HRESULT STDMETHODCALLTYPE raw_Add(BSTR path, LONG flags, CadImportSettings* settings,
                                      CadGraphic** result) override
    {
        const std::string file = TakeText(path);
        return Hand(
            Operation::CadGraphics_raw_Add, result,
            [&](CadGraphic*& out) {
                const std::shared_ptr<Writes> import = ImportSettingsOf(settings);
                if (import == nullptr) {
                    return E_INVALIDARG;
                }
                if (core.model.graphicFilesMustExist) {
                    const std::optional<std::filesystem::path> onDisk = FileSystemPath(file);
                    std::error_code error;
                    if (!onDisk || !std::filesystem::is_regular_file(*onDisk, error)) {
                        return HRESULT_FROM_WIN32(kErrorFileNotFound);
                    }
                }
                auto graphic = std::make_shared<Graphic>();
                graphic->filePath = file;
                graphic->addFlags = flags;
                graphic->importSettings = *import;
                drawing_->graphics.push_back(graphic);
                out = Make<GraphicObject>(*this, std::move(graphic));
                return S_OK;
            },
            Quoted(file) + ", " + std::to_string(flags));
    }

private:
    std::shared_ptr<Drawing> drawing_;
};

} // namespace

CadGraphics* NewGraphics(const ObjectBase& parent, std::shared_ptr<Drawing> drawing)
{
    return Make<GraphicsObject>(parent, std::move(drawing));
}

std::shared_ptr<Graphic> GraphicOf(CadGraphic* object)
{
    auto* graphic = dynamic_cast<GraphicObject*>(object);
    return graphic != nullptr ? graphic->graphic : nullptr;
}

} // namespace kestrocad::detail
