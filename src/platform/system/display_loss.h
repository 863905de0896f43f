#pragma once
// What happens when the display server goes away under the running program.
// Qt notices a broken X11 or Wayland connection in its event loop, writes
// its own two-part warning and ends the process (code 1 on X11, 255 on
// Wayland). Once watched, such an end writes one sentence of ours instead
// and ends at once with code 1 on both: nothing of the toolkit can run
// without its connection, and nothing of ours is left to save.
namespace veilix {

// From now on (after Qt's application object exists) a lost display ends the
// process as described; Qt's other messages pass on unchanged.
void EndOnDisplayLoss();

}  // namespace veilix
