// The application and what hangs directly off it: its information and version, the database with its
// Master Tool Settings, the application setting; and the class factory that makes applications.
#include <string>

#include "Text.h"
#include "Views.h"

namespace kestrocad::detail {

namespace {

// The four getters share Part and differ only in the position they read: 0 for major, 1 for minor,
// 2 for revision, 3 for build. The object holds no numbers itself, so a change to the model's
// version shows through objects handed out earlier.
class VersionObject final : public Object<As<CadVersion, &IID_CadVersion>> {
public:
    VersionObject(Core& c, std::thread::id a, int g) : Object(c, a, g, "CadVersion", "") {}

    HRESULT STDMETHODCALLTYPE get_Major(LONG* result) override
    {
        return Part(Operation::CadVersion_get_Major, 0, result);
    }
    HRESULT STDMETHODCALLTYPE get_Minor(LONG* result) override
    {
        return Part(Operation::CadVersion_get_Minor, 1, result);
    }
    HRESULT STDMETHODCALLTYPE get_Revision(LONG* result) override
    {
        return Part(Operation::CadVersion_get_Revision, 2, result);
    }
    HRESULT STDMETHODCALLTYPE get_Build(LONG* result) override
    {
        return Part(Operation::CadVersion_get_Build, 3, result);
    }

private:
    // Reads core.model.version inside the call. The index is not checked here, so the version must
    // have at least four elements. With a version of 5, 1, 7, 2, get_Revision passes part 2 and
    // hands out 7.
    HRESULT Part(Operation operation, std::size_t part, LONG* result)
    {
        return Hand(operation, result, [&](LONG& out) {
            out = core.model.version[part];
            return S_OK;
        });
    }
};

// Has no state of its own; the version object made here reads the model through the same core.
class ApplicationInfoObject final : public Object<As<CadApplicationInfo, &IID_CadApplicationInfo>> {
public:
    ApplicationInfoObject(Core& c, std::thread::id a, int g) : Object(c, a, g, "CadApplicationInfo", "") {}

    HRESULT STDMETHODCALLTYPE get_Version(CadVersion** result) override
    {
        return Hand(Operation::CadApplicationInfo_get_Version, result, [&](CadVersion*& out) {
            out = Make<VersionObject>(*this);
            return S_OK;
        });
    }
};

// A snapshot: the setting as the lookup found it.
class MasterToolSettingObject final : public Object<As<CadMasterToolSetting, &IID_CadMasterToolSetting>> {
public:
    // The base class is initialised before setting_, so setting.name is read while the parameter
    // is still intact and moved from only afterwards.
    MasterToolSettingObject(Core& c, std::thread::id a, int g, MasterToolSetting setting)
        : Object(c, a, g, "CadMasterToolSetting", setting.name), setting_(std::move(setting))
    {
    }

    HRESULT STDMETHODCALLTYPE get_Kind(LONG* result) override
    {
        return Hand(Operation::CadMasterToolSetting_get_Kind, result, [&](LONG& out) {
            out = setting_.kind;
            return S_OK;
        });
    }

    // The reference points into this object. It stays usable after the client's last release,
    // because the core keeps its objects for the server's lifetime.
    const MasterToolSetting& Setting() const { return setting_; }

private:
    const MasterToolSetting setting_;
};

// Shares the database with the model instead of copying it, so lookups see settings added later.
// The shared pointer also keeps that database alive when the model makes another one active.
class DatabaseObject final : public Object<As<CadDatabase, &IID_CadDatabase>> {
public:
    DatabaseObject(Core& c, std::thread::id a, int g, std::shared_ptr<Database> database)
        : Object(c, a, g, "CadDatabase", ""), database_(std::move(database))
    {
    }

