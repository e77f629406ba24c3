#include "host/ScaleDefaults.h"

#include "host/NumberText.h"
#include "host/PaletteLink.h"

#include <QLineEdit>

namespace host {

double DrawingScale() {
    const PaletteLink* palette = Palette();
    return palette == nullptr ? 0.0 : ParseLeadingNumber(palette->ScaleText());
}

QString ScaledDefault(double factor) { return FormatGeneral(DrawingScale() * factor); }

void DefaultTextHeight(QLineEdit* box, double factor) {
    if (box != nullptr && box->text().isEmpty()) box->setText(ScaledDefault(factor));
}

}  // namespace host
