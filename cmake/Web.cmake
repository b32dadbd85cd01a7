# The browser build. Every library was built to WebAssembly from its Debian source package by
# scripts/web.sh into TOVARRA_WEB_DEPS; they are linked by path, never through emcc's ports,
# which would be fetched from the network.

set(TOVARRA_WEB_DEPS "" CACHE PATH "Where scripts/web.sh installed the WebAssembly libraries")
if(NOT TOVARRA_WEB_DEPS)
  message(FATAL_ERROR "The web build needs TOVARRA_WEB_DEPS; run scripts/web.sh")
endif()

# The header-only libraries come from the host's Debian packages, copied beside the others so
# that the host's /usr/include, with its own C library, stays off the search path.
set(TOVARRA_WEB_HEADERS "${CMAKE_BINARY_DIR}/web-headers")
foreach(folder fmt nlohmann CLI)
  if(NOT EXISTS "${TOVARRA_WEB_HEADERS}/${folder}")
    file(COPY "/usr/include/${folder}" DESTINATION "${TOVARRA_WEB_HEADERS}")
  endif()
endforeach()

function(tovarra_web_library target)
  cmake_parse_arguments(PARSE_ARGV 1 lib "" "" "FILES;INCLUDES;DEFINES;DEPENDS")
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(files "")
  foreach(file IN LISTS lib_FILES)
    list(APPEND files "${TOVARRA_WEB_DEPS}/lib/${file}")
  endforeach()
  set_target_properties(${target} PROPERTIES
    INTERFACE_LINK_LIBRARIES "${files};${lib_DEPENDS}"
    INTERFACE_INCLUDE_DIRECTORIES "${lib_INCLUDES}"
    INTERFACE_COMPILE_DEFINITIONS "${lib_DEFINES}")
endfunction()

set(web_include "${TOVARRA_WEB_DEPS}/include")
tovarra_web_library(SDL2::SDL2 FILES libSDL2.a INCLUDES "${web_include}" "${web_include}/SDL2")
# emcc puts the sysroot's own stub SDL headers on the system path; ours must come first.
set_target_properties(SDL2::SDL2 PROPERTIES IMPORTED_NO_SYSTEM TRUE)
tovarra_web_library(SDL2_image::SDL2_image FILES libSDL2_image.a DEPENDS SDL2::SDL2)
tovarra_web_library(freetype FILES libfreetype.a INCLUDES "${web_include}/freetype2")
tovarra_web_library(SDL2_ttf::SDL2_ttf FILES libSDL2_ttf.a DEPENDS SDL2::SDL2 freetype)
tovarra_web_library(SDL2_mixer::SDL2_mixer FILES libSDL2_mixer.a DEPENDS SDL2::SDL2)
tovarra_web_library(box2d::box2d FILES libbox2d.a INCLUDES "${web_include}")
tovarra_web_library(SQLite::SQLite3 FILES libsqlite3.a INCLUDES "${web_include}")
tovarra_web_library(nlohmann_json::nlohmann_json INCLUDES "${TOVARRA_WEB_HEADERS}")
tovarra_web_library(CLI11::CLI11 INCLUDES "${TOVARRA_WEB_HEADERS}")
tovarra_web_library(fmt::fmt INCLUDES "${TOVARRA_WEB_HEADERS}" DEFINES FMT_HEADER_ONLY=1)

# CMake knows no whole-archive linking for this platform, though emcc's linker has it; the
# layers rely on it to keep self-registering objects.
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE
    "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)

# Exceptions are off by default in emscripten; the game reports errors with them.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# The page: the assets, the rendered sounds and the fonts sit in the page's file system at the
# same paths as in the build, so the game finds them where a desktop build would.
set(TOVARRA_WEB_FONTS
  /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
  /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)

function(tovarra_web_page)
  set(shell "${CMAKE_BINARY_DIR}/web/shell.html")
  set(TOVARRA_LEVELS_DIR "${TOVARRA_ASSETS_DIR}/levels/Block")
  configure_file("${CMAKE_SOURCE_DIR}/web/shell.html" "${shell}" @ONLY)
  # A self-built SDL calls these from its JavaScript; emcc adds them only on request. The list
  # goes through a file because a "$" does not survive CMake and Ninja quoting.
  set(library_funcs "${CMAKE_BINARY_DIR}/web/library-funcs.json")
  file(WRITE "${library_funcs}" "[\"$autoResumeAudioContext\", \"$dynCall\"]")
  set(preloads "")
  foreach(folder "${TOVARRA_ASSETS_DIR}" "${TOVARRA_GENERATED_DIR}" ${TOVARRA_WEB_FONTS})
    list(APPEND preloads "SHELL:--preload-file ${folder}@${folder}")
  endforeach()
  set_target_properties(tovarra PROPERTIES SUFFIX ".html")
  target_link_options(tovarra PRIVATE
    ${preloads}
    "SHELL:--shell-file ${shell}"
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/pre.js"
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${library_funcs}"
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 -sTOTAL_STACK=5242880
    -sFORCE_FILESYSTEM=1 -lidbfs.js -sEXIT_RUNTIME=1 -sMINIFY_HTML=0
    -sEXPORTED_RUNTIME_METHODS=['FS','addRunDependency','removeRunDependency'])
  set_property(TARGET tovarra APPEND PROPERTY LINK_DEPENDS
    "${CMAKE_SOURCE_DIR}/web/pre.js" "${CMAKE_SOURCE_DIR}/web/shell.html")
  add_dependencies(tovarra tovarra_sounds)
endfunction()
cmake_language(DEFER CALL tovarra_web_page)
