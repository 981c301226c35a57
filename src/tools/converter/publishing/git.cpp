#include "tools/converter/publishing/git.h"

#include <stdexcept>

#include "tools/converter/publishing/address.h"
#include "tools/converter/publishing/explain.h"

namespace WorkbookToJson::help::git {

void startLibrary() { [[maybe_unused]] static const int started = git_libgit2_init(); }

void check(int result) {
    if (result >= 0) return;
    const git_error* error = git_error_last();
    throw std::runtime_error("git: " +
                             address::withoutAccounts(explain::explained(error ? error->message : "unknown error")));
}

Owned<git_index> indexOf(git_repository* repo) {
    Owned<git_index> index = make(git_index_free, git_repository_index, repo);
    check(git_index_read(index.get(), 0));
    return index;
}

std::string workingCopyOf(git_repository* repo) {
    const char* top = git_repository_workdir(repo);
    return std::filesystem::path(top ? top : git_repository_path(repo)).parent_path().string();
}

std::string shortName(std::string_view branchReference) {
    if (branchReference.starts_with("refs/heads/")) branchReference.remove_prefix(11);
    return std::string(branchReference);
}

bool hasReference(git_repository* repo, const std::string& name) {
    git_oid id;
    return git_reference_name_to_id(&id, repo, name.c_str()) == 0;
}

}  // namespace WorkbookToJson::help::git
