# The warnings every target is moving to; a target takes them with lumeq_warnings(target).
set(LUMEQ_WARNINGS -Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Woverloaded-virtual -Wshadow)

function(lumeq_warnings target)
  target_compile_options(${target} PRIVATE ${LUMEQ_WARNINGS})
endfunction()
