#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// The addresses of remotes, as git reads them.
namespace WorkbookToJson::help::address {

/// Of a remote that is a path: the folder. Git reads a relative path from `top` (the top of the working copy, or a
/// bare repository itself), and decodes the escapes of an address, such as "%20" for a space.
std::optional<std::filesystem::path> folderOf(std::string_view address, const std::filesystem::path& top);

/// Whether git reaches the remote at the address over ssh: "ssh://host/path", or "user@host:path" without a scheme.
bool isSsh(std::string_view address);

}  // namespace WorkbookToJson::help::address
