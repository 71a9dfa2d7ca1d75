// A drawing of the simulated Kestro CAD for its tests, and a client that connects as Live Link
// does: ProgID, CoCreateInstance for IUnknown with the server class context, QueryInterface.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "KestroCAD/KestroCad.h"
#include "WindowsStandIn/ComAccounting.h"
#include "livelink/CadAutomationWrappers.h"

namespace cadtest {

using kestrocad::Model;

// The class context Live Link creates the application with: the server contexts, 32-bit server.
inline constexpr DWORD kLiveLinkContext = 0x40015;

inline std::shared_ptr<kestrocad::Entity> Line(std::string lineKind, std::vector<kestrocad::Point> path)
{
    auto entity = std::make_shared<kestrocad::Entity>();
    entity->lineKind = std::move(lineKind);
    entity->path = std::move(path);
    return entity;
}

inline std::shared_ptr<kestrocad::Layer>
Layer2D(std::string name, std::string identifier,
        std::vector<std::shared_ptr<kestrocad::Entity>> entities = {})
{
    auto layer = std::make_shared<kestrocad::Layer>();
    layer->name = std::move(name);
    layer->identifier = std::move(identifier);
    layer->entities = std::move(entities);
    return layer;
}

inline std::shared_ptr<kestrocad::Content3D> Reference(std::string layerIdentifier)
{
    auto content = std::make_shared<kestrocad::Content3D>();
    content->layerIdentifier = std::move(layerIdentifier);
    return content;
}

// Version 11.1.2.0; a database with an import/export and a DXF Master Tool Setting; the drawing
// "Box" seen from outside, with the active layer "Main" (a cut rectangle and a crease), an empty
// layer "Lid" and a 3D layer whose items are a reference to "Main", a content of kind 1 and an item
// without content.
inline Model BoxDrawing()
{
    Model model;
    model.version = {11, 1, 2, 0};
    model.activeDatabase = std::make_shared<kestrocad::Database>();
    model.activeDatabase->masterToolSettings = {{"Die PDF", 1}, {"DXF", 2}};
    auto drawing = std::make_shared<kestrocad::Drawing>();
    drawing->name = "Box";
    drawing->project = "Carton 12";
    auto main = Layer2D("Main", "{MAIN}",
                        {Line("Cut", {{10, 20}, {110, 20}, {110, 70}, {10, 70}, {10, 20}}),
                         Line("Crease", {{60, 20}, {60, 70}})});
    auto view = Layer2D("3D View", "{VIEW}");
    view->type = "THREE_D";
    auto other = std::make_shared<kestrocad::Content3D>();
    other->kind = 1;
    view->contents3D = std::make_shared<std::vector<std::shared_ptr<kestrocad::Content3D>>>(
        std::vector<std::shared_ptr<kestrocad::Content3D>>{Reference("{MAIN}"), other, nullptr});
    drawing->layers = {main, Layer2D("Lid", "{LID}"), view};
    drawing->activeLayer = main;
    model.activeDrawing = drawing;
    return model;
}

// A started CAD holding BoxDrawing, on a test thread that has initialised COM. A scenario ends with
// every reference given back and no misuse but what the test commits on purpose.
class CadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        cad.With([](Model& model) { model = BoxDrawing(); });
        cad.Start();
        ASSERT_EQ(CoInitialize(nullptr), S_OK);
    }
    void TearDown() override
    {
        EXPECT_EQ(cad.OutstandingReferences(), 0) << cad.Outstanding();
        EXPECT_EQ(cad.DeadObjectUses(), deadObjectUses);
        EXPECT_EQ(cad.WrongThreadCalls(), wrongThreadCalls);
        EXPECT_EQ(cad.CallsWithoutCom(), 0);
        CoUninitialize();
        EXPECT_EQ(winsim::CoInitializeBalance(), 0);
    }

    kestrocad::KestroCad cad;
    // The misuse a test commits on purpose.
    int wrongThreadCalls = 0;
    int deadObjectUses = 0;
};

// The application as Live Link gets it; null when any step fails.
inline CadApplicationPtr Connect()
{
    CLSID clsid{};
    if (FAILED(CLSIDFromProgID(kestrocad::kProgId, &clsid))) {
        return nullptr;
    }
    IUnknownPtr unknown;
    if (FAILED(unknown.CreateInstance(clsid, nullptr, kLiveLinkContext))) {
        return nullptr;
    }
    return CadApplicationPtr(unknown);
}

// An empty folder of this test process's own: tests run in parallel processes, and several build
// trees may share the temporary folder.
inline std::filesystem::path OwnTemporaryFolder(const std::string& purpose)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / (purpose + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// The tests' texts are ASCII, so a unit per byte.
inline BSTR Bstr(const std::string& text)
{
    const std::u16string units(text.begin(), text.end());
    return SysAllocStringLen(units.data(), static_cast<UINT>(units.size()));
}

inline std::string Utf8(const _bstr_t& text)
{
    std::string bytes;
    for (const OLECHAR* unit = text; unit != nullptr && *unit != 0; ++unit) {
        bytes += static_cast<char>(*unit);
    }
    return bytes;
}

} // namespace cadtest
