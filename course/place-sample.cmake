# Places the sample course beside the program without ever overwriting a course of an author's:
#   cmake -DSAMPLE=<course sources> -DPROGRAM_FOLDER=<folder of the program> -P place-sample.cmake
#
# Each of the four course folders is taken on its own. The sample goes where there is no such
# folder, in any letter case (an author's LEK/ is the lessons, and no lek/ is put beside it), and
# where the folder holds the sample's files alone, unchanged: there it is brought up to date. A
# folder that holds anything else (a changed lesson, a file of the author's), or that is a link,
# is the author's and stays as it is. What the sample put down is recorded with its checksums in
# sample-course.sha256 beside the program, so that a file is known for the sample's own also
# after the sample has changed.
cmake_minimum_required(VERSION 3.25)
foreach(variable SAMPLE PROGRAM_FOLDER)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "place-sample.cmake: ${variable} is not given")
    endif()
endforeach()
set(course_folders lek lab bilet Test)
set(record ${PROGRAM_FOLDER}/sample-course.sha256)

# What the sample put down before: "<checksum>  <folder>/<path>" a line, as sha256sum writes.
set(recorded_paths)
set(recorded_sums)
if(EXISTS ${record})
    file(STRINGS ${record} record_lines)
    foreach(line IN LISTS record_lines)
        if(line MATCHES "^([0-9a-f]+)  (.+)$")
            list(APPEND recorded_sums ${CMAKE_MATCH_1})
            list(APPEND recorded_paths ${CMAKE_MATCH_2})
        endif()
    endforeach()
endif()

# Whether the file at <path> (relative to the program folder) is the sample's own, unchanged:
# as the record has it, or as the sample has it now.
function(is_sample_file path result)
    file(SHA256 ${PROGRAM_FOLDER}/${path} found)
    list(FIND recorded_paths ${path} index)
    if(NOT index EQUAL -1)
        list(GET recorded_sums ${index} recorded)
        if(found STREQUAL recorded)
            set(${result} TRUE PARENT_SCOPE)
            return()
        endif()
    endif()
    if(EXISTS ${SAMPLE}/${path})
        file(SHA256 ${SAMPLE}/${path} sample)
        if(found STREQUAL sample)
            set(${result} TRUE PARENT_SCOPE)
            return()
        endif()
    endif()
    set(${result} FALSE PARENT_SCOPE)
endfunction()

# The entries at the top of the program folder whose names differ from <folder> in letter case
# alone, <folder> itself included.
function(entries_named folder result)
    file(GLOB entries LIST_DIRECTORIES true RELATIVE ${PROGRAM_FOLDER} ${PROGRAM_FOLDER}/*)
    string(TOLOWER ${folder} wanted)
    set(named)
    foreach(entry IN LISTS entries)
        string(TOLOWER ${entry} lower)
        if(lower STREQUAL wanted)
            list(APPEND named ${entry})
        endif()
    endforeach()
    set(${result} "${named}" PARENT_SCOPE)
endfunction()

# Whether the sample may go to <folder>: there is none in any letter case, or the one there is
# a real folder of that very name that holds the sample's files alone.
function(sample_may_go folder result)
    set(${result} FALSE PARENT_SCOPE)
    entries_named(${folder} named)
    if("${named}" STREQUAL "")
        set(${result} TRUE PARENT_SCOPE)
        return()
    endif()
    if(NOT "${named}" STREQUAL folder OR IS_SYMLINK ${PROGRAM_FOLDER}/${folder}
       OR NOT IS_DIRECTORY ${PROGRAM_FOLDER}/${folder})
        return()
    endif()
    file(GLOB_RECURSE files LIST_DIRECTORIES true RELATIVE ${PROGRAM_FOLDER}
         ${PROGRAM_FOLDER}/${folder}/*)
    foreach(path IN LISTS files)
        if(IS_SYMLINK ${PROGRAM_FOLDER}/${path})
            return()
        endif()
        if(NOT IS_DIRECTORY ${PROGRAM_FOLDER}/${path})
            is_sample_file(${path} ours)
            if(NOT ours)
                return()
            endif()
        endif()
    endforeach()
    set(${result} TRUE PARENT_SCOPE)
endfunction()

set(record_text "")
foreach(folder IN LISTS course_folders)
    sample_may_go(${folder} may_go)
    if(NOT may_go)
        entries_named(${folder} named)
        message(STATUS "Sample course: ${PROGRAM_FOLDER}/${named} holds a course of its own, kept")
        continue()
    endif()
    # The sample as it is now: files it no longer has go, the others are copied where they
    # differ.
    file(GLOB_RECURSE placed RELATIVE ${PROGRAM_FOLDER} ${PROGRAM_FOLDER}/${folder}/*)
    foreach(path IN LISTS placed)
        if(NOT EXISTS ${SAMPLE}/${path})
            file(REMOVE ${PROGRAM_FOLDER}/${path})
        endif()
    endforeach()
    file(COPY ${SAMPLE}/${folder} DESTINATION ${PROGRAM_FOLDER})
    file(GLOB_RECURSE files RELATIVE ${SAMPLE} ${SAMPLE}/${folder}/*)
    list(SORT files)
    foreach(path IN LISTS files)
        file(SHA256 ${SAMPLE}/${path} sum)
        string(APPEND record_text "${sum}  ${path}\n")
    endforeach()
endforeach()
file(WRITE ${record} "${record_text}")
