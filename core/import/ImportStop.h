#pragma once

// A request to stop the import after the row in flight (the Stop button, Ctrl+C). Safe to
// call from a signal handler.
void RequestStop();
bool StopRequested();
void ClearStopRequest();
