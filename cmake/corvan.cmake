# corvan_library(NAME "DIR[;DIR...]" [EXCLUDE dir ...] [SKIP file ...]
#                [DEPS target ...] [PRIVATE target ...])
#
# One static library per source folder (or per group of folders). Sources are
# globbed so that adding a file needs no edit here; folders named in EXCLUDE
# (full paths) belong to another library; SKIP names files left out. DEPS are our own libraries of lower layers (public: a header of
# this folder may include theirs); PRIVATE are outside libraries (Qt,
# libftdi) whose headers and flags stay inside this folder. A folder without
# sources yet becomes an interface library, so the dependency graph stays the
# same while the folder fills up.
function(corvan_library name dirs)
  cmake_parse_arguments(ARG "" "" "EXCLUDE;DEPS;SKIP;PRIVATE" ${ARGN})
  set(srcs "")
  foreach(dir IN LISTS dirs)
    file(GLOB_RECURSE some CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(APPEND srcs ${some})
  endforeach()
  foreach(ex IN LISTS ARG_EXCLUDE)
    list(FILTER srcs EXCLUDE REGEX "^${ex}/")
  endforeach()
  foreach(sk IN LISTS ARG_SKIP)
    list(FILTER srcs EXCLUDE REGEX "/${sk}$")
  endforeach()
  if(srcs)
    add_library(${name} STATIC ${srcs})
    corvan_unity_groups(${name} ${srcs})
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

# corvan_unity_groups(TARGET SOURCES...)
#
# With CORVAN_UNITY_LIBS (on by default) a library compiles as unity files:
# the sources of one folder, in name order, a dozen at a time, each group
# included one after another into one file. Most of a source's compile time
# goes to parsing the same headers (the standard library's above all) once
# for each file; a group parses them once, which more than halves the
# libraries' compile time, and a changed file recompiles its dozen.
#
# The rule that comes with it: the files of one folder share one scope, so
# the names a .cpp keeps to itself (in its anonymous namespace, static
# functions and variables, namespace-scope constants, macros) must be
# distinct within its folder. Prefix them by the file's topic (kShutdownFields,
# not kFields; ShutdownFillersOn, not On), and #undef a macro at the end of
# the file that defines it. Two files that break the rule fail to compile
# ("redefinition of", "conflicting declaration", "is ambiguous", "redefined");
# a file's name can also reach the next file of its group unseen, so a new
# helper must not share a name with one of a header's or another file's
# either. A using-directive at file scope ("using namespace sdec;" at the
# start of a line) would reach the files after it, so the sources that use
# one have groups of their own, one for each namespace they use (one inside
# a function stays there). Where renaming is not wanted (work in flight in
# another branch), the file (or folder) goes into CORVAN_UNITY_SKIP
# (src/CMakeLists.txt) and compiles on its own. -D CORVAN_UNITY_LIBS=OFF
# compiles every file apart.
set(CORVAN_UNITY_GROUP_SIZE 12)
function(corvan_unity_groups target)
  if(NOT CORVAN_UNITY_LIBS)
    return()
  endif()
  set(srcs ${ARGN})
  list(SORT srcs)
  foreach(src IN LISTS srcs)
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/src ${src})
    set(alone OFF)
    foreach(skip IN LISTS CORVAN_UNITY_SKIP)
      string(FIND "${rel}" "${skip}" at)
      if(rel STREQUAL skip OR (skip MATCHES "/$" AND at EQUAL 0))
        set(alone ON)
      endif()
    endforeach()
    if(alone)
      set_source_files_properties(${src} TARGET_DIRECTORY ${target}
                                  PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
      continue()
    endif()
    # A using-directive at file scope reaches the rest of its group: the
    # sources that use one group apart, by the namespaces they use.
    get_filename_component(dir ${src} DIRECTORY)
    file(RELATIVE_PATH key ${CMAKE_SOURCE_DIR} ${dir})
    file(STRINGS ${src} directives REGEX "^using namespace ")
    foreach(d IN LISTS directives)
      string(REGEX REPLACE "^using namespace ([A-Za-z0-9_:]+).*" "\\1" ns "${d}")
      string(APPEND key "_using_${ns}")
    endforeach()
    string(MAKE_C_IDENTIFIER "${key}" key)
    if(NOT DEFINED n_${key})
      set(n_${key} 0)
    endif()
    math(EXPR chunk "${n_${key}} / ${CORVAN_UNITY_GROUP_SIZE}")
    set_source_files_properties(${src} TARGET_DIRECTORY ${target} PROPERTIES UNITY_GROUP ${key}_${chunk})
    math(EXPR n_${key} "${n_${key}} + 1")
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  # gcc takes each included source for a header, and so warns of a class
  # with a member of a type from an anonymous namespace.
  target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
endfunction()

# corvan_layers(FILE)
#
# Makes one corvan_library per line of the layer table (src/layers.txt):
# "folder[,folder...] library uses...". A folder's sub-folders that have lines of their
# own are left to their own libraries. Outside libraries are added by the
# caller with corvan_private(library targets...).
function(corvan_layers file)
  get_filename_component(base ${file} DIRECTORY)
  file(STRINGS ${file} lines REGEX "^[^#]")
  set(folders "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "[ \t]+" ";" f "${line}")
    list(GET f 0 group)
    string(REPLACE "," ";" group "${group}")
    list(APPEND folders ${group})
  endforeach()
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "[ \t]+" ";" f "${line}")
    list(LENGTH f n)
    if(n LESS 2)
      continue()
    endif()
    list(GET f 0 group)
    string(REPLACE "," ";" group "${group}")
    list(GET f 1 lib)
    set(deps "")
    if(n GREATER 2)
      list(SUBLIST f 2 -1 deps)
    endif()
    set(dirs "")
    set(excl "")
    foreach(folder IN LISTS group)
      list(APPEND dirs ${base}/${folder})
      # Sub-folders with lines of their own belong to their own libraries.
      foreach(other IN LISTS folders)
        string(FIND "${other}" "${folder}/" at)
        if(at EQUAL 0 AND NOT other IN_LIST group)
          list(APPEND excl ${base}/${other})
        endif()
      endforeach()
    endforeach()
    corvan_library(${lib} "${dirs}" EXCLUDE ${excl} SKIP ${CORVAN_SKIP_${lib}} DEPS ${deps})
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
