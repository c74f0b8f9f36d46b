#pragma once
// What the runtime sets up before the program body runs.

namespace platform {

// Call first thing in main, before any other thread starts:
// - a write that a file-size limit stops fails as an ordinary write error
//   (SIGXFSZ no longer ends the process);
// - the working folder is the folder that holds the program, so that the
//   open-file dialog starts there.
void StartRuntime();

}  // namespace platform
