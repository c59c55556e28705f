// Spreadsheet cell classification of export texts.
// Property: a text with a leading zero before another digit (an identifier) never becomes a number.
#include <cmath>

#include "CellText.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    const std::string input(reinterpret_cast<const char*>(bytes), size);
    const TCellValue value = ClassifyCellText(input);
    if (value.Kind != TCellKind::Text) {
        FUZZ_CHECK(std::isfinite(value.Number), "a number or date cell holds a finite value");
    }
    if (input.size() > 1 && input[0] == '0' && input[1] >= '0' && input[1] <= '9') {
        FUZZ_CHECK(value.Kind != TCellKind::Number, "leading zeros stay text");
    }
    (void)MonthFromName(input);
    return 0;
}
