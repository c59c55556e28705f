#pragma once

#include <string>

// The product schema script (db/schema.sql) as it was when the program was built.
const std::string& DemoSchemaScript();