    HRESULT STDMETHODCALLTYPE raw_GetMasterToolSetting(BSTR name, LONG group, LONG flags,
                                                       CadMasterToolSetting** result) override
    {
        // Taken before Hand because both the lookup and the argument text need it.
        const std::optional<std::string> wanted = TakeText(name);
        return Hand(
            Operation::CadDatabase_raw_GetMasterToolSetting, result,
            [&](CadMasterToolSetting*& out) {
                // The first setting with exactly this name wins, so a later duplicate cannot be
                // reached. The group and the flags do not narrow the search; they go into the
                // argument text alone. A missing name matches nothing, not even a setting whose
                // name is empty, and appears as "?" in that text.
                for (const MasterToolSetting& setting : database_->masterToolSettings) {
                    if (wanted && setting.name == *wanted) {
                        out = Make<MasterToolSettingObject>(*this, setting);
                        break;
                    }
                }
                // Finding nothing is no error: the call succeeds and out is left as it was. A
                // client has to test the pointer it gets, since the result code does not tell a
                // hit from a miss.
                return S_OK;
            },
            Quoted(wanted.value_or("?")) + ", " + std::to_string(group) + ", " + std::to_string(flags));
    }

private:
    std::shared_ptr<Database> database_;
};

// The value lives in the model, so all setting objects of one core read and write the same number.
class ApplicationSettingObject final : public Object<As<CadApplicationSetting, &IID_CadApplicationSetting>> {
public:
    ApplicationSettingObject(Core& c, std::thread::id a, int g) : Object(c, a, g, "CadApplicationSetting", "")
    {
    }

