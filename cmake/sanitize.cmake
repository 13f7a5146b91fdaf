# -DLUMEQ_SANITIZE=ON builds everything (program, service, tests, benchmarks) with
# AddressSanitizer and UndefinedBehaviorSanitizer. Undefined behaviour stops the program at
# once, so no report scrolls by unnoticed. Run the suite with scripts/test-sanitized.sh, which
# gives the sanitizers their options and the suppressions for the libraries we do not build.
option(LUMEQ_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

if(LUMEQ_SANITIZE)
  set(LUMEQ_SANITIZE_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_compile_options(${LUMEQ_SANITIZE_FLAGS})
  add_link_options(${LUMEQ_SANITIZE_FLAGS})
endif()
