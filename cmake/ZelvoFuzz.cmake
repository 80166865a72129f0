# -DZELVO_FUZZ=ON compiles everything for libFuzzer with AddressSanitizer and UndefinedBehaviorSanitizer; the
# fuzz/ targets then link the fuzzer's own main. Needs clang (./zelvo.sh fuzz configures it).
if(ZELVO_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "ZELVO_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++")
    endif()
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
                        -fno-omit-frame-pointer -g)
    add_link_options(-fsanitize=address,undefined)
endif()
