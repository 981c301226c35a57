#include <malloc.h>
#include <CLI/CLI.hpp>
#include <algorithm>
#include <iostream>

#include "engine/platform/files.h"
#include "tools/converter/define_const.h"
#include "tools/converter/funcs.h"
#include "tools/converter/publishing/explain.h"
#include "tools/converter/publishing/timed_socket.h"
#include "tools/converter/workbook_to_json_converter.h"

namespace {

namespace fs = std::filesystem;
using namespace WorkbookToJson;
using namespace WorkbookToJson::help;
using namespace WorkbookToJson::help::DefineConst;

constexpr const char* PasswordVariable = "ZORVEK_TABLES_PW";

struct Options {
    fs::path configFile;
    bool server = false, changedOnly = false;
    int timeout = 30;
    std::string branch;
    std::optional<std::string> message;
    std::optional<std::string> password;
};

/// The variable's value, which no child process then finds, in its environment or in this one's first environment
/// (which /proc shows to any process of the same user).
std::optional<std::string> takeFromEnvironment(const char* name) {
    char* found = std::getenv(name);
    if (!found) return std::nullopt;
    std::string value = found;
    std::fill(found, found + value.size(), '\0');
    unsetenv(name);
    return value;
}

class Config {
public:
    explicit Config(const fs::path& file)
        : m_file(file), m_values(engine::Json::parse(engine::readFile(file).value_or(""), file.string())) {
        if (!m_values.isObject())
            throw std::runtime_error(m_file.string() +
                                     " must hold a JSON object, such as {\"gitrepo\": \"../tables\"}");
    }

    /// Relative to the configuration file.
    fs::path folder(const char* key, const char* holds, const char* fallback = nullptr) const {
        const std::optional<std::string> given = text(key, holds);
        if (!given && !fallback) throw std::runtime_error(fmt::format("{} lacks \"{}\"", m_file.string(), key));
        const fs::path found = m_file.parent_path() / given.value_or(fallback);
        return found.empty() ? "." : found;
    }

    /// One that the tool reads from, and so must be there already.
    fs::path existingFolder(const char* key, const char* holds, const char* fallback = nullptr) const {
        const fs::path found = folder(key, holds, fallback);
        if (!fs::is_directory(found)) refuseFolder(found, key, holds);
        return found;
    }

    /// One that the tool writes into, made when it is missing.
    fs::path madeFolder(const char* key, const char* holds, const char* fallback) const {
        const fs::path found = folder(key, holds, fallback);
        if (fs::exists(found) && !fs::is_directory(found)) refuseFolder(found, key, holds);
        // The parent of a root is itself.
        for (fs::path above = found.parent_path(); above.has_relative_path() && !fs::exists(found);
             above = above.parent_path())
            if (fs::exists(above) && !fs::is_directory(above))
                throw std::runtime_error(
                    fmt::format("{} cannot be made, as {} is not a folder; the key \"{}\" of {} names {}",
                                found.string(), above.string(), key, m_file.string(), holds));
        return found;
    }

    std::string user() const { return text(ConfigName::gitUser, "the account name").value_or(""); }

    /// `given` is the one taken from the environment.
    std::string password(const std::optional<std::string>& given) const {
        if (given) return *given;
        const fs::perms others = fs::status(m_file).permissions() & (fs::perms::group_read | fs::perms::others_read);
        if (m_values[ConfigName::gitPw] && others != fs::perms::none)
            throw std::runtime_error(fmt::format("{} holds a password that others can read: chmod 600 it, or set {}",
                                                 m_file.string(), PasswordVariable));
        return text(ConfigName::gitPw, "the password").value_or("");
    }

private:
    [[noreturn]] void refuseFolder(const fs::path& found, const char* key, const char* holds) const {
        throw std::runtime_error(fmt::format("{} {}; the key \"{}\" of {} names {}", found.string(),
                                             fs::exists(found) ? "is not a folder" : "does not exist", key,
                                             m_file.string(), holds));
    }

    /// None when the key is absent or null; a number or a flag is taken as its text.
    std::optional<std::string> text(const char* key, const char* holds) const {
        const engine::Json value = m_values[key];
        if (!value) return std::nullopt;
        if (std::optional<std::string> found = value.tryString()) return found;
        throw std::runtime_error(fmt::format("the key \"{}\" of {} must be a text ({}), not {}", key, m_file.string(),
                                             holds, value.isObject() ? "an object" : "a list"));
    }

