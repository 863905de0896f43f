#pragma once
// What assistive technology sees of a form's native window: a window, named
// by the form's caption. Qt would offer a plain widget as a nameless part of
// something larger.

namespace veilix {

// Idempotent; before the first form's window can be asked for.
void InstallFormAccessibility();

}  // namespace veilix
