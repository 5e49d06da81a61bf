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
