#pragma once

#include <filesystem>

#include "devserver/http.h"
#include "devserver/serial.h"

namespace devserver {

constexpr std::string_view downloadPrefix = "/content/";

/// The file behind a path: downloads lie in the content folder itself, everything else under its pages/. With the
/// query key `no`, "article.html" is served from "article_<no>.html" where that exists.
HttpResponse staticFile(const std::filesystem::path& content, std::string_view path, const json::object& query);
/// Whether a GET of the path, without a query, finds a file.
bool servesFile(const std::filesystem::path& content, std::string_view path);

}  // namespace devserver
