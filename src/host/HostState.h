#pragma once

// What the program knows of the host for the whole run: the automation objects, the
// program folder as the companion sees it, and the host's windows as the palette found them
// at load. One copy; tests start from a clean one with ResetHost().

#include "platform/cad/Application.h"
#include "platform/cad/Document.h"
#include "platform/desktop/WindowTypes.h"

#include <QString>

namespace host {

struct HostState {
    // The running host; replaced at every successful attach.
    cad::ApplicationPtr AcadApp;
    // The active drawing at the last attach; every tool action reads it again before use.
    cad::DocumentPtr AcadDoc;
    // The program folder with every backslash written as "/"; empty until the companion is
    // loaded for the first time in this run.
    QString AppPathSlashed;

    // The host's main window and its text window ("Headlands"), found once at load.
    desktop::Handle AcadWindow = desktop::NoWindow;
    QString AcadClass;
    QString AcadTitle;
    desktop::Handle TextWindow = desktop::NoWindow;
    QString TextClass;
    QString TextTitle;

    // The beginning of the main window's title that "Sarnet Pinmarks" replaced, put back at
    // unload; empty when the title was left alone.
    QString ReplacedTitleText;
};

HostState& Host();
void ResetHost();

// Shorthands for the references every tool uses.
inline cad::ApplicationPtr& AcadApp() { return Host().AcadApp; }
inline cad::DocumentPtr& AcadDoc() { return Host().AcadDoc; }
inline const QString& AppPathSlashed() { return Host().AppPathSlashed; }

// AcadApp, or a cad::Error (NotRunning) when the program has not attached yet.
cad::Application& App();
// AcadDoc, or a cad::Error (KeyNotFound) when no drawing was open at the last attach.
cad::Document& Doc();

// Reads AcadDoc again from the application's active document, as every tool action does
// before it works.
cad::DocumentPtr RereadAcadDoc();

// The host's release: the numeric value of the leading number of Version.
double ReleaseNumber();

}  // namespace host
