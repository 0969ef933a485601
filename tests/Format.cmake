# Every C++ source of the project must be as .clang-format lays it out.
find_program(TIPSEARCH_CLANG_FORMAT NAMES clang-format clang-format-14 REQUIRED)
file(GLOB_RECURSE format_sources CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/textio/*.cpp ${PROJECT_SOURCE_DIR}/textio/*.h
  ${PROJECT_SOURCE_DIR}/pattern/*.cpp ${PROJECT_SOURCE_DIR}/pattern/*.h
  ${PROJECT_SOURCE_DIR}/dialogue/*.cpp ${PROJECT_SOURCE_DIR}/dialogue/*.h
  ${PROJECT_SOURCE_DIR}/cli/*.cpp ${PROJECT_SOURCE_DIR}/cli/*.h ${PROJECT_SOURCE_DIR}/app/*.cpp
  ${PROJECT_SOURCE_DIR}/lang/*.cpp ${PROJECT_SOURCE_DIR}/lang/*.h ${PROJECT_SOURCE_DIR}/corpus/*.cpp ${PROJECT_SOURCE_DIR}/corpus/*.h
  ${PROJECT_SOURCE_DIR}/solve/*.cpp ${PROJECT_SOURCE_DIR}/solve/*.h
  ${PROJECT_SOURCE_DIR}/rank/*.cpp ${PROJECT_SOURCE_DIR}/rank/*.h
  ${PROJECT_SOURCE_DIR}/tests/*.cpp ${PROJECT_SOURCE_DIR}/tests/*.h
  ${PROJECT_SOURCE_DIR}/bench/*.cpp ${PROJECT_SOURCE_DIR}/fuzz/*.cpp ${PROJECT_SOURCE_DIR}/fuzz/*.h)
add_test(NAME format.clang_format
  COMMAND ${TIPSEARCH_CLANG_FORMAT} --dry-run --Werror ${format_sources})
