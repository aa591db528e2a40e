# plinkar_pack_levels(FOLDER): every "*.con" script of each pack folder FOLDER/<pack>/ run by the
# map tool with the game's own code, one fresh process a script, saving its map under dist.
function(plinkar_pack_levels folder)
  file(GLOB packs LIST_DIRECTORIES true ${folder}/*)
  set(lists)
  foreach(pack IN LISTS packs)
    if(NOT IS_DIRECTORY ${pack})
      continue()
    endif()
    get_filename_component(packName ${pack} NAME)
    file(GLOB scripts CONFIGURE_DEPENDS ${pack}/*.con)
    foreach(script IN LISTS scripts)
      get_filename_component(stem ${script} NAME_WE)
      set(list ${CMAKE_BINARY_DIR}/levels/${packName}/${stem}.maps)
      add_custom_command(OUTPUT ${list}
        COMMAND maptool --data ${PLINKAR_DIST}/Data --out ${PLINKAR_DIST}
                --work ${CMAKE_BINARY_DIR}/levels/${packName}/work/${stem} --list ${list} ${script}
        DEPENDS maptool ${script}
        COMMENT "Building the map of ${packName}/${stem}")
      list(APPEND lists ${list})
    endforeach()
  endforeach()
  add_custom_target(pack_levels DEPENDS ${lists})
  # The scripts create objects of the data set's classes, with their skins and properties.
  add_dependencies(pack_levels class_lists object_data art_data)
  add_dependencies(data pack_levels)
endfunction()
