#include <git2/sys/odb_backend.h>

#include <cstring>

#include "engine/core/strings.h"
#include "engine/platform/files.h"
#include "tools/converter/publishing/git.h"

// A shallow clone holds its oldest commits without their parents, which `.git/shallow` names. libgit2 1.5 knows
// nothing of it, and fails on the missing parents wherever it walks the history (a fetch's negotiation, a merge's
// base, a push's pack). Git reads each such commit as though it had no parents: so do these, through a store of
// objects laid in front of the repository's own.
namespace WorkbookToJson::help::git {
namespace {

struct ShallowCommits {
    git_odb_backend backend;  // first: libgit2 hands this out and gets it back
    std::set<std::string>* ids = new std::set<std::string>;
    /// The repository's objects as they are.
    git_odb* objects = nullptr;
};
static_assert(std::is_standard_layout_v<ShallowCommits>);

ShallowCommits& of(git_odb_backend* backend) { return *reinterpret_cast<ShallowCommits*>(backend); }

/// A commit's text without its parents.
std::string withoutParents(const std::string& text) {
    std::string kept;
    const size_t headEnd = text.find("\n\n");
    for (const std::string& line : engine::split(text.substr(0, headEnd), '\n'))
        if (!line.starts_with("parent ")) kept += line + '\n';
    return kept + text.substr(std::min(headEnd + 1, text.size()));
}

bool isShallow(git_odb_backend* backend, const git_oid* id) { return of(backend).ids->contains(git_oid_tostr_s(id)); }

/// The object as git reads it: a shallow commit without its parents. Its bytes are checked against its id first,
/// as libgit2 would check them: its own check is off while this store is in front (see below), and this store reads
/// every object. GIT_PASSTHROUGH where the repository lacks it, GIT_EMISMATCH where its bytes are not its id's.
int readAsGit(git_odb_backend* backend, const git_oid* id, std::string& text, git_object_t& type) {
    git_odb_object* found = nullptr;
    if (git_odb_read(&found, of(backend).objects, id) < 0) return GIT_PASSTHROUGH;
    const Owned<git_odb_object> held(found, git_odb_object_free);
    text.assign(static_cast<const char*>(git_odb_object_data(found)), git_odb_object_size(found));
    type = git_odb_object_type(found);
    git_oid hashed;
    if (git_odb_hash(&hashed, text.data(), text.size(), type) < 0 || !git_oid_equal(&hashed, id)) {
        const std::string expected = git_oid_tostr_s(id);
        git_error_set(GIT_ERROR_ODB, "object hash mismatch - expected %s but got %s", expected.c_str(),
                      git_oid_tostr_s(&hashed));
        return GIT_EMISMATCH;
    }
    if (type == GIT_OBJECT_COMMIT && isShallow(backend, id)) text = withoutParents(text);
    return 0;
}

int read(void** data, size_t* size, git_object_t* type, git_odb_backend* backend, const git_oid* id) {
    std::string text;
    if (const int result = readAsGit(backend, id, text, *type); result != 0) return result;
    *data = git_odb_backend_data_alloc(backend, text.size());
    std::memcpy(*data, text.data(), text.size());
    *size = text.size();
    return 0;
}

int readHeader(size_t* size, git_object_t* type, git_odb_backend* backend, const git_oid* id) {
    if (!isShallow(backend, id)) return GIT_PASSTHROUGH;
    std::string text;
    if (const int result = readAsGit(backend, id, text, *type); result != 0) return result;
    *size = text.size();
    return 0;
}

void release(git_odb_backend* backend) {
    git_odb_free(of(backend).objects);
    delete of(backend).ids;
    delete &of(backend);
}

}  // namespace

void readShallowCommitsAsRoots(git_repository* repo) {
    const std::filesystem::path common = git_repository_commondir(repo);
    const std::optional<std::string> listed = engine::readFile(common / "shallow");
    if (!listed) return;
    auto* shallow = new ShallowCommits{};
    for (const std::string& line : engine::split(*listed, '\n'))
        if (!engine::trim(line).empty()) shallow->ids->insert(std::string(engine::trim(line)));
    check(git_odb_init_backend(&shallow->backend, GIT_ODB_BACKEND_VERSION));
    shallow->backend.read = read;
    shallow->backend.read_header = readHeader;
    shallow->backend.free = release;
    if (git_odb_open(&shallow->objects, (common / "objects").c_str()) < 0) {
        release(&shallow->backend);
        check(-1);
    }
    git_odb* objects = nullptr;
    check(git_repository_odb(&objects, repo));
    const Owned<git_odb> held(objects, git_odb_free);
    // The commits read so are not the bytes of their ids, which libgit2 would otherwise check: this store checks
    // every object it reads instead, and it reads them all.
    check(git_libgit2_opts(GIT_OPT_ENABLE_STRICT_HASH_VERIFICATION, 0));
    // Before the repository's own stores, which come at 1 and 2.
    if (git_odb_add_backend(objects, &shallow->backend, 10) < 0) {
        release(&shallow->backend);
        check(-1);
    }
}

}  // namespace WorkbookToJson::help::git
