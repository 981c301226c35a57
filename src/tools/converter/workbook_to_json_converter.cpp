/*
 * Converts the workbooks of a folder into one JSON file for each sheet that is not a draft.
 * `ConvertWorkbookFilesToJson` lists the workbooks, may drop those whose output is up to date, and
 * passes the rest one by one to `ConvertWorkbookFileToJson`, which reads the whole workbook before
 * it writes. The choice of server or client columns travels through the member `refUseExport`,
 * which has to be set before a sheet is read. Some failures come back as false or as no value,
 * others are thrown.
 */
#include "tools/converter/workbook_to_json_converter.h"

#include <iostream>

#include "app/debug.h"
#include "engine/platform/files.h"
#include "tools/converter/funcs.h"

namespace WorkbookToJson {
namespace {

namespace fs = std::filesystem;

template <class... Pieces>
void say(const Pieces&... pieces) {
    std::cout << "Workbook To Json Converter: " << concat(pieces...) << '\n';
}

std::string jsonPath(const std::string& outputPath, const std::string& sheetName) {
    return outputPath + "/" + sheetName + ".json";
}

// A sheet named "a/b" would otherwise be written as "b.json" in a folder "a".
bool leavesItsFolder(const std::string& sheetName) { return !engine::isPlainFileName(sheetName + ".json"); }

/// Why the file of one of the sheets would not lie in the output folder; empty when every name is safe.
std::string unsafeSheetName(const std::string& filePath, const std::vector<std::string>& sheetNames) {
    const auto unsafe = std::ranges::find_if(sheetNames, leavesItsFolder);
    if (unsafe == sheetNames.end()) return {};
    // The length 3 is given because the literal holds a zero byte, at which a view made without a
    // length would end.
    const char held = (*unsafe)[unsafe->find_first_of(std::string_view("/\\\0", 3))];
    return fmt::format(
        "{} cannot be converted: the name of sheet {} holds {}, so it cannot be the name of its file; rename the sheet "
        "without \"/\" or \"\\\"",
        filePath, *unsafe, held == '\0' ? "a zero byte" : fmt::format("\"{}\"", held));
}

}  // namespace

bool WorkbookToJsonConverter::ConvertWorkbookFilesToJson(const std::string& inputPath, const std::string& outputPath,
                                                         bool recentlyModifiedOnly, bool useServerOny) {
    Debug::Log(inputPath);
    std::vector<std::string> workbooks = GetWorkbookFileNamesInDirectory(inputPath);
    say(workbooks.size(), " workbook files found.");
    // `GetWorkbookSheetData` compares the export marks with this, so it is set before the first
    // conversion.
    refUseExport = useServerOny ? strExportServer : strExportClient;
    if (recentlyModifiedOnly) {
        workbooks = RemoveUnmodifiedFilesFromProcessList(std::move(workbooks), outputPath);
        if (workbooks.empty()) {
            say("No updates to workbook files since last conversion.");
        } else {
            say(workbooks.size(), " workbook files updated/added since last conversion.");
        }
    }
    // Stops at the first workbook that fails: the later ones are not tried, and files already
    // written stay. An empty list counts as converted. An exception passes through, and then
    // neither of the two functions below is called.
    const bool converted = std::ranges::all_of(
        workbooks, [&](const std::string& workbook) { return ConvertWorkbookFileToJson(workbook, outputPath); });
    (converted ? ConversionToJsonSuccessfull : ConversionToJsonFailed)();
    return converted;
}

// Looks at the folder itself and not at those inside it, and throws when it cannot be read. The
// order of the result is whatever the file system gives.
std::vector<std::string> WorkbookToJsonConverter::GetWorkbookFileNamesInDirectory(const std::string& directory) {
    std::vector<std::string> workbooks;
    for (const fs::directory_entry& entry : fs::directory_iterator(directory)) {
        const std::string name = entry.path().filename();
        // An open workbook leaves a lock file "~$name" beside itself.
        if (!entry.is_regular_file() || name.starts_with("~$") || !(name.ends_with(".xlsx") || name.ends_with(".xls")))
            continue;
        Debug::Log(name);
        workbooks.push_back(entry.path());
    }
    return workbooks;
}

std::vector<std::string> WorkbookToJsonConverter::RemoveUnmodifiedFilesFromProcessList(
    std::vector<std::string> filePaths, const std::string& outputPath) {
    // Runs from the back, so that erasing an entry does not move those still to be visited. The
    // test comes before the decrement takes effect, so three files are visited as 2, 1, 0 and the
    // unsigned index does not wrap in the body.
    for (size_t i = filePaths.size(); i-- > 0;) {
        const auto isStale = [&](const std::string& sheetName) {
            const std::string written = jsonPath(outputPath, sheetName);
            // A sheet that begins with "~" gets no file, so a missing one must not count. Equal
            // times count as up to date.
            return !sheetName.starts_with('~') &&
                   (!fs::exists(written) || fs::last_write_time(filePaths[i]) > fs::last_write_time(written));
        };
        // One stale sheet keeps the whole workbook in the list. The sheet names come from reading
        // the workbook in full, so this step costs about as much as opening it to convert.
        if (std::ranges::none_of(GetSheetNamesInFile(filePaths[i]), isStale))
            filePaths.erase(filePaths.begin() + std::ptrdiff_t(i));
    }
    return filePaths;
}

bool WorkbookToJsonConverter::ConvertWorkbookFileToJson(const std::string& filePath, const std::string& outputPath) {
    say("Processing: ", filePath);
    const std::optional<result_dataSet> sheets = GetWorkbookDataSet(filePath);
    // The names of all sheets are checked before any file is written, so one bad name leaves the
    // workbook's whole output untouched.
    failure = sheets ? unsafeSheetName(filePath, sheets->m_jObjNames) : "";
    if (!failure.empty()) Debug::LogError(failure);
    if (!sheets || !failure.empty()) {
        say("Failed to process file: ", filePath);
        return false;
    }
    // The two lists run in step: entry i of one is the object of the sheet named by entry i of the
    // other.
    for (size_t i = 0; i < sheets->m_listJobj.size(); ++i) {
        WriteTextToFile(sheets->m_listJobj[i].text(), jsonPath(outputPath, sheets->m_jObjNames[i]));
        say(outputPath, " : ", sheets->m_jObjNames[i], " successfully written to file.");
    }
    return true;
}

std::optional<WorkbookToJsonConverter::result_dataSet> WorkbookToJsonConverter::GetWorkbookDataSet(
    const std::string& filePath) const {
    Debug::Log(filePath);
    std::optional<SheetReader> reader = GetSheetReaderForFile(filePath);
    if (!reader) return std::nullopt;
    Debug::Log(reader->sheet().name);
    result_dataSet result;
    // The body can run before the first `nextSheet`, as a `SheetReader` holds at least one sheet
    // and starts on the first.
    do {
        std::optional<SheetObject> object;
        try {
            object = GetWorkbookSheetData(&*reader);
        } catch (const std::runtime_error& error) {
            // Errors from converting a sheet name only the sheet, so the file is added here. Those
            // from opening the workbook are thrown before this loop and name it already.
            throw std::runtime_error(fmt::format("{} cannot be converted: {}", filePath, error.what()));
        }
        // A draft gives no object and is left out of both lists, which keeps their entries paired.
        if (object) {
            result.m_listJobj.push_back(std::move(*object));
            result.m_jObjNames.push_back(reader->sheet().name);
            ++result.m_counting;
        }
    } while (reader->nextSheet());
    return result;
}

// A missing file throws, while a file with another ending gives no value. The endings are compared
// exactly, so ".XLSX" is not taken.
std::optional<SheetReader> WorkbookToJsonConverter::GetSheetReaderForFile(const std::string& filePath) {
    Debug::Log(filePath);
    if (!fs::is_regular_file(filePath)) throw std::runtime_error("there is no file " + filePath);
    // "a.xlsx" does not end in ".xls", so the order of the two tests does not matter.
    if (filePath.ends_with(".xls")) return SheetReader::openXls(filePath);
    if (filePath.ends_with(".xlsx")) {
        SheetReader reader = SheetReader::openXlsx(filePath);
        Debug::Log(reader.sheet().name);
        return reader;
    }
    say("Unexpected files type: ", filePath);
    return std::nullopt;
}

std::optional<SheetObject> WorkbookToJsonConverter::GetWorkbookSheetData(const SheetReader* reader) const {
    if (!reader) say("Workbook Reader is null. Cannot read data");
    if (!reader || reader->sheet().isDraft()) return std::nullopt;
    // A column takes part when its mark is the one for all or the one chosen for this run; a
    // column with an empty or other mark is passed over.
    return convertSheet(
        reader->sheet(), [this](const std::string& mark) { return mark == strExportAll || mark == refUseExport; },
        [](const std::string& warning) { say("warning: ", warning); });
}

// Gives the names of drafts too, so the caller has to pass over them itself.
std::vector<std::string> WorkbookToJsonConverter::GetSheetNamesInFile(const std::string& filePath) {
    std::vector<std::string> names;
    std::optional<SheetReader> reader = GetSheetReaderForFile(filePath);
    for (bool more = reader.has_value(); more; more = reader->nextSheet()) names.push_back(reader->sheet().name);
    return names;
}

// Gives an array with one object per row of the named table, and throws when there is no such
// table.
std::string WorkbookToJsonConverter::GetSpreadSheetJson(const std::map<std::string, Table>& tables,
                                                        const std::string& sheetName) {
    const Table& table = tables.at(sheetName);
    engine::JsonArray records(table.rows.size(), engine::JsonObject());
    for (size_t column = 0; column < table.columns.size(); ++column) {
        const auto isEmpty = [column](const auto& row) { return row.at(column).is_null(); };
        // A column that is null in every row is left out, but a single null in a kept column is
        // written. With no rows every column counts as empty and the result is an empty array.
        if (table.columns[column].starts_with('~') || std::ranges::all_of(table.rows, isEmpty)) continue;
        for (size_t row = 0; row < table.rows.size(); ++row)
            records[row].as_object()[table.columns[column]] = table.rows[row][column];
    }
    return engine::jsonText(records);
}

void WorkbookToJsonConverter::WriteTextToFile(const std::string& text, const std::string& filePath) {
    // A bare name such as "a.json" has an empty parent path; made absolute first, it gives the
    // current folder.
    const fs::path folder = fs::absolute(filePath).parent_path();
    if (!fs::is_directory(folder)) throw std::runtime_error("there is no folder " + folder.string());
    engine::writeFile(filePath, text, engine::FileMode::Usual, help::Funcs::DraftMark);
}

}  // namespace WorkbookToJson
