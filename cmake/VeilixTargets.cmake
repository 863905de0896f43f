# Settings every target of ours gets: the same warnings everywhere, errors only
# with VEILIX_WERROR (developers and CI), so a packager's or user's build with
# another compiler does not stop on a warning; the sanitizer build instruments
# everything we compile.
if(VEILIX_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Debian builds its packages hardened through dpkg-buildflags; ours come from
# CPack, which knows nothing of it, so the build asks for the same itself.
# Fortified functions need the optimiser (glibc warns without it) and hide
# reads from the sanitizers' checks, so Debug and sanitized builds go without.
# A packager's own _FORTIFY_SOURCE in the flags wins.
set(veilix_fortify OFF)
if(NOT VEILIX_SANITIZE AND NOT VEILIX_FUZZ AND NOT CMAKE_CXX_FLAGS MATCHES "_FORTIFY_SOURCE")
  set(veilix_fortify ON)
endif()

function(veilix_our_target target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -fstack-protector-strong)
  if(veilix_fortify)
    target_compile_definitions(${target} PRIVATE $<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
  endif()
  # Relocations read-only and resolved at start-up, not on first call.
  target_link_options(${target} PRIVATE LINKER:-z,relro LINKER:-z,now)
  if(VEILIX_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    # GCC 12 at -O3 (Release) reports an overlap inside std::string's own
    # operator+ for a literal put before a temporary, which cannot happen
    # (GCC bug 105329); with -Werror the Release build stopped on it.
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  if(VEILIX_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC's flow analysis under the sanitizers reports uninitialised reads
    # inside the standard library (std::regex, std::function) that are not there.
    target_compile_options(${target} PRIVATE -Wno-maybe-uninitialized)
  endif()
endfunction()
