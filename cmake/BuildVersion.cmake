# Run at every build (cmake -P): writes OUTPUT with the build's version, the
# project's version and, in a git checkout, the commit it was built from.
# The file is rewritten only when the version changed, so nothing else rebuilds.
set(version "${PROJECT_VERSION}")
find_package(Git QUIET)
if(GIT_FOUND)
  execute_process(COMMAND ${GIT_EXECUTABLE} -C "${SOURCE_DIR}" describe --always --dirty --abbrev=10
                  OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
  if(NOT failed AND commit)
    string(APPEND version "+git.${commit}")
  endif()
endif()
set(text "// Written by the build: the version of this build.\n#pragma once\n#define QUORVANE_BUILD_VERSION \"${version}\"\n")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUTPUT}" "${text}")
endif()
