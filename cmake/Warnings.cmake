# Warnings are set per target, in one place: every C and C++ target of the tree gets -Wall -Wextra
# (and -Werror with VARNIQUE_WERROR); those made in the folders below also the shadow, conversion
# and cast warnings. The tests keep the first set only.
set(VARNIQUE_STRICT_WARNINGS -Wshadow -Wconversion -Wsign-conversion $<$<COMPILE_LANGUAGE:CXX>:-Wold-style-cast>)
set(VARNIQUE_STRICT_FOLDERS "engine|game|app|bench|tools/sound")

# varnique_warnings(DIR): the warnings on every target made in DIR and the folders below it.
function(varnique_warnings dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(t ${targets})
    get_target_property(type ${t} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    target_compile_options(${t} PRIVATE -Wall -Wextra $<$<BOOL:${VARNIQUE_WERROR}>:-Werror>)
    get_target_property(source ${t} SOURCE_DIR)
    if(source MATCHES "^${PROJECT_SOURCE_DIR}/(${VARNIQUE_STRICT_FOLDERS})(/|$)")
      target_compile_options(${t} PRIVATE ${VARNIQUE_STRICT_WARNINGS})
    endif()
  endforeach()
  get_property(folders DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(folder ${folders})
    varnique_warnings(${folder})
  endforeach()
endfunction()
