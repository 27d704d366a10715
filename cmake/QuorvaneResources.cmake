# quorvane_add_resources(<target> <script.rc> [DEPENDS files...] [INCLUDES dirs...])
# Compiles a resource script with windres into a Win32 .res file and wraps it
# in an object library that embeds it with .incbin. The platform's resource
# functions read the embedded file through the symbols program_resources_begin
# and program_resources_end; link exactly one such library into each
# executable. It is an object library so that the embedded file is linked
# wherever it stands on the link line: a static archive placed before the
# platform library would be passed over.
find_program(WINDRES_EXECUTABLE NAMES x86_64-w64-mingw32-windres windres REQUIRED)

function(quorvane_add_resources target script)
  cmake_parse_arguments(ARG "" "" "DEPENDS;INCLUDES" ${ARGN})
  get_filename_component(script_abs ${script} ABSOLUTE)
  get_filename_component(script_dir ${script_abs} DIRECTORY)
  set(res ${CMAKE_CURRENT_BINARY_DIR}/${target}.res)
  set(includes --include-dir=${script_dir} --include-dir=${PROJECT_SOURCE_DIR}
               --include-dir=${CMAKE_CURRENT_BINARY_DIR})
  foreach(dir ${ARG_INCLUDES})
    list(APPEND includes --include-dir=${dir})
  endforeach()
  add_custom_command(
    OUTPUT ${res}
    COMMAND ${WINDRES_EXECUTABLE} --preprocessor=cpp --preprocessor-arg=-xc
            --preprocessor-arg=-DRC_INVOKED ${includes}
            -i ${script_abs} -O res -o ${res}
    WORKING_DIRECTORY ${script_dir}
    DEPENDS ${script_abs} ${ARG_DEPENDS}
    COMMENT "Compiling resources ${script}"
    VERBATIM)
  set(asm ${CMAKE_CURRENT_BINARY_DIR}/${target}_embed.S)
  file(WRITE ${asm}
    "    .section .rodata\n"
    "    .balign 16\n"
    "    .globl program_resources_begin\n"
    "    .globl program_resources_end\n"
    "program_resources_begin:\n"
    "    .incbin \"${res}\"\n"
    "program_resources_end:\n"
    "    .byte 0\n"
    "    .section .note.GNU-stack,\"\",@progbits\n")
  set_source_files_properties(${asm} PROPERTIES OBJECT_DEPENDS ${res})
  add_library(${target} OBJECT ${asm})
endfunction()
