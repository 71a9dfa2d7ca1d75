// The server's objects as the rest of the server makes and recognises them. Each New function makes
// an object in the apartment and generation of parent, with one reference for the receiver.
// [under the core's lock]
#pragma once

#include <memory>

#include "KestroCAD/Model.h"
#include "ObjectBase.h"
#include "livelink/CadAutomation.h"

namespace kestrocad::detail {

template <typename Interface, const IID* iid> using As = _com_IIID<Interface, iid>;

template <typename T, typename... Args> T* Make(const ObjectBase& parent, Args&&... args)
{
    auto object =
        std::make_unique<T>(parent.core, parent.apartment, parent.generation, std::forward<Args>(args)...);
    T* made = object.get();
    parent.core.Keep(std::move(object));
    return made;
}

CadApplication* NewApplication(Core& core);
CadDrawing* NewDrawing(const ObjectBase& parent, std::shared_ptr<Drawing> drawing);
CadLayer* NewLayer(const ObjectBase& parent, std::shared_ptr<Layer> layer, std::shared_ptr<Drawing> drawing);
CadLayerContents* NewLayerContents(const ObjectBase& parent, std::shared_ptr<Layer> layer);
CadGraphicSide* NewGraphicSide(const ObjectBase& parent, std::shared_ptr<GraphicSide> side,
                               const char* label);
CadGraphics* NewGraphics(const ObjectBase& parent, std::shared_ptr<Drawing> drawing);
CadGraphic* NewGraphic(const ObjectBase& parent, std::shared_ptr<Graphic> graphic);
CadSettingsFactory* NewSettingsFactory(const ObjectBase& parent);
Cad3DContents* New3DContents(const ObjectBase& parent,
                             std::shared_ptr<std::vector<std::shared_ptr<Content3D>>> items);

// The model behind an object the client passes back; null when it is not one of this server's.
std::shared_ptr<Layer> LayerOf(CadLayer* object);
std::shared_ptr<Graphic> GraphicOf(CadGraphic* object);
const MasterToolSetting* MasterToolSettingOf(CadMasterToolSetting* object);
std::shared_ptr<Writes> ImportSettingsOf(CadImportSettings* object);
std::shared_ptr<PlacementOptions> PlacementOptionsOf(CadPlacementOptions* object);
std::shared_ptr<Writes> GraphicSettings3DOf(Cad3DGraphicSettings* object);

} // namespace kestrocad::detail
