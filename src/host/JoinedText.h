#pragma once

// A text made of parts, written in one pass into a string of its exact length. A tool run
// writes a new text for every picked text: a text grown part by part copies, detaches and
// regrows its letters, where this allocates once.

#include <QString>
#include <QStringView>

#include <initializer_list>

namespace host {

// The parts one after another. An empty result is an empty text, never a null one, as a
// joined or cut QString is.
QString JoinedText(std::initializer_list<QStringView> parts);

}  // namespace host
