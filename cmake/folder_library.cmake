# lumeq_folder_library(FOLDER [PREFIX P] SOURCES ... USES ...): the static library lumeq_PFOLDER
# of one folder. Its headers are reached as "FOLDER/name.h" through an include root that holds
# that folder alone, so a library sees the headers of the libraries it USES and no others: an
# include of a folder above it fails to find its header.
function(lumeq_folder_library folder)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "PREFIX" "SOURCES;USES")
  set(library lumeq_${arg_PREFIX}${folder})
  set(root ${PROJECT_BINARY_DIR}/include/${library})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)
  add_library(${library} STATIC ${arg_SOURCES})
  target_include_directories(${library} PUBLIC ${root})
  target_link_libraries(${library} PUBLIC ${arg_USES} PRIVATE lumeq_strict_qt)
endfunction()
