# glyphstead_library(<target> [DEPS ...] [PRIVATE_DEPS ...]): the folder's .cpp files as one static
# library. PRIVATE_DEPS are libraries only its sources include, so their flags stay out of its users.
function(glyphstead_library target)
    cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# Every test program shares one precompiled header of the test framework and the JSON library,
# which nearly every test file includes and which otherwise dominate their parse time.
function(glyphstead_test_pch)
    if(TARGET glyphstead_test_pch)
        return()
    endif()
    add_library(glyphstead_test_pch OBJECT ${CMAKE_SOURCE_DIR}/tests/TestDataFolder.cpp)
    target_include_directories(glyphstead_test_pch PRIVATE ${CMAKE_SOURCE_DIR})
    target_link_libraries(glyphstead_test_pch PRIVATE GTest::gtest GTest::gmock nlohmann_json::nlohmann_json)
    # SDL's package flags define _REENTRANT; every test defines it too so all can share the header.
    target_compile_definitions(glyphstead_test_pch PRIVATE GLYPHSTEAD_SOURCE_DIR="${CMAKE_SOURCE_DIR}" _REENTRANT)
    target_precompile_headers(glyphstead_test_pch PRIVATE
        <gtest/gtest.h> <gmock/gmock.h> <nlohmann/json.hpp> <filesystem> <functional> <string> <vector>)
endfunction()

# The guard against internet sockets, built once for every test program that runs under it.
function(glyphstead_test_guard)
    if(TARGET glyphstead_test_guard)
        return()
    endif()
    add_library(glyphstead_test_guard OBJECT ${CMAKE_SOURCE_DIR}/tests/InternetSocketGuard.cpp
        ${CMAKE_SOURCE_DIR}/tests/NoInternetSockets.cpp)
    target_include_directories(glyphstead_test_guard PRIVATE ${CMAKE_SOURCE_DIR})
endfunction()

# glyphstead_test(<target> [LOOPBACK] [DEPS ...]): the folder's .cpp test files as one GoogleTest
# program, kept off the internet by the socket guard; LOOPBACK leaves it out for a program that
# runs a server of its own on 127.0.0.1.
function(glyphstead_test target)
    cmake_parse_arguments(ARG "LOOPBACK" "" "DEPS" ${ARGN})
    glyphstead_test_pch()
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    if(NOT ARG_LOOPBACK)
        glyphstead_test_guard()
        list(APPEND sources $<TARGET_OBJECTS:glyphstead_test_guard>)
    endif()
    add_executable(${target} ${sources} $<TARGET_OBJECTS:glyphstead_test_pch>)
    target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${target} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock
        nlohmann_json::nlohmann_json)
    target_compile_definitions(${target} PRIVATE GLYPHSTEAD_SOURCE_DIR="${CMAKE_SOURCE_DIR}" _REENTRANT)
    target_precompile_headers(${target} REUSE_FROM glyphstead_test_pch)
    include(GoogleTest)
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST
        PROPERTIES ENVIRONMENT "GLYPHSTEAD_DATA_DIR=${CMAKE_SOURCE_DIR}/data")
endfunction()
