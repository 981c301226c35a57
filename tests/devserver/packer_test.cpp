/*
 * Runs the real assets/pack.py on a small asset tree in a temporary folder and checks what it
 * writes, what it leaves alone and what it says on failure. Tests change the tree with write, run
 * pack, then compare the output through survey, by content or by modification time. The art module
 * leaves a trace of each run, which tells a cached result from a remade one. Each test has its own
 * folder, so neither output nor cache carries over to the next.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Binary mode keeps the bytes as they are, since packed files are compared through this. A file
// that can't be opened gives an empty string, so moduleRuns is 0 before the first run.
std::string readFile(const fs::path& path) {
    std::ostringstream text;
    text << std::ifstream(path, std::ios::binary).rdbuf();
    return text.str();
}

// Packs a tiny asset tree of its own, whose art module counts its runs in a file.
class Packer : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = fs::temp_directory_path() / "zorvek-pack-XXXXXX";
        // mkdtemp replaces the X's in place, so pattern holds the real folder name afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_Root = pattern;
        write("master/schema.sql",
              "CREATE TABLE gem(id INTEGER PRIMARY KEY, colour TEXT DEFAULT 'red');"
              "CREATE TABLE word(text TEXT);");
        // Gem 2 has no colour cell, a case for which the schema has a default.
        write("master/core/gem.tsv", "# Gems\nid\tcolour\n1\tblue\n2\n");
        write("art/gems/shape.py", "SIDE = 8\n");
        // The module depends on three things that the tests change or watch: its own source,
        // shape.py through the import, and the gem table through its query. "runs" is a relative
        // path and lands in m_Root, where pack changes to before it starts Python.
        write("art/gems/gems.py", R"(from . import shape
def build(out):
    with open("runs", "a") as runs:
        runs.write("x")
    for gem in out.rows("SELECT * FROM gem"):
        out.picture(f"gem_{gem['id']}", f'<svg xmlns="http://www.w3.org/2000/svg" width="{shape.SIDE}" height="8">'
                    f'<circle r="6" fill="{gem["colour"]}"/></svg>', bundle="textures")
)");
        write("layouts/home/title.xml", "<Text/>");
        write("pages/help.html", "<p>Help</p>");
    }

    void TearDown() override { fs::remove_all(m_Root); }

    // The name is relative to the assets folder. Missing folders are made, and an existing file is
    // replaced.
    void write(const std::string& name, const std::string& text) const {
        const auto path = m_Root / "assets" / name;
        fs::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }

    // True only if the packer exits with 0. Its error output replaces the "errors" file on each
    // call, so read that before packing again. The script's path is made absolute because the
    // command changes folder first; "assets" and the output folder are then found inside m_Root.
    bool pack(const std::string& out = "share", const std::string& cache = "cache") const {
        const auto command = fmt::format(
            "cd '{0}' && XDG_CACHE_HOME='{0}/{1}' python3 '{2}' --source assets --out {3} "
            "2>errors",
            m_Root.string(), cache, fs::absolute("assets/pack.py").string(), out);
        return std::system(command.c_str()) == 0;
    }

    // Maps each file name, without its folder, to what read returns for its path, so files of the
    // same name in two folders would share an entry. Hidden files are left out. The map is sorted
    // by name, which fixes the order that ElementsAre expects.
    template <class Read>
    auto survey(const std::string& out, Read read) const {
        std::map<std::string, decltype(read(m_Root))> files;
        for (const auto& entry : fs::recursive_directory_iterator(m_Root / out))
            if (entry.is_regular_file() && !entry.path().filename().string().starts_with('.'))
                files[entry.path().filename()] = read(entry.path());
        return files;
    }

    std::vector<std::string> filesWrittenByPacking() const {
        const auto timeOf = [](const fs::path& path) { return fs::last_write_time(path); };
        // A file that is new after packing is absent here, so before[name] below yields a default
        // time that differs from its own, and it counts as written. A file rewritten with the same
        // bytes counts too, as only times are compared.
        auto before = survey("share", timeOf);
        EXPECT_TRUE(pack()) << readFile(m_Root / "errors");
        std::vector<std::string> written;
        for (const auto& [name, time] : survey("share", timeOf))
            if (before[name] != time) written.push_back(name);
        return written;
    }

    size_t moduleRuns() const { return readFile(m_Root / "runs").size(); }

    fs::path m_Root;
};

TEST_F(Packer, GivesTheSameBytesWithOrWithoutACache) {
    ASSERT_TRUE(pack("first", "cache"));
    ASSERT_TRUE(pack("second", "other-cache"));
    ASSERT_TRUE(pack("third", "cache"));
    const auto first = survey("first", readFile);
    EXPECT_THAT(first.at("textures"), HasSubstr("gem_2.png"));
    EXPECT_EQ(first, survey("second", readFile));
    EXPECT_EQ(first, survey("third", readFile));
    // The first and second packs start from empty caches and run the module; the third reuses the
    // first one's cache and doesn't.
    EXPECT_EQ(moduleRuns(), 2u);
}

TEST_F(Packer, RemakesOnlyWhatAChangeReaches) {
    ASSERT_TRUE(pack());
    EXPECT_THAT(filesWrittenByPacking(), IsEmpty());

    write("layouts/home/title.xml", "<Image/>");
    EXPECT_THAT(filesWrittenByPacking(), ElementsAre("builtin.zip"));
    write("master/home/word.tsv", "text\nhello\n");
    EXPECT_THAT(filesWrittenByPacking(), ElementsAre("DB.sqlite"));
    // The new word row changed the database, but the module queries only gem, so its first result
    // still holds.
    EXPECT_EQ(moduleRuns(), 1u);

    write("master/home/gem.tsv", "id\n3\n");
    EXPECT_THAT(filesWrittenByPacking(), ElementsAre("DB.sqlite", "asset_bundle_list.json", "textures"));
    // Reaches the pictures through the import alone, so the database stays untouched.
    write("art/gems/shape.py", "SIDE = 16\n");
    EXPECT_THAT(filesWrittenByPacking(), ElementsAre("asset_bundle_list.json", "textures"));

    fs::remove(m_Root / "share/builtin.zip");
    fs::remove(m_Root / "assets/pages/help.html");
    // A deleted output is remade though its sources are the same. The removed page can't show up
    // in this list, which covers only files that exist after packing, so it is checked separately.
    EXPECT_THAT(filesWrittenByPacking(), ElementsAre("builtin.zip"));
    EXPECT_FALSE(fs::exists(m_Root / "share/content/pages/help.html"));
}

TEST_F(Packer, NamesTheFileAtFault) {
    const std::array<std::array<std::string, 3>, 5> faults{{
        {"master/shop/gem.tsv", "id\n7\n1\n", "gem.tsv:3: UNIQUE"},
        {"master/shop/gem.tsv", "id\n7\tgreen\n", "gem.tsv:2: 2 cells"},
        {"layouts/shop/title.xml", "<Text/>", "title.xml of bundle builtin is also made by"},
        {"art/shop/sign.svg", "<svg", "sign.svg: picture sign"},
        {"art/shop/sign.py", "def build(out):\n    out.rows('SELECT * FROM absent')\n", "no such table"},
    }};
    for (const auto& [file, text, message] : faults) {
        write(file, text);
        EXPECT_FALSE(pack()) << file;
        EXPECT_THAT(readFile(m_Root / "errors"), HasSubstr(message));
        // Each fault has to go before the next is tried, or the packer could stop at the old one.
        // The last pack shows that the failed runs leave nothing behind that blocks a good one.
        fs::remove(m_Root / "assets" / file);
    }
    EXPECT_TRUE(pack());
}

}  // namespace
