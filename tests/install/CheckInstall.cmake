# Installs the build into a fresh staging folder and checks what a desktop needs of it:
#   cmake -DBUILD=... -DSTAGE=... -DAPP_ID=... -DVERSION=... -DMIME_INCOMPLETE=... -DMIME_FINISHED=...
#         [-DDESKTOP_FILE_VALIDATE=...] [-DAPPSTREAMCLI=...] [-DUPDATE_MIME_DATABASE=...] -P CheckInstall.cmake
set(failures "")
macro(fail text)
    list(APPEND failures "${text}")
    message(STATUS "FAIL: ${text}")
endmacro()

file(REMOVE_RECURSE "${STAGE}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${STAGE}"
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cmake --install failed:\n${out}")
endif()

# The programs, and nothing else, in the program folder; the default sounds in the data folder.
file(GLOB programs RELATIVE "${STAGE}/bin" "${STAGE}/bin/*")
list(SORT programs)
if(NOT programs STREQUAL "silkrow;silkrow-tool")
    fail("bin/ holds '${programs}' instead of the two programs")
endif()
foreach(sound Start Sel AutoPlay Undo Win)
    if(NOT EXISTS "${STAGE}/share/silkrow/${sound}.wav")
        fail("the default sound ${sound}.wav is not in share/silkrow")
    endif()
endforeach()

set(desktop_entry "${STAGE}/share/applications/${APP_ID}.desktop")
set(metainfo "${STAGE}/share/metainfo/${APP_ID}.metainfo.xml")
set(mime_types "${STAGE}/share/mime/packages/${APP_ID}.xml")
foreach(file "${desktop_entry}" "${metainfo}" "${mime_types}"
        "${STAGE}/share/icons/hicolor/scalable/apps/${APP_ID}.svg")
    if(NOT EXISTS "${file}")
        fail("${file} is not installed")
    endif()
endforeach()

# Each PNG icon is a PNG of its folder's size (width and height stand at bytes 16 to 23).
foreach(size 48 64 128 256)
    set(png "${STAGE}/share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png")
    if(NOT EXISTS "${png}")
        fail("the ${size} px icon is not installed")
        continue()
    endif()
    file(READ "${png}" signature LIMIT 8 HEX)
    file(READ "${png}" dimensions OFFSET 16 LIMIT 8 HEX)
    math(EXPR hex_size "${size}" OUTPUT_FORMAT HEXADECIMAL)
    string(REPLACE "0x" "" hex_size "${hex_size}")
    string(LENGTH "${hex_size}" length)
    math(EXPR pad "8 - ${length}")
    string(REPEAT "0" ${pad} zeros)
    set(expected "${zeros}${hex_size}${zeros}${hex_size}")
    if(NOT signature STREQUAL "89504e470d0a1a0a" OR NOT dimensions STREQUAL expected)
        fail("${png} is not a ${size}x${size} PNG (header ${signature}, size ${dimensions})")
    endif()
endforeach()

# The menu entry opens both kinds of saved game.
file(READ "${desktop_entry}" entry)
if(NOT entry MATCHES "\nMimeType=${MIME_INCOMPLETE};${MIME_FINISHED};\n" OR NOT entry MATCHES "\nExec=silkrow %f\n")
    fail("the menu entry does not hand saved games of both types to silkrow")
endif()

# The validators print nothing at all for files without fault.
if(DESKTOP_FILE_VALIDATE)
    execute_process(COMMAND "${DESKTOP_FILE_VALIDATE}" "${desktop_entry}"
        RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(NOT status EQUAL 0 OR NOT out STREQUAL "")
        fail("desktop-file-validate: ${out}")
    endif()
endif()
if(APPSTREAMCLI)
    execute_process(COMMAND "${APPSTREAMCLI}" validate --no-net --pedantic "${metainfo}"
        RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
    # Even the pedantic remarks count: errors, warnings, infos and pedantic notes start "X: ".
    if(NOT status EQUAL 0 OR out MATCHES "(^|\n)[EWIP]: ")
        fail("appstreamcli validate: ${out}")
    endif()
endif()

# The file types, compiled as a desktop compiles them: each extension, in either case, names its
# type.
if(UPDATE_MIME_DATABASE)
    set(mime_data "${STAGE}/mime-check")
    set(mime_root "${mime_data}/mime")
    file(REMOVE_RECURSE "${mime_data}")
    file(COPY "${mime_types}" DESTINATION "${mime_root}/packages")
    execute_process(COMMAND "${CMAKE_COMMAND}" -E env "XDG_DATA_DIRS=${mime_data}"
            "${UPDATE_MIME_DATABASE}" "${mime_root}"
        RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(NOT status EQUAL 0 OR NOT out STREQUAL "")
        fail("update-mime-database: ${out}")
    elseif(EXISTS "${mime_root}/globs2")
        file(STRINGS "${mime_root}/globs2" globs)
        foreach(pair "${MIME_INCOMPLETE}:\\*\\.qx0" "${MIME_FINISHED}:\\*\\.qx1")
            if(NOT globs MATCHES "[0-9]+:${pair}(;|$)")
                fail("the compiled types do not map ${pair}: ${globs}")
            endif()
        endforeach()
    else()
        fail("update-mime-database wrote no globs2")
    endif()
endif()

# The installed programs answer --version and --help without any display.
foreach(program silkrow silkrow-tool)
    execute_process(COMMAND "${CMAKE_COMMAND}" -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
            --unset=QT_QPA_PLATFORM "${STAGE}/bin/${program}" --version
        RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT status EQUAL 0 OR NOT out MATCHES " ${VERSION}\n$")
        fail("${program} --version printed '${out}' '${err}' (status ${status})")
    endif()
    execute_process(COMMAND "${CMAKE_COMMAND}" -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
            --unset=QT_QPA_PLATFORM "${STAGE}/bin/${program}" --help
        RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT status EQUAL 0 OR NOT out MATCHES "--version" OR NOT err STREQUAL "")
        fail("${program} --help printed '${out}' '${err}' (status ${status})")
    endif()
endforeach()

if(failures)
    list(LENGTH failures count)
    message(FATAL_ERROR "${count} faults in the installed files")
endif()
message(STATUS "the installed files are in order")
