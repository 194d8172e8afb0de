// What signals mean to the program, in every mode, for every Unix back end (platform-internal).
#pragma once

// SIGTERM, SIGINT and SIGHUP end the program with status 0, whatever it is doing
// (FormEvents::EndRequested); SIGUSR1 starts the saver's flock anew, full screen or in a host's
// window (FormEvents::RestartRequested), and does nothing else. From now on they are caught and
// reach the forms as the loop delivers them (signal_pipe.h).
void WatchProgramSignals();

// Catches the same signals before anything else of the program runs, so that none ends it by
// its default action while it starts; the loop acts on them once WatchProgramSignals has run.
// Those held back for it across an exec (HoldProgramSignalsForExec) come in now.
void CatchProgramSignals();

// Before the program execs another of its executables in its place: the signals are blocked,
// so that they wait through the exec as pending, and those already caught are made pending
// again, so that the next program's CatchProgramSignals takes every one of them.
void HoldProgramSignalsForExec();
