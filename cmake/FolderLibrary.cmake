# Headers are included from the project root ("platform/scene/SceneObject.h"). A library
# without sources yet is an interface library, so its dependents still link.
function(bopple_library_from_sources name sources deps)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${name} PUBLIC ${deps})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${name} INTERFACE ${deps})
  endif()
endfunction()

# One library per source folder: every .cpp below the folder is part of it.
function(bopple_folder_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  bopple_library_from_sources(${name} "${sources}" "${ARG_DEPS}")
endfunction()

# The game's four folders are one library: they call one another through the game root.
function(bopple_game_library name)
  cmake_parse_arguments(ARG "" "" "FOLDERS;DEPS" ${ARGN})
  set(sources "")
  foreach(folder ${ARG_FOLDERS})
    file(GLOB_RECURSE folder_sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${folder}/*.cpp")
    list(APPEND sources ${folder_sources})
  endforeach()
  bopple_library_from_sources(${name} "${sources}" "${ARG_DEPS}")
endfunction()
