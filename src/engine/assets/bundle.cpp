/*
 * Finds, reads and loads the assets of a bundle, whose entries lie in a zip archive or in memory.
 * loadAsset() tries the asset name with each extension of its type, hands the entry found to the
 * type's loader, which gets the bytes through read(), and keeps the result by type and name.
 */
#include "engine/assets/bundle.h"

#include <set>

#include "engine/assets/zip_archive.h"
#include "engine/core/engine.h"
#include "engine/platform/files.h"

namespace engine {
namespace {

struct BuiltinAssets {
    Bundle bundle{"builtin", shareFolder() / "builtin.zip"};
};

}  // namespace

Bundle::Bundle(std::string name) : m_name(std::move(name)) {}

Bundle::Bundle(std::string name, const std::filesystem::path& file)
    : m_name(std::move(name)), m_archive(std::make_unique<ZipArchive>(file)) {
    for (auto& entry : m_archive->entries()) m_entries.emplace(std::move(entry), nullptr);
}

// Defined here because the header only declares ZipArchive, and deleting it needs the full type.
Bundle::~Bundle() = default;

std::vector<std::string> Bundle::assetNames() const {
    std::set<std::string> names;
    for (const auto& entry : m_entries) names.insert(assetNameOf(entry.first));
    return {names.begin(), names.end()};
}

std::string Bundle::read(const std::string& entry) const {
    const auto found = m_entries.find(entry);
    if (found == m_entries.end()) throw std::runtime_error(fmt::format("the bundle {} has no {}", m_name, entry));
    // A bundle without an archive holds only entries from add(), which are never null, so the
    // archive is not touched there.
    return found->second ? *found->second : m_archive->read(entry);
}

void Bundle::add(const std::string& entry, std::string bytes) {
    m_entries[entry] = std::make_unique<std::string>(std::move(bytes));
}

std::string Bundle::findEntry(std::string_view assetName, Extensions extensions) const {
    // The order of the extensions decides when several entries share a name.
    for (const char* extension : extensions) {
        if (auto entry = std::string(assetName) + extension; contains(entry)) return entry;
    }
    return {};
}

std::shared_ptr<void> Bundle::loadAsset(std::string_view assetName, std::type_index type, Extensions extensions,
                                        Loader loader) {
    const std::pair key(type, std::string(assetName));
    if (const auto found = m_assets.find(key); found != m_assets.end()) return found->second;
    const auto entry = findEntry(assetName, extensions);
    if (entry.empty()) return nullptr;
    // If the loader throws, nothing is stored and the next call tries again.
    return m_assets[key] = loader(*this, entry);
}

std::string assetNameOf(std::string_view entry) { return std::string(entry.substr(0, entry.rfind('.'))); }

Bundle& builtinBundle() { return service<BuiltinAssets>().bundle; }

std::shared_ptr<TextAsset> TextAsset::load(Bundle& bundle, const std::string& entry) {
    return std::make_shared<TextAsset>(assetNameOf(entry), bundle.read(entry));
}

}  // namespace engine