    fs::path m_file;
    engine::Json m_values;
};

std::string noPasswordWords(const Options& options) {
    return fmt::format(
        "zorvek-tables: no password is set ({} or the key \"{}\" of {}); a remote that asks "
        "for one will refuse the account",
        PasswordVariable, ConfigName::gitPw, options.configFile.string());
}

/// The end of a fault of the folder that the key "gitrepo" names.
std::string mustNameAWorkingCopy(const Options& options) {
    return fmt::format("; the key \"{}\" of {} must name a working copy (a clone with its files checked out)",
                       ConfigName::gitRepoPath, options.configFile.string());
}

[[noreturn]] void refuseFolderInside(const Options& options, const fs::path& folder, const fs::path& top) {
    throw std::runtime_error(fmt::format(
        "{} is a folder inside the working copy {}, not the top of it; the key \"{}\" of {} must name the top of "
        "the working copy, the folder that holds its .git",
        folder.string(), top.string(), ConfigName::gitRepoPath, options.configFile.string()));
}

/// The working copy that the configuration names, with no operation of git left unfinished in it.
Repository openWorkingCopy(const Options& options, const fs::path& workingCopy) {
    if (!Repository::isAt(workingCopy)) {
        if (const std::optional<fs::path> top = Repository::workingCopyAround(workingCopy))
            refuseFolderInside(options, workingCopy, *top);
        throw std::runtime_error(fmt::format("{} is a plain folder, not a git working copy{}", workingCopy.string(),
                                             mustNameAWorkingCopy(options)));
    }
    const Repository repo(workingCopy);
    if (repo.isBare())
        throw std::runtime_error(fmt::format("{} is a bare repository, which holds no files to publish from{}",
                                             workingCopy.string(), mustNameAWorkingCopy(options)));
    // As its .git: the tables would be copied in there.
    if (!fs::equivalent(repo.top(), workingCopy)) refuseFolderInside(options, workingCopy, repo.top());
    // A merge cut short first: its words put back what it wrote, and leave a record of it for the next run.
    if (repo.isMerging()) throw std::runtime_error(explain::unfinishedMerge(repo, workingCopy));
    if (const std::optional<std::string> left = explain::cutShortCheckOut(repo, workingCopy))
        throw std::runtime_error(*left);
    if (repo.isMidOperation())
        throw std::runtime_error(
            fmt::format("git has begun an operation in {} and not finished it (\"{}\" says which); "
                        "finish or abort it, and publish again",
                        workingCopy.string(), Funcs::Git::commandIn(workingCopy, "status")));
    return repo;
}

/// Checks out the branch to publish, which must track a remote branch that the tool can reach, once the commit can be
/// signed.
Branch switchBranch(const Options& options, const Repository& repo, const fs::path& workingCopy) {
    Funcs::Git::requireIdentity(repo);
    const std::string name = Funcs::Git::branchNamed(options.branch);
    Funcs::Git::requireBranch(repo, name);
    Funcs::Git::requireNotCheckedOutElsewhere(repo, name);
    Funcs::Git::requireUpstream(repo, {name});
    Funcs::Git::requireRemoteWithoutSsh(repo, {name});
    const std::optional<Branch> branch = Funcs::Git::CheckOut(repo, options.branch);
    if (!branch) throw std::runtime_error(explain::failedCheckOut(repo, name, workingCopy));
    return *branch;
}

/// A fault says which commits wait to be pushed. Whether any went out.
bool pullAndPush(const Repository& repo, const Branch& branch, const fs::path& workingCopy) {
    MergeStatus pulled{};
    bool pushed = false;
    try {
        pulled = Funcs::Git::Pull(repo);
        pushed = pulled != MergeStatus::Conflicts && !Funcs::Git::unpublishedCommits(repo, branch).empty();
        if (pulled != MergeStatus::Conflicts) Funcs::Git::Push(repo, branch);
    } catch (const std::exception& error) {
        throw std::runtime_error(error.what() + explain::waitingCommits(repo, branch, workingCopy));
    }
    if (pulled == MergeStatus::Conflicts)
        throw std::runtime_error(explain::unfinishedMerge(repo, workingCopy) + "\nNothing was pushed." +
                                 explain::waitingCommits(repo, branch, workingCopy));
    return pushed;
}

/// A kill while a table is written leaves its draft beside it (`Funcs::DraftMark` after its name), among the converted
/// tables or, copied, in the working copy: no commit may take one for a table. A file that git tracks is someone's.
void removeDraftsOfTables(const Repository& repo, const fs::path& converted, const fs::path& copy) {
    std::vector<std::string> tables;
    for (const fs::directory_entry& table : fs::directory_iterator(converted))
        if (table.is_regular_file()) tables.push_back(table.path().filename().string());
    std::vector<fs::path> drafts;
    std::error_code unreadable;
    for (const fs::path& folder : {converted, copy})
        for (const fs::directory_entry& entry : fs::directory_iterator(folder, unreadable)) {
            const std::string name = entry.path().filename().string();
            if (entry.is_regular_file(unreadable) && std::ranges::any_of(tables, [&](const std::string& table) {
                    return engine::isDraftOf(name, table, Funcs::DraftMark);
                }))
                drafts.push_back(entry.path());
        }
    for (const fs::path& draft : drafts)
        if (!Funcs::Git::tracks(repo, fs::relative(draft, repo.top()).generic_string())) fs::remove(draft, unreadable);
}

void publish(const Options& options, const Config& config, const fs::path& converted) {
    TimedSockets::stopOnSignals();
    Funcs::SetGitCredentUser(config.user());
    Funcs::SetGitCredentPw(config.password(options.password));
    const fs::path workingCopy = config.existingFolder(ConfigName::gitRepoPath, "the git working copy");
    const Repository repo = openWorkingCopy(options, workingCopy);
    const Branch branch = switchBranch(options, repo, workingCopy);
    Funcs::Git::sayWithoutPassword(noPasswordWords(options));
    removeDraftsOfTables(repo, converted, workingCopy / converted.filename());
    Funcs::DirectoryCopy(converted, workingCopy / converted.filename(), true, true);
    if (!Funcs::Git::commitEverything(repo, options.message))
        std::cerr << fmt::format("zorvek-tables: nothing changed in {}, so nothing was committed{}\n",
                                 workingCopy.string(), options.message ? " and the message is not used" : "");
    if (pullAndPush(repo, branch, workingCopy))
        std::cout << "Published to " << branch.name << ".\n";
    else
        std::cout << fmt::format("Nothing was pushed: {} holds no commit that the remote lacks.\n", branch.name);
    if (const std::string locks = explain::locksAfterPublishing(repo); !locks.empty())
        std::cerr << "zorvek-tables: " << locks << '\n';
}

void run(const Options& options) {
    DefineConst::Git::timeout = std::chrono::seconds(options.timeout);
    const Config config(options.configFile);
    const fs::path converted =
        config.madeFolder(ConfigName::outputJsonPath, "the folder of converted tables", FolderName::outputJson) /
        (options.server ? FolderName::serer : FolderName::client);
    fs::create_directories(converted);
    const fs::path workbooks =
        config.existingFolder(ConfigName::withinWorkbookPath, "the folder of workbooks", FolderName::withinWorkbook);
    WorkbookToJsonConverter converter;
    if (!converter.ConvertWorkbookFilesToJson(workbooks, converted, options.changedOnly, options.server))
        throw std::runtime_error(converter.failure.empty() ? "the conversion failed" : converter.failure);
    if (!options.branch.empty()) return publish(options, config, converted);
    if (options.message)
        std::cerr << "zorvek-tables: nothing was committed, so the message is not used; it goes with --publish\n";
}

/// A full disk in words, which the library's leave to the end of a line of paths.
std::string said(const std::exception& error) {
    const auto* file = dynamic_cast<const fs::filesystem_error*>(&error);
    if (!file || file->code() != std::errc::no_space_on_device) return error.what();
    return fmt::format("no space is left on the disk to write {}: make room there, and run again",
                       (file->path2().empty() ? file->path1() : file->path2()).string());
}

}  // namespace

