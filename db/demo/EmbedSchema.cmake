# Writes the schema script into a C++ source, so that pelvan-demo-db needs no file beside it.
# Usage: cmake -DIN=<schema.sql> -DOUT=<file.cpp> -P EmbedSchema.cmake
file(READ "${IN}" content)
string(FIND "${content}" ")PELVANSCHEMA" clash)
if(NOT clash EQUAL -1)
  message(FATAL_ERROR "The schema script contains the raw-string delimiter")
endif()
file(WRITE "${OUT}.tmp" "#include \"DemoSchemaText.h\"\n\nconst std::string& DemoSchemaScript() {\n    static const std::string text = R\"PELVANSCHEMA(${content})PELVANSCHEMA\";\n    return text;\n}\n")
file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.tmp")
