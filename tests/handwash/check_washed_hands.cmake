# Plays one character's wash at a size that draws her hand at half its picture's pixels, then
# compares the washed hand with her clean picture:
#   -DGAME=<binary> -DCHECK=<washed_hands> -DCHARACTER=<1..4> -DSCRIPT=<script> -DWORK=<folder>
#   -DRES=<resource folder>
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(COMMAND "${GAME}" --headless --data "${WORK}/data" --shots "${WORK}/shots" --size 1200x675
                        --script "${SCRIPT}"
                RESULT_VARIABLE status OUTPUT_FILE "${WORK}/dump.txt" ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${SCRIPT} ended with status ${status}\n${err}")
endif()
execute_process(COMMAND "${CHECK}" "${WORK}/shots" "${WORK}/dump.txt" "${RES}" "${CHARACTER}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "a washed hand is not her clean hand (shots kept in ${WORK}/shots)")
endif()
file(REMOVE_RECURSE "${WORK}")
