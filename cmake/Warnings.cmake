# Every target of ours builds warning-free under the same strict set on both compilers.
function(tolvane_strict target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror)
endfunction()
