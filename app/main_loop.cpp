/*
 * Hands each main window button press to its command from the table passed in, one at a time,
 * until a close request ends the process.
 */
#include "app/main_loop.h"

#include "app/main_window.h"
#include "platform/end_program.h"
#include "platform/gui.h"

namespace app {

void RunMainLoop(const MainButtonCommands& commands) {
    for (;;) {
        platform::AwaitEvent();
        const int id = platform::CurrentEventId();
        if (id == platform::kWindowClose) {
            // Whichever window asked: a close request that reaches this loop
            // ends the program.
            platform::EndProgram();
        }
        // Only gadget actions can name a button, so every other kind of event is dropped here.
        if (id != platform::kGadgetAction) continue;
        const platform::GadgetId source = platform::CurrentEventSource();
        // The command runs to its end before the loop takes another event.
        if (source == CompressButton->Id()) {
            commands.compress();
        } else if (source == DecompressButton->Id()) {
            commands.decompress();
        } else if (source == HelpButton->Id()) {
            commands.help();
        } else if (source == ExitButton->Id()) {
            commands.exit();
        }
    }
}

}  // namespace app
