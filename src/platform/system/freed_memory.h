#pragma once
// Hands memory the program has freed back to the system. The C library keeps
// freed heap pages resident for later allocations; after the start-up's last
// large temporaries that is over a megabyte no later allocation reuses.

namespace veilix {

void ReturnFreedMemory();

}  // namespace veilix
