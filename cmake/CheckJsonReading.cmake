# Run as a script (cmake -P): fails when a source parses JSON without the engine's depth limit.
# Every reader goes through engine::JsonText, so no document nested past the limit is ever built.
file(GLOB_RECURSE sources
    "${SOURCE_DIR}/engine/*.h" "${SOURCE_DIR}/engine/*.cpp" "${SOURCE_DIR}/platform/*.h" "${SOURCE_DIR}/platform/*.cpp"
    "${SOURCE_DIR}/game/*.h" "${SOURCE_DIR}/game/*.cpp" "${SOURCE_DIR}/app/*.h" "${SOURCE_DIR}/app/*.cpp"
    "${SOURCE_DIR}/tools/*.h" "${SOURCE_DIR}/tools/*.cpp" "${SOURCE_DIR}/bench/*.h" "${SOURCE_DIR}/bench/*.cpp")
list(REMOVE_ITEM sources "${SOURCE_DIR}/engine/core/JsonText.cpp")
set(broken "")
foreach(source IN LISTS sources)
    file(STRINGS "${source}" lines REGEX "[Jj]son::(parse|accept|sax_parse)[ \t]*\\(")
    foreach(line IN LISTS lines)
        file(RELATIVE_PATH relative "${SOURCE_DIR}" "${source}")
        string(STRIP "${line}" line)
        string(APPEND broken "\n  ${relative}: ${line}")
    endforeach()
endforeach()
if(broken)
    message(FATAL_ERROR "JSON read without engine::JsonText:${broken}")
endif()
