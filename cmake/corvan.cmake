# corvan_library(NAME DIR [EXCLUDE sub ...] [SKIP file ...] [DEPS target ...]
#                [PRIVATE target ...])
#
# One static library per source folder. Sources are globbed so that adding a
# file needs no edit here; sub-folders named in EXCLUDE belong to another
# library. DEPS are our own libraries of lower layers (public: a header of
# this folder may include theirs); PRIVATE are outside libraries (Qt,
# libftdi) whose headers and flags stay inside this folder. A folder without
# sources yet becomes an interface library, so the dependency graph stays the
# same while the folder fills up.
function(corvan_library name dir)
  cmake_parse_arguments(ARG "" "" "EXCLUDE;DEPS;SKIP;PRIVATE" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  foreach(ex IN LISTS ARG_EXCLUDE)
    list(FILTER srcs EXCLUDE REGEX "^${dir}/${ex}/")
  endforeach()
  foreach(sk IN LISTS ARG_SKIP)
    list(REMOVE_ITEM srcs ${dir}/${sk})
  endforeach()
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    if(ARG_DEPS)
      target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    endif()
    if(ARG_PRIVATE)
      target_link_libraries(${name} PRIVATE ${ARG_PRIVATE})
    endif()
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    if(ARG_DEPS OR ARG_PRIVATE)
      target_link_libraries(${name} INTERFACE ${ARG_DEPS} ${ARG_PRIVATE})
    endif()
  endif()
endfunction()

# corvan_layers(FILE)
#
# Makes one corvan_library per line of the layer table (src/layers.txt):
# "folder library uses...". A folder's sub-folders that have lines of their
# own are left to their own libraries. Outside libraries are added by the
# caller with corvan_private(library targets...).
function(corvan_layers file)
  get_filename_component(base ${file} DIRECTORY)
  file(STRINGS ${file} lines REGEX "^[^#]")
  set(folders "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "[ \t]+" ";" f "${line}")
    list(GET f 0 folder)
    list(APPEND folders ${folder})
  endforeach()
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "[ \t]+" ";" f "${line}")
    list(LENGTH f n)
    if(n LESS 2)
      continue()
    endif()
    list(GET f 0 folder)
    list(GET f 1 lib)
    set(deps "")
    if(n GREATER 2)
      list(SUBLIST f 2 -1 deps)
    endif()
    set(excl "")
    foreach(other IN LISTS folders)
      string(FIND "${other}" "${folder}/" at)
      if(at EQUAL 0)
        string(LENGTH "${folder}/" l)
        string(SUBSTRING "${other}" ${l} -1 rest)
        list(APPEND excl ${rest})
      endif()
    endforeach()
    corvan_library(${lib} ${base}/${folder} EXCLUDE ${excl} SKIP ${CORVAN_SKIP_${lib}} DEPS ${deps})
  endforeach()
endfunction()

# Links outside libraries privately into one of our libraries.
function(corvan_private lib)
  get_target_property(t ${lib} TYPE)
  if(t STREQUAL "INTERFACE_LIBRARY")
    target_link_libraries(${lib} INTERFACE ${ARGN})
  else()
    target_link_libraries(${lib} PRIVATE ${ARGN})
  endif()
endfunction()
