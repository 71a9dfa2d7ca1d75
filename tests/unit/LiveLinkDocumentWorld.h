// The Live Link test world with what Open and Update need of the host and the CAD: the host's
// document suites, a working directory of this test process's own, a Master Tool Setting for the
// export, a cut line on the active layer and documents opened from files, as the host opens the
// PDFs the CAD wrote.
#pragma once

#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "AIUnicodeString.h"
#include "LiveLinkTestWorld.h"
#include "UpdateSequenceWait.h"
#include "integration/KestroDocuments.h"
#include "integration/ScratchFolder.h"
#include "strings/StringDictionary.h"

namespace livelinktest {

inline constexpr char kMasterToolSetting[] = "Die PDF";

// A cut line of the design, in the CAD's points.
inline std::shared_ptr<kestrocad::Entity> CutLine()
{
    auto entity = std::make_shared<kestrocad::Entity>();
    entity->path = {{10, 20}, {550, 20}, {550, 740}, {10, 740}, {10, 20}};
    return entity;
}

// BoxDrawing with what the export needs: an import/export Master Tool Setting beside a DXF one, and
// the cut line on the active layer "Main".
inline kestrocad::Model DesignDrawing()
{
    kestrocad::Model model = BoxDrawing();
    model.activeDatabase->masterToolSettings = {{kMasterToolSetting, 1}, {"DXF", 2}};
    LayerNamed(model, "Main")->entities = {CutLine()};
    return model;
}

// A letter-sized document whose "Cut" layer's art lies 36 pt inside the artboard, with the design's
// art on a layer above it.
inline sim::DocumentSpec LetterDocument()
{
    sim::DocumentSpec spec = kestro::KestroPdf();
    spec.artboards = {AIRealRect{0, 792, 612, 0}};
    spec.layers = {{"Graphics", {kestro::Art("picture", kPathArt, "", "", {100, 700, 500, 100})}, {}},
                   {"Cut", {kestro::Art("cut line", kPathArt, "", "", {36, 756, 576, 36})}, {}}};
    return spec;
}

class LiveLinkDocumentWorld : public LiveLinkTestWorld {
protected:
    void SetUp() override
    {
        LiveLinkTestWorld::SetUp();
        world.Acquire(kAIFilePathSuite, kAIFilePathSuiteVersion, sAIFilePath);
        world.Acquire(kAIDocumentListSuite, kAIDocumentListSuiteVersion, sAIDocumentList);
        world.Acquire(kAILayerSuite, kAILayerSuiteVersion, sAILayer);
        world.Acquire(kAIArtSuite, kAIArtSuiteVersion, sAIArt);
        world.Acquire(kAIRealMathSuite, kAIRealMathSuiteVersion, sAIRealMath);
        world.Acquire(kAIArtboardSuite, kAIArtboardSuiteVersion, sAIArtboard);
        preferences.liveLinkExportMTSString = kMasterToolSetting;
        preferences.liveLinkWorkingDirString = folder.string();
        cad.With([](kestrocad::Model& model) { model = DesignDrawing(); });
    }

    void TearDown() override
    {
        // The worker goes before the documents and records it may read.
        link.reset();
        for (AIDocumentHandle document : world.host.OpenDocuments()) {
            world.host.CloseDocument(document);
        }
        LiveLinkTestWorld::TearDown();
    }

    static const std::string& Text(ai_int32 number) { return StringDictionary::Instance().GetString(number); }

    // The path the host and the CAD are given for a file of the working directory.
    std::string WindowsPath(const std::string& name) const { return folder.string() + "\\" + name; }

    // Opens the document as the host opens a file the user chose, and makes it current.
    AIDocumentHandle OpenFile(const std::string& name, sim::DocumentSpec spec)
    {
        world.host.AddDocumentFile(folder / name, std::move(spec));
        AIFilePathHandle file = nullptr;
        {
            const ai::UnicodeString text = ai::UnicodeString::FromUTF8(WindowsPath(name));
            EXPECT_EQ(sAIFilePath->NewFilePathFromString(text.get(), 0, 0, &file), kNoErr);
        }
        AIDocumentHandle document = nullptr;
        EXPECT_EQ(sAIDocumentList->Open(file, 1, 0, 0, &document), kNoErr) << name;
        sAIFilePath->DisposeFilePath(file);
        return document;
    }

    // The error alerts shown so far, in order.
    std::vector<std::string> ErrorAlerts() const
    {
        std::vector<std::string> texts;
        for (const sim::UserRecord& record : world.host.UserLog()) {
            if (record.kind == sim::UserRecord::Kind::ErrorAlert) {
                texts.push_back(record.text);
            }
        }
        return texts;
    }

    // A record of the letter document's design as the CAD wrote it: on the layer and face given,
    // with its corners and the "Cut" palette.
    DesignInfo* Design(const std::string& layerGuid = "{MAIN}",
                       ai_int32 visibleFace = DictionaryString::Outside,
                       ai_int32 actualFace = DictionaryString::Outside)
    {
        DesignInfo* record = Record(layerGuid, visibleFace);
        record->actualFace = actualFace;
        record->bottomLeft = "(10 pt, 20 pt)";
        record->topRight = "(550 pt, 740 pt)";
        record->cutPalettes = {"Cut"};
        return record;
    }

    // Connected, with the letter document open from its file and current, and its record current in
    // the Live Link. The full path the host gives for the document's file.
    std::string ConnectWithDocument(DesignInfo* record, sim::DocumentSpec spec = LetterDocument())
    {
        Connect();
        if (world.host.OpenDocuments().empty()) {
            OpenFile(kDocumentName, std::move(spec));
        }
        link->SetCurrentDocument(record, {});
        return std::filesystem::absolute(folder / kDocumentName).string();
    }

    // Returns once the update sequence that an Update posted has run.
    void Settle() { AwaitUpdateSequence(*link); }

    void UpdateAndSettle()
    {
        link->Update();
        Settle();
    }

    // Whether another thread can take the Live Link's mutex within a while: the worker holds it
    // only for its short passes, a main thread that kept it would keep it throughout.
    bool MutexIsFree()
    {
        return std::async(std::launch::async,
                          [this] {
                              const Clock::time_point until = Clock::now() + 2s;
                              while (Clock::now() < until) {
                                  if (link->mutex.try_lock()) {
                                      link->mutex.unlock();
                                      return true;
                                  }
                                  std::this_thread::yield();
                              }
                              return false;
                          })
            .get();
    }

    static constexpr char kDocumentName[] = "Box - Main - Outside.pdf";
    // The working directory.
    kestro::ScratchFolder scratch{"livelink"};
    const std::filesystem::path folder = scratch.path();
};

} // namespace livelinktest
