# Checks the layering of the libraries around the application, which the linking alone does not
# enforce (every library sees the whole of src/): the libraries below the application and the
# controls include nothing of the application nor of the palettes and dialogs above it; the
# application includes of the interface only the controls, and its program's entry the
# interface's launch.
#   cmake -DSOURCE_DIR=<the project's src folder> -P CheckLayers.cmake
# Fails with the list of the includes out of place.

if(NOT SOURCE_DIR)
    message(FATAL_ERROR "SOURCE_DIR is not set")
endif()

set(fautes "")

# Files of dir whose include lines match the forbidden pattern, but those that match allowed.
function(verifier dir forbidden allowed)
    file(GLOB_RECURSE files ${SOURCE_DIR}/${dir}/*.h ${SOURCE_DIR}/${dir}/*.cpp)
    foreach(f IN LISTS files)
        file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"(${forbidden})")
        foreach(line IN LISTS lines)
            if(allowed AND line MATCHES "\"(${allowed})")
                continue()
            endif()
            file(RELATIVE_PATH rel ${SOURCE_DIR} ${f})
            list(APPEND fautes "${rel}: ${line}")
        endforeach()
    endforeach()
    set(fautes "${fautes}" PARENT_SCOPE)
endfunction()

foreach(dir platform foundation model hidden drawing elements perspective files tools)
    verifier(${dir} "app/|ui/" "")
endforeach()
verifier(ui/controles "app/|ui/" "ui/controles/")
verifier(app "ui/" "ui/controles/")

# The program's entry hands the interface's launch to the application: its one include of ui/.
list(FILTER fautes EXCLUDE REGEX "^app/main\\.cpp: #include \"ui/LaunchUI\\.h\"$")

if(fautes)
    list(JOIN fautes "\n  " texte)
    message(FATAL_ERROR "Includes across the layers:\n  ${texte}")
endif()
message(STATUS "Layers: no include out of place")