int main(int argc, char** argv) try {
    // A workbook's file and streams, tens of MiB each, are freed before its JSON is built. Freeing a block that large
    // would raise the allocator's threshold for blocks of their own mapping to its size, and the JSON's growing texts
    // would then land beside what is still held: 20 to 40 MiB more at the peak. A fixed threshold keeps it at the
    // start.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    Options options;
    options.password = takeFromEnvironment(PasswordVariable);
    CLI::App app("Converts the designers' workbooks to JSON tables and publishes them.");
    app.add_option("config", options.configFile, "JSON file with the keys input, output, gitrepo, user and pw")
        ->required()
        ->check(CLI::ExistingFile);
    app.add_flag("--server", options.server, "Convert for the server rather than the client");
    app.add_flag("--changed", options.changedOnly, "Skip workbooks that are older than their tables");
    app.add_option("--publish", options.branch, "Commit, pull and push: d for dev, r for staging")
        ->check(CLI::IsMember({"d", "r"}));
    app.add_option("--message", options.message, "The commit message");
    app.add_option(
           "--timeout", options.timeout,
           "Seconds that a remote may stay silent, or slower than 1 KiB a second, before a pull or push gives up")
        ->check(CLI::Range(1, 3600))
        ->capture_default_str();
    app.footer(fmt::format("The password is taken from {} when that is set.", PasswordVariable));
    CLI11_PARSE(app, argc, argv);
    run(options);
    return 0;
} catch (const std::exception& error) {
    std::cerr << "zorvek-tables: " << said(error) << '\n';
    return TimedSockets::stoppedBy() ? 128 + TimedSockets::stoppedBy() : 1;
}
