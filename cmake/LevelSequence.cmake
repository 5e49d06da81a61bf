# The authored levels as the build sees them: their count, read from the level table of data mode 0.

# PUSHEL_AUTHORED_LEVEL_COUNT: the number of records in content/resources/PushelLevelData/Level_00.json;
# a change of that file configures the build again.
function(pushel_read_authored_level_count root)
  set(table ${root}/content/resources/PushelLevelData/Level_00.json)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${table})
  file(READ ${table} json)
  string(JSON count ERROR_VARIABLE error LENGTH "${json}" list)
  if(error)
    message(FATAL_ERROR "${table} holds no level list: ${error}")
  endif()
  set(PUSHEL_AUTHORED_LEVEL_COUNT ${count} PARENT_SCOPE)
endfunction()

# The positions of the levels past the last authored one (data/level/LevelSequence.h) follow from the
# level count and the engine generator alone, so the build computes them and they are never checked
# in: about 15 s a count, again only when the count or the code that walks the sequence changes.

# The program that computes them, built from the few sources it needs, optimised and without the
# sanitizers whatever the build (a walk to the largest int index is billions of draws).
function(pushel_level_sequence_tool root)
  if(TARGET pushel_level_sequence_table)
    return()
  endif()
  add_executable(pushel_level_sequence_table ${root}/tools/LevelSequenceTable.cpp
    ${root}/data/level/LevelSequence.cpp ${root}/foundation/random/SeedRandom.cpp
    ${root}/platform/services/Random.cpp ${root}/platform/services/Clock.cpp)
  target_include_directories(pushel_level_sequence_table PRIVATE ${root})
  set_target_properties(pushel_level_sequence_table PROPERTIES
    COMPILE_OPTIONS "-O2;${PUSHEL_WARNINGS}" LINK_OPTIONS "")
endfunction()

# Writes the source `output`, which defines `std::span<const LevelSequencePosition> function(int count)`
# returning the positions for each level count given after it (none for any other count).
function(pushel_level_sequence_source output function)
  get_filename_component(folder ${output} DIRECTORY)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND pushel_level_sequence_table ${output} ${function} ${ARGN}
    DEPENDS pushel_level_sequence_table
    COMMENT "Computing the positions of the levels past the last for level counts ${ARGN}"
    VERBATIM)
endfunction()
