# lumeq_folder_library(FOLDER SOURCES ... USES ...): the static library lumeq_FOLDER of one
# folder under src/. Its headers are reached as "FOLDER/name.h" through an include root that
# holds that folder alone, so a library sees the headers of the libraries it USES and no
# others: an include of a folder above it fails to find its header.
function(lumeq_folder_library folder)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;USES")
  set(root ${PROJECT_BINARY_DIR}/include/${folder})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)
  add_library(lumeq_${folder} STATIC ${arg_SOURCES})
  target_include_directories(lumeq_${folder} PUBLIC ${root})
  target_link_libraries(lumeq_${folder} PUBLIC ${arg_USES} PRIVATE lumeq_strict_qt)
endfunction()
