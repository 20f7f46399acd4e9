# tolvane_one_unit(TARGET): the sources of TARGET compiled as one unit. The headers they share
# (the standard library's, GoogleTest's, ours) are then read and their inline code compiled
# once for the target rather than once for each file. A source with compile options of its own
# is compiled apart, and so is one marked SKIP_UNITY_BUILD_INCLUSION. The files of such a target
# share one scope: two helpers of the same name in unnamed namespaces of two of its files clash,
# and the compiler says so (mark one of them). Not for the plugin's libraries, which are
# compiled file by file as they always were.
function(tolvane_one_unit target)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 0)
    # g++ warns of a class whose base or member lies in an unnamed namespace unless the class is
    # defined in the file being compiled; in one unit every file is an included one.
    target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
endfunction()
