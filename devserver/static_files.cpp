/*
 * Finds the file behind a request path and describes it in a response without loading it.
 * fileBehind() maps the path to a folder and may switch to a numbered variant; isFileInside() then
 * tests the result with its links resolved. That order matters, because the test has to see the
 * very file that is served.
 */
#include "devserver/static_files.h"

#include <fstream>

#include "devserver/text.h"

namespace devserver {
namespace {

namespace fs = std::filesystem;

// The extension is compared as written, so "A.PNG" goes out as application/octet-stream.
std::string contentTypeOf(const fs::path& file) {
    if (file.extension() == ".html") return "text/html;charset=utf-8";
    if (file.extension() == ".json") return "application/json;charset=utf-8";
    if (file.extension() == ".txt") return "text/plain;charset=utf-8";
    if (file.extension() == ".png") return "image/png";
    if (file.extension() == ".css") return "text/css;charset=utf-8";
    if (file.extension() == ".js") return "text/javascript;charset=utf-8";
    if (file.extension() == ".svg") return "image/svg+xml";
    return "application/octet-stream";
}

// With no=7, "article.html" becomes "article_7.html" if that exists. The number is parsed and
// printed anew, so "007" gives 7 as well and no other text enters the name.
fs::path numberedVariant(const fs::path& file, const json::object& query) {
    const json::value* text = query.if_contains("no");
    auto number = text ? parseInteger(text->as_string()) : std::nullopt;
    if (!number) return file;
    fs::path variant =
        file.parent_path() / fmt::format("{}_{}{}", file.stem().string(), *number, file.extension().string());
    std::error_code error;
    return fs::exists(variant, error) ? variant : file;
}

/// Links and ".." are resolved before the test.
bool isFileInside(const fs::path& file, const fs::path& folder) {
    std::error_code error;
    fs::path real = fs::canonical(file, error);
    if (error || !fs::is_regular_file(real)) return false;
    // Seen from /srv/content, /srv/content2/a is "../content2/a" and fails, where a comparison of
    // text prefixes would let it pass.
    return *real.lexically_relative(fs::canonical(folder)).begin() != "..";
}

fs::path fileBehind(const fs::path& content, std::string_view path, const json::object& query) {
    bool isDownload = path.starts_with(downloadPrefix);
    fs::path folder = isDownload ? content : content / "pages";
    // The leading slash is dropped because appending an absolute path would replace the folder.
    return numberedVariant(folder / path.substr(isDownload ? downloadPrefix.size() : 1), query);
}

}  // namespace

bool servesFile(const fs::path& content, std::string_view path) {
    return path.starts_with('/') && isFileInside(fileBehind(content, path, {}), content);
}

HttpResponse staticFile(const fs::path& content, std::string_view path, const json::object& query) {
    fs::path file = fileBehind(content, path, query);
    if (!isFileInside(file, content)) refuse(Code::NotFound, "Unknown path");

    std::error_code error;
    // Size and readability are tested now, while a refusal can still be the answer.
    const uintmax_t size = fs::file_size(file, error);
    if (error || !std::ifstream(file, std::ios::binary))
        refuse(Code::Failed, "Cannot read {}", file.filename().string());
    HttpResponse response{200, contentTypeOf(file)};
    response.file = std::move(file);
    response.fileSize = size;
    return response;
}

}  // namespace devserver
