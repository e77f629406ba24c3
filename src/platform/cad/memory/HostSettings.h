#pragma once

#include <QString>

#include <cstddef>

namespace cad::memory {

// Settings of a built-in host, fixed when it is made.
struct HostSettings {
    // Release text as Version reports it: "14.0", "14.01", "15.0", "15.0s (LMS Tech)".
    QString version = QStringLiteral("15.0");
    // ACADVER; empty = the version text.
    QString acadver;
    // Members a release lacks fail NotSupported (see Application.h).
    bool strictRelease = true;
    // Drawings open at start ("Drawing1.dxf", "Drawing2.dxf" ...); 0 is refused below 15 (one
    // drawing is opened then), since those releases always have one.
    int documentCount = 1;
    // Main window title; empty = "AutoCAD - [<active drawing name>]".
    QString caption;
    // Calls that change nothing in the drawing (Update, Regen, Highlight ...) go into the call
    // log that tests read (MemoryHost::calls). The program never reads it and turns it off, so
    // that a session does not hold a record of every such call it ever made.
    bool recordCalls = true;
    // The undo history of each drawing: at most this many tool runs (0 records nothing), and
    // beyond this many records (an entity's state, an addition, a table entry, a variable ...;
    // a text's takes about 300 bytes) or this many bytes (a polyline's or hatch's state holds
    // all its points) the oldest runs are dropped; the last run is always kept whole.
    int undoSteps = 100;
    std::size_t undoRecords = 1'000'000;
    std::size_t undoBytes = std::size_t{512} << 20;
};

// Behaviour of the companion simulator on the command line.
struct CompanionSwitches {
    // The load expression sets USERS4 to `marker` (off: a failed load, USERS4 stays as it was).
    bool loadSetsMarker = true;
    QString marker = QStringLiteral("pinmark");
    // "(AcadQtb_GaS)" sets USERI5 to 999 (off: the rock lines were not taken).
    bool rockLinesTaken = true;
};

}  // namespace cad::memory
