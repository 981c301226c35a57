#pragma once

#include "engine/core/json.h"
#include "engine/core/routine.h"

#include <filesystem>
#include <functional>
#include <string>

namespace qel {

/// The content of a local JSON file. Absent, with the reason logged, when the file is missing, empty or damaged.
engine::Json readLocalJson(const std::filesystem::path& path);

/// A data object that saves and loads itself as JSON.
class BaseData {
public:
    explicit BaseData(std::filesystem::path localPath_ = {}, std::string serverPath_ = {})
        : rootLocalPath(std::move(localPath_)), serverURIPath(std::move(serverPath_)) {}
    virtual ~BaseData() = default;

    /// Local date and time.
    std::string dateLastSave, dateLastLoad;
    std::function<void()> beforeSavingAction;

    void SetURI(std::string uri) { serverURIPath = std::move(uri); }

    virtual void SaveToLocal(const std::string& fileName);
    /// A file that cannot be used changes nothing.
    virtual void LoadFromLocal(const std::string& fileName);
    /// The object must outlive the routine.
    virtual engine::Routine LoadFromServer();
    virtual engine::Routine LoadFromServer(std::string uri);

protected:
    /// The derived class's stored fields by name; the two dates are added here.
    virtual engine::JsonObject storedFields() const = 0;
    /// Fields that the JSON lacks keep their values.
    virtual void overwriteFrom(const engine::Json& json) = 0;

    std::filesystem::path rootLocalPath;
    std::string serverURIPath;

private:
    void load(const engine::Json& json);
    engine::Task<bool> loadFrom(std::string uri);
};

}  // namespace qel
