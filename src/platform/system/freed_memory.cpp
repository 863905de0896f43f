#include "platform/system/freed_memory.h"

#include <cstdlib>  // defines __GLIBC__ where it is the C library

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace veilix {

void ReturnFreedMemory() {
#if defined(__GLIBC__)
    // Also gives back free pages inside the heap, not only at its top.
    malloc_trim(0);
#endif
}

}  // namespace veilix
