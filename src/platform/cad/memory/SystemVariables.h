#pragma once

#include "platform/cad/Variant.h"

#include <QString>

#include <functional>
#include <map>
#include <vector>

namespace cad::memory {

// The system variables of one drawing, by name without regard to case.
//
// Kinds and defaults:
//   ACADVER text, read-only (the release profile's)      DIMSCALE real 1.0
//   TEXTSTYLE text "Standard" (must name a style)        CLAYER text "0" (must name a layer)
//   OSMODE int16 4133 (ends, centres, intersections, extensions)   USERS1-USERS5 text ""
//   USERR1-USERR5 real 0.0                               USERI1-USERI5 int16 0
//   VSMIN, VSMAX point, read-only (the last zoom window)  DWGNAME text, read-only
//   TEXTSIZE real 2.5, DIMTXT real 2.5, LTSCALE real 1.0, ANGBASE real 0.0,
//   ANGDIR, ORTHOMODE, SNAPMODE, GRIDMODE int16 0, CMDECHO, FILEDIA, PICKBOX int16 (1, 1, 3),
//   LUNITS int16 2, LUPREC int16 4, CECOLOR text "BYLAYER", LIMMIN, LIMMAX point, read-only
//   (the drawing's Limits), LWDISPLAY int16 0 (lineweights shown), PSLTSCALE int16 1 (linetype
//   dashes in a layout's viewports as long on the sheet as on it), SPLFRAME int16 0 (the frames
//   of spline-fit polylines shown), PDMODE int16 0, PDSIZE real 0.0 (how point objects are
//   drawn, see PointStyle.h)
class SystemVariables {
public:
    enum class Kind { Text, Real, Int16, Point };

    SystemVariables();

    // The value of a read-only variable that the drawing computes (VSMIN, DWGNAME ...).
    void defineComputed(const QString& name, Kind kind, std::function<Variant()> read);
    // A check run before a write is stored (TEXTSTYLE, CLAYER must name table entries); it
    // returns the value to store or fails InvalidInput.
    void setValidator(const QString& name, std::function<Variant(const Variant&)> check);
    // A variable the drawing writes on its own behalf (read-only ones included).
    void store(const QString& name, const Variant& value);

    bool exists(const QString& name) const;
    // Whether the variable belongs to the drawing, so that a change of it is the drawing's:
    // USERS1-USERS5 are scratch texts programs pass to each other (the palette's link), which
    // no file keeps.
    bool belongsToDrawing(const QString& name) const;
    // Every variable's name, upper case, in alphabetical order.
    std::vector<QString> names() const;
    Variant get(const QString& name) const;               // unknown: InvalidInput
    void set(const QString& name, const Variant& value);  // rules in Document.h

private:
    struct Entry {
        Kind kind;
        Variant value;
        bool readOnly = false;
        std::function<Variant()> computed;
        std::function<Variant(const Variant&)> validator;
    };
    void define(const QString& name, Kind kind, const Variant& value, bool readOnly = false);
    std::map<QString, Entry> entries_;  // upper-case name
};

}  // namespace cad::memory
