# plinkar_text_files(TARGET SOURCE_FOLDER DIST_FOLDER): every *.txt under SOURCE_FOLDER is written
# under DIST_FOLDER with CR LF line ends; TARGET builds them all and `data` depends on it.
function(plinkar_text_files target source_folder dist_folder)
  file(GLOB_RECURSE sources RELATIVE ${source_folder} CONFIGURE_DEPENDS ${source_folder}/*.txt)
  list(FILTER sources EXCLUDE REGEX "(^|/)CMakeLists\\.txt$")
  set(outputs)
  foreach(rel IN LISTS sources)
    set(out ${dist_folder}/${rel})
    add_custom_command(OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -DIN=${source_folder}/${rel} -DOUT=${out} -P ${PLINKAR_DATA_CMAKE}/CrLf.cmake
      DEPENDS ${source_folder}/${rel} ${PLINKAR_DATA_CMAKE}/CrLf.cmake)
    list(APPEND outputs ${out})
  endforeach()
  add_custom_target(${target} DEPENDS ${outputs})
  add_dependencies(data ${target})
endfunction()
