// The toolkit's events for our forms made messages (platform-internal).
#pragma once

// Routes every toolkit event through the dispatcher: each event for one of our forms passes
// the message hook first, then reaches its window unless the hook handled it.
void InstallEventDispatch();