    HRESULT STDMETHODCALLTYPE get_Value(LONG* result) override
    {
        return Hand(Operation::CadApplicationSetting_get_Value, result, [&](LONG& out) {
            out = core.model.applicationSetting;
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE put_Value(LONG value) override
    {
        return Perform(
            Operation::CadApplicationSetting_put_Value,
            [&] {
                core.model.applicationSetting = value;
                // Keeps the history beside the current value, repeats included: writing 3, 3 and 1
                // leaves the setting at 1 and the list at 3, 3, 1.
                core.model.applicationSettingWrites.push_back(value);
                return S_OK;
            },
            std::to_string(value));
    }
};

// The root from which a client reaches everything else. What it hands out is looked up in the
// model at the time of the call, so a change of the active database or drawing shows in the next
// call, while objects handed out before stay with the one they were made for.
class ApplicationObject final : public Object<As<CadApplication, &IID_CadApplication>> {
public:
    ApplicationObject(Core& c, std::thread::id a, int g) : Object(c, a, g, "CadApplication", "") {}

    HRESULT STDMETHODCALLTYPE get_ActiveDatabase(CadDatabase** result) override
    {
        return Hand(Operation::CadApplication_get_ActiveDatabase, result, [&](CadDatabase*& out) {
            // Without an active database the call still succeeds and out is left alone. The same
            // holds for the active drawing below.
            if (core.model.activeDatabase) {
                out = Make<DatabaseObject>(*this, core.model.activeDatabase);
            }
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE get_ActiveDrawing(CadDrawing** result) override
    {
        return Hand(Operation::CadApplication_get_ActiveDrawing, result, [&](CadDrawing*& out) {
            if (core.model.activeDrawing) {
                out = NewDrawing(*this, core.model.activeDrawing);
            }
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE get_ApplicationInfo(CadApplicationInfo** result) override
    {
        return Hand(Operation::CadApplication_get_ApplicationInfo, result, [&](CadApplicationInfo*& out) {
            out = Make<ApplicationInfoObject>(*this);
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE get_SettingsFactory(CadSettingsFactory** result) override
    {
        return Hand(Operation::CadApplication_get_SettingsFactory, result, [&](CadSettingsFactory*& out) {
            out = NewSettingsFactory(*this);
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE get_ApplicationSetting(CadApplicationSetting** result) override
    {
        return Hand(Operation::CadApplication_get_ApplicationSetting, result,
                    [&](CadApplicationSetting*& out) {
                        out = Make<ApplicationSettingObject>(*this);
                        return S_OK;
                    });
    }
    HRESULT STDMETHODCALLTYPE raw_BeginUpdate() override
    {
        return Perform(Operation::CadApplication_raw_BeginUpdate, [&] {
            // Begins and ends are counted separately, and a placement counts as inside an update
            // while more have begun than ended. After two begins and one end, 2 > 1, so the update
            // is still open.
            ++core.model.updatesBegun;
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE raw_EndUpdate() override
    {
        return Perform(Operation::CadApplication_raw_EndUpdate, [&] {
            ++core.model.updatesEnded;
            return S_OK;
        });
    }
};

// Not an object of any apartment: the runtime calls it on whichever thread creates an application,
// and that thread becomes the application's apartment.
class ClassFactory final : public IClassFactory {
public:
    explicit ClassFactory(Core& core) : core_(core) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppvObject) override
    {
        // Checked first, because both outcomes below write through the pointer.
        if (ppvObject == nullptr) {
            return E_POINTER;
        }
        if (!IsEqualIID(riid, IID_IUnknown) && !IsEqualIID(riid, IID_IClassFactory)) {
            *ppvObject = nullptr;
            return E_NOINTERFACE;
        }
        // The reference belongs to the caller, who has to release it.
        AddRef();
        *ppvObject = static_cast<IClassFactory*>(this);
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        // The decrement's own result decides, not a second read of the counter. When two threads
        // release at once, just one of them sees zero and deletes.
        const ULONG left = --references_;
        if (left == 0) {
            delete this;
        }
        return left;
    }

    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* pUnkOuter, REFIID riid, void** ppvObject) override
    {
        if (ppvObject == nullptr) {
            return E_POINTER;
        }
        *ppvObject = nullptr;
        // An object in another process cannot be aggregated.
        if (pUnkOuter != nullptr) {
            return CLASS_E_NOAGGREGATION;
        }
        CadApplication* application = nullptr;
        {
            // Admission, creation and the log entry form one step under the lock. The block ends
            // before the new object is called, since a std::mutex must not be locked again by the
            // thread that holds it.
            std::lock_guard lock(core_.mutex);
            const HRESULT admitted = core_.AdmitCreation(Operation::ClassFactory_CreateInstance).result;
            if (SUCCEEDED(admitted)) {
                application = NewApplication(core_);
            }
            // Recorded before the failure return, so a refused creation appears in the log too,
            // with the interface that was asked for.
            core_.Record(Operation::ClassFactory_CreateInstance, admitted, InterfaceNameOf(riid));
            if (FAILED(admitted)) {
                return admitted;
            }
        }
        const HRESULT hr = application->QueryInterface(riid, ppvObject);
        // Gives up the reference that came with creation. After a successful query the client's
        // reference remains; after a failed one none does, though the object's memory stays with
        // the core.
        application->Release();
        return hr;
    }
    // Keeps no lock count: the factory lives by its references, one of which the core holds until
    // its destructor.
    HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }

private:
    // Private, so that Release is the way to destroy a factory and none can be made on the stack.
    ~ClassFactory() = default;

    Core& core_;
    // Starts at one for whoever calls NewClassFactory.
    std::atomic<ULONG> references_{1};
};

} // namespace

// Call with the core's mutex held, as both the generation and Keep need it. The calling thread
// becomes the apartment, and the current generation ties the object to this run of the server.
CadApplication* NewApplication(Core& core)
{
    auto application = std::make_unique<ApplicationObject>(core, std::this_thread::get_id(), core.generation);
    // Fetched before the move, which leaves the unique pointer empty.
    CadApplication* made = application.get();
    core.Keep(std::move(application));
    return made;
}

// The caller owns the first reference and must release it.
IClassFactory* NewClassFactory(Core& core)
{
    return new ClassFactory(core);
}

// Gives null for a null pointer or for an object of another class. Otherwise the result points
// into the object and is not a copy.
const MasterToolSetting* MasterToolSettingOf(CadMasterToolSetting* object)
{
    auto* setting = dynamic_cast<MasterToolSettingObject*>(object);
    return setting != nullptr ? &setting->Setting() : nullptr;
}

} // namespace kestrocad::detail
