# The wasm build: SDL2, SDL2_ttf, freetype, libpng, zlib, SQLite, nlohmann-json and
# GoogleTest come from RAILFILL_WEB_DEPS (scripts/web/deps.sh builds that folder)
# under the target names the native build gets from find_package.
set(RAILFILL_WEB_DEPS "" CACHE PATH "Folder of the libraries built for wasm")
if(NOT EXISTS "${RAILFILL_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "RAILFILL_WEB_DEPS must name the folder scripts/web/deps.sh prints")
endif()
set(dep_inc "${RAILFILL_WEB_DEPS}/include")
set(dep_lib "${RAILFILL_WEB_DEPS}/lib")

function(rf_web_import name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${ARGV2}"
                                           INTERFACE_LINK_LIBRARIES "${ARGV1}")
endfunction()
rf_web_import(SQLite::SQLite3 "${dep_lib}/libsqlite3.a" "${dep_inc}")
rf_web_import(nlohmann_json::nlohmann_json "" "${dep_inc}")
rf_web_import(PkgConfig::PNG "${dep_lib}/libpng16.a;${dep_lib}/libz.a" "${dep_inc}")
rf_web_import(PkgConfig::SDL2 "${dep_lib}/libSDL2_ttf.a;${dep_lib}/libfreetype.a;${dep_lib}/libSDL2.a"
              "${dep_inc}/SDL2")
rf_web_import(GTest::gtest "${dep_lib}/libgtest.a" "${dep_inc}")
rf_web_import(GTest::gtest_main "${dep_lib}/libgtest_main.a" "${dep_inc}")
rf_web_import(GTest::gmock "${dep_lib}/libgmock.a" "${dep_inc}")
# CLI11 is header-only: the Debian package's headers (libcli11-dev), copied beside the build so
# that no other system header joins the wasm include path.
find_path(RAILFILL_CLI11_INCLUDE CLI/CLI.hpp PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT RAILFILL_CLI11_INCLUDE)
  message(FATAL_ERROR "CLI11's headers are missing: scripts/setup.sh installs libcli11-dev")
endif()
file(COPY "${RAILFILL_CLI11_INCLUDE}/CLI" DESTINATION "${CMAKE_BINARY_DIR}/cli11")
rf_web_import(CLI11::CLI11 "" "${CMAKE_BINARY_DIR}/cli11")

# Exceptions as wasm instructions: smaller than the JavaScript form; Chromium and node run them.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions -sALLOW_MEMORY_GROWTH=1 -sTOTAL_STACK=1048576)

# A test program runs under node on the machine's own files.
set(RAILFILL_NODE node CACHE STRING "node for running the wasm test programs")
function(rf_web_test name)
  target_link_options(${name} PRIVATE -sNODERAWFS=1 -sEXIT_RUNTIME=1)
  add_test(NAME ${name} COMMAND ${RAILFILL_NODE} --no-experimental-fetch --stack-size=4000
                                $<TARGET_FILE:${name}>)
  set_tests_properties(${name} PROPERTIES LABELS ${name})
endfunction()
