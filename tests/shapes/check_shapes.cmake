# Walks every screen at one screen size and checks what `dump` lists of each for a child's hands:
#   -DGAME=<binary> -DPYTHON=<python3> -DCHECK=<check_touch_areas.py> -DSCRIPT=<script> -DSIZE=<WxH>
#   -DWORK=<folder>
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(COMMAND "${GAME}" --headless --data "${WORK}/data" --size ${SIZE} --script "${SCRIPT}"
                RESULT_VARIABLE status OUTPUT_FILE "${WORK}/dump.txt" ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${SCRIPT} (${SIZE}) ended with status ${status}\n${err}")
endif()
string(REPLACE "x" ";" size ${SIZE})
list(GET size 0 width)
list(GET size 1 height)
execute_process(COMMAND "${PYTHON}" "${CHECK}" "${WORK}/dump.txt" ${width} ${height}
                RESULT_VARIABLE status OUTPUT_VARIABLE out)
message("${out}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "touch areas unfit for a child at ${SIZE} (the listing is kept in ${WORK}/dump.txt)")
endif()
file(REMOVE_RECURSE "${WORK}")
