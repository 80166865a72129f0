# -DZELVO_SANITIZE=ON builds everything with AddressSanitizer and UndefinedBehaviorSanitizer (CI's Debug build).
# Undefined behaviour stops the program, so a test that hits it fails instead of printing a line nobody reads.
option(ZELVO_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

if(ZELVO_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()
