#pragma once

#include <map>
#include <optional>

#include "engine/core/event.h"
#include "engine/core/json.h"
#include "tools/converter/sheet_object.h"

namespace WorkbookToJson {

/// Typed cells under named columns; an empty cell is null.
struct Table {
    std::vector<std::string> columns;
    std::vector<std::vector<engine::JsonValue>> rows;
};

/// Turns the designers' workbooks into one JSON file a sheet. Damaged workbooks and file errors are thrown.
class WorkbookToJsonConverter {
public:
    using ConversionToJsonSuccessfullHandler = engine::Event<>;
    using ConversionToJsonFailedHandler = engine::Event<>;

    struct result_dataSet {
        std::vector<SheetObject> m_listJobj;
        std::vector<std::string> m_jObjNames;
        int m_counting = 0;
    };

    ConversionToJsonSuccessfullHandler ConversionToJsonSuccessfull;
    ConversionToJsonFailedHandler ConversionToJsonFailed;
    std::string strExportAll = "export_all", strExportClient = "export_client", strExportServer = "export_server";
    /// The mark of the latest run's target.
    std::optional<std::string> refUseExport;
    /// In words, why the latest workbook failed when it failed without an error thrown; empty otherwise.
    std::string failure;

    bool ConvertWorkbookFilesToJson(const std::string& inputPath, const std::string& outputPath,
                                    bool recentlyModifiedOnly, bool useServerOny);
    bool ConvertWorkbookFileToJson(const std::string& filePath, const std::string& outputPath);
    std::optional<result_dataSet> GetWorkbookDataSet(const std::string& filePath) const;
    /// Nothing for an excluded sheet.
    std::optional<SheetObject> GetWorkbookSheetData(const SheetReader* reader) const;

    static std::vector<std::string> GetWorkbookFileNamesInDirectory(const std::string& directory);
    static std::vector<std::string> RemoveUnmodifiedFilesFromProcessList(std::vector<std::string> filePaths,
                                                                         const std::string& outputPath);
    static std::optional<SheetReader> GetSheetReaderForFile(const std::string& filePath);
    static std::vector<std::string> GetSheetNamesInFile(const std::string& filePath);
    static std::string GetSpreadSheetJson(const std::map<std::string, Table>& tables, const std::string& sheetName);
    static void WriteTextToFile(const std::string& text, const std::string& filePath);
};

}  // namespace WorkbookToJson
