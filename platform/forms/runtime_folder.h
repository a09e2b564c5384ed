#pragma once
// The desktop's runtime folder (XDG_RUNTIME_DIR), where Qt keeps what must
// not outlive the session. A session without one (a bare virtual display, a
// shell started by su) gets a folder of the user's own, so that the programs
// start without Qt's warning about it.

namespace forms {

// When XDG_RUNTIME_DIR is unset or empty: makes "runtime-<uid>" in the
// temporary folder (TMPDIR, else /tmp), private to the user (0700), and names
// it in XDG_RUNTIME_DIR. A folder of that name that is not the user's own is
// left alone, and so is the variable: Qt then chooses, as it would have.
void providePrivateRuntimeFolder();

}  // namespace forms
