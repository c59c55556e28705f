#pragma once

#include "ReportModule.h"

// The module "Leges": the fees list with its total, exported as one sheet.
const TReportModuleSpec& LegesModule();
