# Run at every build (cmake -P): writes OUTPUT with the build's version, the
# project's version and, in a git checkout, the time (UTC) and name of the
# commit it was built from, "4.0+git20261225221530.e4a22eab8c", with "+dirty"
# for changes not yet committed. The commit's time first makes a later build
# the greater version, as the Debian package (which takes this version) needs.
# The file is rewritten only when the version changed, so nothing else rebuilds.
set(version "${PROJECT_VERSION}")
find_package(Git QUIET)
if(GIT_FOUND)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC
                          ${GIT_EXECUTABLE} -C "${SOURCE_DIR}" log -1 --format=%cd.%h --abbrev=10
                          --date=format-local:%Y%m%d%H%M%S
                  OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
  execute_process(COMMAND ${GIT_EXECUTABLE} -C "${SOURCE_DIR}" status --porcelain --untracked-files=no
                  OUTPUT_VARIABLE changes OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(NOT failed AND commit)
    string(APPEND version "+git${commit}")
    if(changes)
      string(APPEND version "+dirty")
    endif()
  endif()
endif()
set(text "// Written by the build: the version of this build.\n#pragma once\n#define QUORVANE_BUILD_VERSION \"${version}\"\n")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUTPUT}" "${text}")
endif()
