# Plays a script with its screenshots into a fresh folder, then looks at them:
#   -DGAME=<binary> -DPYTHON=<python3> -DSCRIPT=<script> -DCHECK=<checker> -DOUT=<folder> [-DLOOK=<look>]
file(REMOVE_RECURSE "${OUT}")
execute_process(COMMAND "${GAME}" --headless --data "${OUT}/data" --shots "${OUT}/shots" --script "${SCRIPT}"
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${SCRIPT} ended with status ${status}\n${out}\n${err}")
endif()
execute_process(COMMAND "${PYTHON}" "${CHECK}" "${OUT}/shots" ${LOOK} RESULT_VARIABLE status OUTPUT_VARIABLE out)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the screenshots in ${OUT}/shots are not right:\n${out}")
endif()
