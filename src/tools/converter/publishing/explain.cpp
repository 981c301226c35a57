#include "tools/converter/publishing/explain.h"

#include "engine/core/strings.h"
#include "tools/converter/publishing/address.h"
#include "tools/converter/publishing/git.h"

namespace WorkbookToJson::help {

std::optional<std::string> explain::usualRemote(git_repository* repo) {
    git_strarray names{};
    git::check(git_remote_list(&names, repo));
    std::optional<std::string> name;
    if (names.count > 0) name = names.count == 1 ? names.strings[0] : "origin";
    git_strarray_dispose(&names);
    return name;
}

bool explain::usualRemoteHas(git_repository* repo, const std::string& branch) {
    const std::optional<std::string> remote = usualRemote(repo);
    return remote && git::hasReference(repo, fmt::format("refs/remotes/{}/{}", *remote, branch));
}

std::string explain::toMendByPushing(git_repository* repo, const std::string& branch,
                                     std::vector<std::string> commands) {
    const std::string top = git::workingCopyOf(repo);
    const std::optional<std::string> remote = usualRemote(repo);
    if (!remote) commands.push_back(Funcs::Git::commandIn(top, "remote add origin ADDRESS"));
    commands.push_back(Funcs::Git::commandIn(top, fmt::format("push -u {} {}", remote.value_or("origin"), branch)));
    return Funcs::Git::toMend(commands, remote ? "; to mend it"
                                               : "; there is no remote yet either: with the address of the one to "
                                                 "publish to in place of ADDRESS, to mend it");
}

std::string explain::indented(std::string_view text, std::string_view prefix) {
    std::string lines;
    for (std::string_view line : engine::split(text, '\n')) {
        line = line.substr(0, line.find_last_not_of(" \t\r") + 1);
        line.remove_prefix(line.rfind('\r') + 1);
        if (!line.empty()) lines += fmt::format("\n  {}{}", prefix, address::withoutAccounts(line));
    }
    return lines;
}

std::string explain::waitingCommits(const Repository& repo, const Branch& branch,
                                    const std::filesystem::path& workingCopy) {
    std::vector<std::string> waiting;
    try {
        waiting = Funcs::Git::unpublishedCommits(repo, branch);
    } catch (const std::exception&) {
        return {};
    }
    if (waiting.empty()) return {};
    std::vector<std::string> quoted;
    for (const std::string& summary : waiting) quoted.push_back('"' + summary + '"');
    if (waiting.size() == 1)
        return fmt::format(
            "\nThe commit {} waits on {} in {}; once that is mended, the next publish pushes it as it "
            "is, message included.",
            quoted[0], branch.name, workingCopy.string());
    return fmt::format(
        "\n{} commits wait on {} in {} ({}); once that is mended, the next publish pushes them as they are, "
        "messages included.",
        waiting.size(), branch.name, workingCopy.string(), fmt::join(quoted, ", "));
}

std::string explain::unfinishedMerge(const Repository& repo, const std::filesystem::path& workingCopy) {
    const std::vector<std::string> files = Funcs::Git::conflictedFiles(repo);
    const std::string listed = files.empty() ? ""
                                             : fmt::format(" in {} file{} ({})", files.size(),
                                                           files.size() == 1 ? "" : "s", fmt::join(files, ", "));
    return fmt::format(
        "the merge of the remote's changes into {} stopped on conflicts{}{}\nThe next publish then pushes the merge "
        "(\"git merge --abort\" would drop it, and the next publish would meet the same conflicts again).",
        workingCopy.string(), listed,
        Funcs::Git::toMend(
            {Funcs::Git::commandIn(workingCopy, "add --all"), Funcs::Git::commandIn(workingCopy, "commit --no-edit")},
            ": edit each of them there to hold what it should, and then, to mend it"));
}

namespace Funcs::Git {

std::string commandIn(const std::filesystem::path& folder, std::string_view arguments) {
    std::string quoted = "'";
    for (const char c : std::filesystem::absolute(folder).lexically_normal().string())
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return fmt::format("git -C {}' {}", quoted, arguments);
}

std::string toMend(const std::vector<std::string>& commands, std::string_view lead) {
    std::string text = fmt::format("{}, run{}:", lead, commands.size() == 1 ? "" : " in turn");
    for (const std::string& command : commands) text += "\n  " + command;
    return text;
}

std::vector<std::string> unpublishedCommits(const Repository& repo, const Branch& branch) {
    const std::string reference = "refs/heads/" + branch.name;
    const auto walk = git::make(git_revwalk_free, git_revwalk_new, repo.handle());
    git::check(git_revwalk_sorting(walk.get(), GIT_SORT_TOPOLOGICAL | GIT_SORT_REVERSE));
    git::check(git_revwalk_push_ref(walk.get(), reference.c_str()));
    git::check(git_revwalk_hide_ref(walk.get(), git::upstreamOf(repo.handle(), reference).c_str()));
    std::vector<std::string> summaries;
    for (git_oid id; git_revwalk_next(&id, walk.get()) == 0;) {
        const auto commit = git::make(git_commit_free, git_commit_lookup, repo.handle(), &id);
        const char* summary = git_commit_summary(commit.get());
        summaries.emplace_back(summary ? summary : "");
    }
    return summaries;
}

}  // namespace Funcs::Git
}  // namespace WorkbookToJson::help
