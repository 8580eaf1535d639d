# The Flash emulator Ruffle, as its self-hosted build is published on the npm registry: one
# version, pinned by the checksum the registry gives for its tarball. The tarball is fetched
# once into the downloads folder and checked each time it is used; a tarball that does not match
# is never used.
#
# Included by the build, or run on its own to fetch the tarball ahead of a build that has no
# network (the Debian package's):
#   cmake -DZERAN_DOWNLOADS=<folder> -P navigation/pane/flash/ruffle.cmake
set(ruffle_version 0.6.0)
set(ruffle_sha512 3f65f5cc310d06888bb766633dcb14cda0f1a11edf545d9ed54fdb8bb85b2004048e4ca4c658d2a06f0081bcb01ef9555732fd639b4864c46a0f0226df58e03c)
set(ruffle_url https://registry.npmjs.org/@ruffle-rs/ruffle/-/ruffle-${ruffle_version}.tgz)
if(NOT DEFINED ZERAN_DOWNLOADS)
    message(FATAL_ERROR "ruffle.cmake: ZERAN_DOWNLOADS names no folder")
endif()
if(NOT DEFINED ZERAN_DOWNLOAD)
    set(ZERAN_DOWNLOAD ON)
endif()
set(ruffle_tarball ${ZERAN_DOWNLOADS}/ruffle-rs-ruffle-${ruffle_version}.tgz)

if(EXISTS ${ruffle_tarball})
    file(SHA512 ${ruffle_tarball} ruffle_found_sha512)
    if(NOT ruffle_found_sha512 STREQUAL ruffle_sha512)
        message(STATUS "Ruffle ${ruffle_version}: ${ruffle_tarball} does not match its checksum; "
                       "fetching it again")
        file(REMOVE ${ruffle_tarball})
    endif()
endif()
if(NOT EXISTS ${ruffle_tarball})
    if(NOT ZERAN_DOWNLOAD)
        message(FATAL_ERROR "Ruffle ${ruffle_version} is not in ${ZERAN_DOWNLOADS} and this build "
                            "fetches nothing; fetch it first with\n  cmake -DZERAN_DOWNLOADS="
                            "${ZERAN_DOWNLOADS} -P ${CMAKE_CURRENT_LIST_FILE}")
    endif()
    message(STATUS "Ruffle ${ruffle_version}: fetching ${ruffle_url}")
    # What makes the tarball the one meant is its checksum, pinned above. A network that shows a
    # certificate of its own for the registry (a proxy that inspects what passes) still lets the
    # tarball through, checked by that checksum alone.
    foreach(verify ON OFF)
        file(DOWNLOAD ${ruffle_url} ${ruffle_tarball}.part TLS_VERIFY ${verify}
             STATUS ruffle_status)
        list(GET ruffle_status 0 ruffle_status_code)
        if(ruffle_status_code EQUAL 0)
            break()
        endif()
        message(STATUS "Ruffle ${ruffle_version}: ${ruffle_status}")
    endforeach()
    if(NOT ruffle_status_code EQUAL 0)
        file(REMOVE ${ruffle_tarball}.part)
        message(FATAL_ERROR "Ruffle ${ruffle_version} could not be fetched from ${ruffle_url}: "
                            "${ruffle_status}")
    endif()
    file(SHA512 ${ruffle_tarball}.part ruffle_found_sha512)
    if(NOT ruffle_found_sha512 STREQUAL ruffle_sha512)
        file(REMOVE ${ruffle_tarball}.part)
        message(FATAL_ERROR "Ruffle ${ruffle_version} from ${ruffle_url} does not match its "
                            "checksum; nothing of it is used")
    endif()
    file(RENAME ${ruffle_tarball}.part ${ruffle_tarball})
endif()
