#pragma once

#include "platform/cad/Entity.h"
#include "platform/cad/Point3.h"
#include "platform/cad/Variant.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace cad {

class Block;
class Blocks;
class Layers;
class SelectionSet;
class SelectionSets;
class TextStyles;
class Utility;
class Viewport;

// A drawing (AcadDoc). Its entities, tables, selection sets, system variables and command
// line are its own; the companion's loaded marker USERS4 is therefore per drawing.
//
// System variables: names without regard to case. Kinds: text, real (double), int16, point
// (read-only). GetVariable of an unknown name fails InvalidInput. SetVariable coerces
// int16/int/double/single into a real variable and whole numbers into an int16 one; a text
// into a numeric variable, a number into a text variable, a fraction or out-of-range number
// into an int16 one and any write to a read-only variable (ACADVER, VSMIN, VSMAX ...) fail
// InvalidInput. Texts are stored exactly as given ("" accepted).
class Document {
public:
    virtual ~Document() = default;

    virtual QString Name() = 0;  // "Drawing1.dwg"
    virtual Variant GetVariable(const QString& name) = 0;
    virtual void SetVariable(const QString& name, const Variant& value) = 0;
    // Release 15 on: hands the text to the command line; CR ends an entry. Recorded.
    virtual void SendCommand(const QString& text) = 0;

    virtual std::shared_ptr<cad::SelectionSets> SelectionSets() = 0;
    virtual std::shared_ptr<cad::Block> ModelSpace() = 0;
    virtual std::shared_ptr<cad::Block> PaperSpace() = 0;
    virtual std::shared_ptr<cad::Utility> Utility() = 0;
    virtual std::shared_ptr<cad::Layers> Layers() = 0;
    virtual std::shared_ptr<cad::Blocks> Blocks() = 0;
    virtual std::shared_ptr<cad::TextStyles> TextStyles() = 0;
    virtual std::shared_ptr<cad::Viewport> ActiveViewport() = 0;

    // Entity by its hexadecimal handle (without regard to case); an unknown handle fails
    // KeyNotFound, an erased entity ObjectErased.
    virtual EntityPtr HandleToObject(const QString& handle) = 0;
    // Makes this the application's active document (the palette's AcadDoc is its own).
    virtual void Activate() = 0;
    // Below release 15: loads the file into this document, replacing its drawing.
    virtual void Open(const QString& path) = 0;
    // Drawing limits as (x1, y1, x2, y2). Recorded.
    virtual std::vector<double> Limits() = 0;
    virtual void setLimits(const std::vector<double>& limits) = 0;  // not 4 values: InvalidInput
    // Writes the set's entities to a new drawing file of the host's own format; a name without
    // extension gets ".dwg"; an existing file is replaced; failure fails FileError.
    virtual void Wblock(const QString& path, const std::shared_ptr<SelectionSet>& set) = 0;
    // Regenerates the view. Recorded.
    virtual void Regen(int which = 1) = 0;

    // Not automation members. A passing show, such as a text lifted for a moment and put back:
    // `show` runs now and `putBack` when the caller ends the show by its number, or earlier,
    // when the host takes a step back or forward or saves the drawing, which thus never meet
    // the show. Neither is recorded for undo nor counted as the run's change. A failure of
    // `show` reaches the caller and leaves no show to end.
    virtual int startPassingShow(const std::function<void()>& show, std::function<void()> putBack) = 0;
    // Nothing happens for a show ended already.
    virtual void endPassingShow(int show) = 0;
};

using DocumentPtr = std::shared_ptr<Document>;

}  // namespace cad
