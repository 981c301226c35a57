#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

class ZipArchive;

/// A zip archive of assets. An entry is "<asset name>.<extension>"; names are case-sensitive. An asset type has
///
///     static constexpr std::array extensions{".png"};
///     static std::shared_ptr<T> load(Bundle&, const std::string& entry);
///
/// Assets that are in use outlive their bundle; releasing a bundle is dropping it.
class Bundle {
public:
    /// An empty one, to be filled with `add`.
    explicit Bundle(std::string name);
    /// Throws, naming the file, when it is not a zip archive.
    Bundle(std::string name, const std::filesystem::path& file);
    ~Bundle();

    const std::string& name() const { return m_name; }

    /// Loaded once, then shared. Empty when absent; a damaged asset throws an error that names it.
    template <class T>
    std::shared_ptr<T> load(std::string_view assetName) {
        const Loader loader = [](Bundle& bundle, const std::string& entry) -> std::shared_ptr<void> {
            return T::load(bundle, entry);
        };
        return std::static_pointer_cast<T>(loadAsset(assetName, typeid(T), T::extensions, loader));
    }
    template <class T>
    bool has(std::string_view assetName) const {
        return !findEntry(assetName, T::extensions).empty();
    }
    /// The assets of this type, sorted.
    template <class T>
    std::vector<std::string> names() const {
        auto all = assetNames();
        std::erase_if(all, [this](const std::string& assetName) { return !has<T>(assetName); });
        return all;
    }
    /// The assets of every type, sorted.
    std::vector<std::string> assetNames() const;
    bool empty() const { return m_entries.empty(); }

    bool contains(std::string_view entry) const { return m_entries.contains(entry); }
    /// Throws when the entry is absent or damaged.
    std::string read(const std::string& entry) const;
    /// Puts in an entry held in memory, in place of any of that name. It does not replace an asset already loaded.
    void add(const std::string& entry, std::string bytes);
    /// Lets go of the loaded assets, so that each is read again when next asked for.
    void releaseAssets() { m_assets.clear(); }

private:
    using Loader = std::shared_ptr<void> (*)(Bundle&, const std::string&);
    using Extensions = std::span<const char* const>;

    std::string findEntry(std::string_view assetName, Extensions extensions) const;
    std::shared_ptr<void> loadAsset(std::string_view assetName, std::type_index type, Extensions extensions, Loader);

    std::string m_name;
    std::unique_ptr<ZipArchive> m_archive;
    /// The value is null for an entry that lies in the archive.
    std::map<std::string, std::unique_ptr<std::string>, std::less<>> m_entries;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> m_assets;
};

/// "hero.png" gives "hero".
std::string assetNameOf(std::string_view entry);

/// The assets that ship with the program.
Bundle& builtinBundle();

template <class T>
std::shared_ptr<T> builtinAsset(std::string_view name) {
    return builtinBundle().load<T>(name);
}

struct TextAsset {
    static constexpr std::array extensions{".txt", ".json", ".csv", ".bytes"};
    static std::shared_ptr<TextAsset> load(Bundle& bundle, const std::string& entry);

    std::string name, text;
};

}  // namespace engine
