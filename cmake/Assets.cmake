# Build-time assets. Sounds are rendered from the small parameter files under assets/sounds by
# a host tool, so the repository holds no audio binaries and every build makes the same bytes.

set(TOVARRA_SFXGEN_DIR "${CMAKE_SOURCE_DIR}/tools/sfxgen")
file(GLOB TOVARRA_SFXSYNTH_SOURCES CONFIGURE_DEPENDS "${TOVARRA_SFXGEN_DIR}/*.cpp")
list(REMOVE_ITEM TOVARRA_SFXSYNTH_SOURCES "${TOVARRA_SFXGEN_DIR}/main.cpp")

# The synthesiser is a library so the tests can render parameter sets directly.
add_library(tovarra_sfxsynth STATIC ${TOVARRA_SFXSYNTH_SOURCES})
target_include_directories(tovarra_sfxsynth PUBLIC "${CMAKE_SOURCE_DIR}/tools")
target_link_libraries(tovarra_sfxsynth PUBLIC tovarra_options nlohmann_json::nlohmann_json)

# Cross builds (phones) cannot run what they compile: point this at a host build of the tool.
set(TOVARRA_SFXGEN_EXECUTABLE "" CACHE FILEPATH "A host build of tovarra_sfxgen, for cross builds")
if(TOVARRA_SFXGEN_EXECUTABLE)
  set(TOVARRA_SFXGEN_COMMAND "${TOVARRA_SFXGEN_EXECUTABLE}")
  set(TOVARRA_SFXGEN_DEPENDENCY "${TOVARRA_SFXGEN_EXECUTABLE}")
else()
  if(CMAKE_CROSSCOMPILING)
    message(FATAL_ERROR "Cross builds need TOVARRA_SFXGEN_EXECUTABLE set to a host build of tovarra_sfxgen")
  endif()
  add_executable(tovarra_sfxgen "${TOVARRA_SFXGEN_DIR}/main.cpp")
  target_link_libraries(tovarra_sfxgen PRIVATE tovarra_sfxsynth)
  set(TOVARRA_SFXGEN_COMMAND "$<TARGET_FILE:tovarra_sfxgen>")
  set(TOVARRA_SFXGEN_DEPENDENCY tovarra_sfxgen)
endif()

set(TOVARRA_GENERATED_SOUNDS_DIR "${TOVARRA_GENERATED_DIR}/sounds")
file(GLOB TOVARRA_SFX_PARAMETERS CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/sounds/sfx/*.json")
file(GLOB TOVARRA_MUSIC_PARAMETERS CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/sounds/music/*.json")

set(TOVARRA_GENERATED_SOUNDS "")
function(tovarra_generate_sound kind parameters)
  get_filename_component(name "${parameters}" NAME_WE)
  set(output "${TOVARRA_GENERATED_SOUNDS_DIR}/${name}.wav")
  add_custom_command(
    OUTPUT "${output}"
    COMMAND ${TOVARRA_SFXGEN_COMMAND} ${kind} "${parameters}" "${output}"
    DEPENDS ${TOVARRA_SFXGEN_DEPENDENCY} "${parameters}"
    COMMENT "Rendering sound ${name}"
    VERBATIM)
  set(TOVARRA_GENERATED_SOUNDS ${TOVARRA_GENERATED_SOUNDS} "${output}" PARENT_SCOPE)
endfunction()

foreach(parameters IN LISTS TOVARRA_SFX_PARAMETERS)
  tovarra_generate_sound(effect "${parameters}")
endforeach()
foreach(parameters IN LISTS TOVARRA_MUSIC_PARAMETERS)
  tovarra_generate_sound(song "${parameters}")
endforeach()

add_custom_target(tovarra_sounds ALL DEPENDS ${TOVARRA_GENERATED_SOUNDS})
add_dependencies(tovarra tovarra_sounds)

# This file is included before the test target exists, so the tests are wired up once the
# top-level CMakeLists.txt has been read.
function(tovarra_attach_sounds_to_tests)
  if(TARGET tovarra_tests)
    add_dependencies(tovarra_tests tovarra_sounds)
    target_link_libraries(tovarra_tests PRIVATE tovarra_sfxsynth)
  endif()
endfunction()
cmake_language(DEFER CALL tovarra_attach_sounds_to_tests)
