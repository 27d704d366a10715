# quorvane_expose_headers(<target> <folder>)
# Gives the code that links <target> the headers of <folder> as
# "<folder name>/...", and nothing else of the source tree: the include
# folder it adds holds just a link to <folder>.
function(quorvane_expose_headers target folder)
  get_filename_component(name ${folder} NAME)
  set(include_dir ${CMAKE_CURRENT_BINARY_DIR}/${target}_include)
  file(MAKE_DIRECTORY ${include_dir})
  file(CREATE_LINK ${folder} ${include_dir}/${name} SYMBOLIC)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${include_dir})
  else()
    target_include_directories(${target} PUBLIC ${include_dir})
  endif()
endfunction()
