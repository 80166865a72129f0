# Warnings every target of ours turns on; the build is kept free of them. CI turns them into errors.
option(ZELVO_WERROR "Treat compiler warnings as errors" OFF)

function(zelvo_target_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Woverloaded-virtual
                                             -Wimplicit-fallthrough $<$<BOOL:${ZELVO_WERROR}>:-Werror>)
    target_compile_definitions(${target} PRIVATE QT_NO_KEYWORDS
                                                 QT_NO_NARROWING_CONVERSIONS_IN_CONNECT)
endfunction()
