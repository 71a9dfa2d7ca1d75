// The drawing's graphics: the files placed in it, and the add that imports a new one.
#include <filesystem>
#include <string>

#include "Collection.h"
#include "Views.h"
#include "WindowsPath.h"

namespace kestrocad::detail {

namespace {

// The Win32 code ERROR_FILE_NOT_FOUND, which HRESULT_FROM_WIN32 turns into 0x80070002.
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
        // A graphic without a path gives a null string and still succeeds, as GiveText does for
        // any missing text.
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

    // Public because GraphicOf reads it. The pointer is const, so it can be fetched without the
    // core's lock, as CadGraphicSide's put_Graphic does before its gate.
    const std::shared_ptr<Graphic> graphic;
};

class GraphicsObject final
    : public Collection<As<CadGraphics, &IID_CadGraphics>, CadGraphic, std::shared_ptr<Graphic>> {
public:
    GraphicsObject(Core& c, std::thread::id a, int g, std::shared_ptr<Drawing> drawing)
        : Collection(c, a, g, "CadGraphics", {drawing, &drawing->graphics}, Operation::CadGraphics_get_Count,
                     Operation::CadGraphics_get_Item)
    {
    }

    HRESULT STDMETHODCALLTYPE raw_Add(BSTR path, LONG flags, CadImportSettings* settings,
                                      CadGraphic** result) override
    {
        // Converted ahead of the gate so that the body and the log text share one result. A path
        // that cannot be converted is logged as "?".
        const std::optional<std::string> file = TakeText(path);
        return Hand(
            Operation::CadGraphics_raw_Add, result,
            [&](CadGraphic*& out) {
                const std::shared_ptr<Writes> import = ImportSettingsOf(settings);
                // Refused before the model is touched. A null path does not fail here, since
                // TakeText reads it as empty text.
                if (import == nullptr || !file) {
                    return E_INVALIDARG;
                }
                if (core.model.graphicFilesMustExist) {
                    const std::optional<std::filesystem::path> onDisk = FileSystemPath(*file);
                    std::error_code error;
                    // The error_code overload does not throw on a file system error; such a path
                    // counts as not found, just like a directory.
                    if (!onDisk || !std::filesystem::is_regular_file(*onDisk, error)) {
                        return HRESULT_FROM_WIN32(kErrorFileNotFound);
                    }
                }
                auto graphic = std::make_shared<Graphic>();
                graphic->filePath = file;
                graphic->addFlags = flags;
                // Takes the settings as they stand now instead of sharing the pointer to them.
                graphic->importSettings = *import;
                // The new graphic goes to the end of the drawing's list: with two already there,
                // it becomes the third. The list takes its own reference before the last one is
                // moved into the COM object below.
                elements->push_back(graphic);
                out = Make<GraphicObject>(*this, std::move(graphic));
                return S_OK;
            },
            Quoted(file.value_or("?")) + ", " + std::to_string(flags));
    }

protected:
    CadGraphic* MakeItem(const std::shared_ptr<Graphic>& graphic) override
    {
        return Make<GraphicObject>(*this, graphic);
    }
};

} // namespace

CadGraphics* NewGraphics(const ObjectBase& parent, std::shared_ptr<Drawing> drawing)
{
    return Make<GraphicsObject>(parent, std::move(drawing));
}

// Null in, null out, because dynamic_cast passes null through; an object of another class gives
// null too. The result shares ownership, so it outlives the COM object it came from.
std::shared_ptr<Graphic> GraphicOf(CadGraphic* object)
{
    auto* graphic = dynamic_cast<GraphicObject*>(object);
    return graphic != nullptr ? graphic->graphic : nullptr;
}

} // namespace kestrocad::detail
