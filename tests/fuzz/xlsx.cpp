// Any bytes, read as an .xlsx workbook.
#include "tests/fuzz/refusal.h"
#include "tools/converter/sheet_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    readOrRefuseInWords([&] {
        WorkbookToJson::SheetReader::readXlsx(std::string_view(reinterpret_cast<const char*>(data), size), "input");
    });
    return 0;
}
