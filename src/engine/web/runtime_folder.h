#pragma once

#include <sys/types.h>

#include <filesystem>

namespace engine {

/// The folder under `parent` where the web engine of one run of the game keeps what its sandbox tells its processes.
std::filesystem::path webRuntimeFolder(const std::filesystem::path& parent, pid_t run);

/// Removes from `parent` the web runtime folders that runs of the game left behind when they were killed before their
/// own cleanup: only real folders, never links, owned by this user and named for a process that no longer runs. Links
/// within them are removed, never followed. Returns how many went.
int removeLeftWebRuntimeFolders(const std::filesystem::path& parent);

}  // namespace engine
