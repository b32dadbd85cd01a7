# Game layers, bottom to top. Each layer is a static library whose sources see only an include
# root generated here in the build folder: symlinks to its own folder and the folders beneath it.
# An include against the order is then "file not found" rather than a review comment.
#
# Each entry is "name=folder"; the name makes the target tovarra_<name>.
set(TOVARRA_LAYERS
  engine=engine
  platform=platform
  common=core/common
  panels=ui/panels
  services=services
  hero=hero
  level=level
  enemies=enemies
  economy=economy
  ui=ui
  flow=core
  app=app
  solver=solver)

set(TOVARRA_LAYER_ROOTS "${CMAKE_BINARY_DIR}/layers")
file(REMOVE_RECURSE "${TOVARRA_LAYER_ROOTS}")

function(tovarra_link_into root relative)
  get_filename_component(parent "${root}/${relative}" DIRECTORY)
  file(MAKE_DIRECTORY "${parent}")
  if(EXISTS "${root}/${relative}" AND NOT IS_SYMLINK "${root}/${relative}")
    # A lower layer nested inside this folder (core/common in core/, ui/panels in ui/) made it a real folder; the
    # whole folder holds that layer too.
    file(REMOVE_RECURSE "${root}/${relative}")
  endif()
  if(NOT EXISTS "${root}/${relative}")
    file(CREATE_LINK "${CMAKE_SOURCE_DIR}/src/${relative}" "${root}/${relative}" SYMBOLIC)
  endif()
endfunction()

# A layer may sit inside the folder of a higher one (core/common in core/, ui/panels in ui/): the
# higher layer's sources are its folder's less those of every layer nested in it.
set(TOVARRA_LAYER_FOLDERS "")
foreach(entry IN LISTS TOVARRA_LAYERS)
  string(REPLACE "=" ";" parts "${entry}")
  list(GET parts 1 folder)
  list(APPEND TOVARRA_LAYER_FOLDERS "${folder}")
endforeach()

function(tovarra_layer_sources folder out)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "src/${folder}/*.cpp" "src/${folder}/*.cc")
  foreach(other IN LISTS TOVARRA_LAYER_FOLDERS)
    string(FIND "${other}" "${folder}/" at)
    if(at EQUAL 0)
      foreach(source IN LISTS sources)
        string(FIND "${source}" "${CMAKE_SOURCE_DIR}/src/${other}/" nested)
        if(nested EQUAL 0)
          list(REMOVE_ITEM sources "${source}")
        endif()
      endforeach()
    endif()
  endforeach()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

set(below "")
set(seen_folders "")
foreach(entry IN LISTS TOVARRA_LAYERS)
  string(REPLACE "=" ";" parts "${entry}")
  list(GET parts 0 name)
  list(GET parts 1 folder)
  set(target tovarra_${name})
  set(root "${TOVARRA_LAYER_ROOTS}/${name}")
  list(APPEND seen_folders "${folder}")

  foreach(visible IN LISTS seen_folders)
    if(EXISTS "${CMAKE_SOURCE_DIR}/src/${visible}")
      tovarra_link_into("${root}" "${visible}")
    endif()
  endforeach()
  file(MAKE_DIRECTORY "${root}")

  tovarra_layer_sources("${folder}" sources)
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PRIVATE "${root}")
    # Component types register themselves from static initialisers, so layers are linked whole.
    foreach(lower IN LISTS below)
      target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${lower}>")
    endforeach()
    list(APPEND below ${target})
  endif()
endforeach()
set(TOVARRA_LAYER_TARGETS ${below})

# A check that the include roots hold: compiles one source as if it sat in a layer's folder,
# through the same build tool. With an expected text, passes when the output holds it (the build
# failing for that reason); without, passes when the build succeeds.
function(tovarra_layer_probe test layer source)
  set(expected "${ARGN}")
  set(target tovarra_probe_${test})
  add_library(${target} OBJECT EXCLUDE_FROM_ALL "${source}")
  set_source_files_properties("${source}" PROPERTIES LANGUAGE CXX)
  target_include_directories(${target} PRIVATE "${TOVARRA_LAYER_ROOTS}/${layer}")
  target_link_libraries(${target} PRIVATE tovarra_engine)
  add_test(NAME GameLayers.${test}
           COMMAND "${CMAKE_COMMAND}" --build "${CMAKE_BINARY_DIR}" --target ${target})
  # Two build tools in one folder at once would clash over its logs.
  set_tests_properties(GameLayers.${test} PROPERTIES RESOURCE_LOCK tovarra_build_folder)
  if(expected)
    set_tests_properties(GameLayers.${test} PROPERTIES PASS_REGULAR_EXPRESSION "${expected}")
  endif()
endfunction()
