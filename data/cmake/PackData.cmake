# Packs the data set of DIST (a Data folder) into OUT (another Data folder): every file the game
# reads through its resource manager goes into a "*.res" package; the music, which is streamed
# straight from its file, and the 3D self-test picture stay loose.
#   cmake -DRESPACK=<tool> -DDIST=<dist/Data> -DOUT=<packed/Data> -DSTAGE=<scratch> -P PackData.cmake
file(REMOVE_RECURSE "${OUT}" "${STAGE}")
file(MAKE_DIRECTORY "${OUT}" "${STAGE}")

function(pack folder package prefix)
  if(NOT IS_DIRECTORY "${folder}")
    return()
  endif()
  execute_process(COMMAND "${RESPACK}" pack "${folder}" "${OUT}/${package}" --prefix "${prefix}"
                  RESULT_VARIABLE rc OUTPUT_QUIET)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "respack could not pack ${folder}")
  endif()
endfunction()

# One package per top folder; the folder names are found case-blind, as the game finds them.
file(GLOB entries LIST_DIRECTORIES true RELATIVE "${DIST}" "${DIST}/*")
foreach(entry IN LISTS entries)
  string(TOLOWER "${entry}" lower)
  if(NOT IS_DIRECTORY "${DIST}/${entry}")
    file(COPY "${DIST}/${entry}" DESTINATION "${OUT}")
  elseif(lower STREQUAL "sound")
    # Effects are packed; the music stays a loose file beside the packages.
    file(GLOB sounds LIST_DIRECTORIES true RELATIVE "${DIST}/${entry}" "${DIST}/${entry}/*")
    foreach(sub IN LISTS sounds)
      string(TOLOWER "${sub}" lowerSub)
      if(lowerSub STREQUAL "music")
        file(COPY "${DIST}/${entry}/${sub}" DESTINATION "${OUT}/${entry}")
      else()
        file(COPY "${DIST}/${entry}/${sub}" DESTINATION "${STAGE}/sound")
      endif()
    endforeach()
    pack("${STAGE}/sound" "sound.res" "Data\\${entry}\\")
  else()
    pack("${DIST}/${entry}" "${lower}.res" "Data\\${entry}\\")
  endif()
endforeach()
file(REMOVE_RECURSE "${STAGE}")
