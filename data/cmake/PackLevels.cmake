# plinkar_level_scripts(OUT FOLDER): the level scripts of FOLDER, each run on its own. A script whose
# name begins with "_" is a piece that the others run with "exec levels\_name.con"; it is never run
# alone, wherever it lies (the loose scripts of data/levels and every pack folder alike).
function(plinkar_level_scripts out folder)
  if(CMAKE_SCRIPT_MODE_FILE)
    file(GLOB scripts ${folder}/*.con)  # a check of the rule, run with cmake -P
  else()
    file(GLOB scripts CONFIGURE_DEPENDS ${folder}/*.con)
  endif()
  set(runnable)
  foreach(script IN LISTS scripts)
    get_filename_component(name ${script} NAME)
    if(NOT name MATCHES "^_")
      list(APPEND runnable ${script})
    endif()
  endforeach()
  set(${out} ${runnable} PARENT_SCOPE)
endfunction()

# plinkar_pack_levels(FOLDER): every level script of each pack folder FOLDER/<pack>/ run by the
# map tool with the game's own code, one fresh process a script, saving its map under dist.
function(plinkar_pack_levels folder)
  file(GLOB packs LIST_DIRECTORIES true ${folder}/*)
  set(lists)
  foreach(pack IN LISTS packs)
    if(NOT IS_DIRECTORY ${pack})
      continue()
    endif()
    get_filename_component(packName ${pack} NAME)
    plinkar_level_scripts(scripts ${pack})
    # A script runs again when a piece beside it changes.
    file(GLOB pieces CONFIGURE_DEPENDS ${pack}/_*.con)
    foreach(script IN LISTS scripts)
      get_filename_component(stem ${script} NAME_WE)
      set(list ${CMAKE_BINARY_DIR}/levels/${packName}/${stem}.maps)
      add_custom_command(OUTPUT ${list}
        COMMAND maptool --data ${PLINKAR_DIST}/Data --out ${PLINKAR_DIST}
                --work ${CMAKE_BINARY_DIR}/levels/${packName}/work/${stem} --list ${list} ${script}
        DEPENDS maptool ${script} ${pieces}
        COMMENT "Building the map of ${packName}/${stem}")
      list(APPEND lists ${list})
    endforeach()
  endforeach()
  add_custom_target(pack_levels DEPENDS ${lists})
  # The scripts create objects of the data set's classes, with their skins and properties.
  add_dependencies(pack_levels class_lists object_data art_data)
  add_dependencies(data pack_levels)
endfunction()
