#pragma once

#include <string>

namespace drovix {

// SIGINT, SIGTERM and SIGHUP ask the run to end at the end of the frame, which saves it like every
// frame; a second one ends the process at once. A closed pipe (the event log's reader gone) becomes a
// failed write instead of a silent end.
void catchStopSignals();

// The stop signal that came, or 0.
int stopSignal();
std::string signalName(int signal);

} // namespace drovix
