/*
 * Builds each selection filter as two matching arrays, with one DXF group code per value in the
 * same order. The helper turns literals into variant texts, so every value is a text.
 */
#include "filters/FilterPairs.h"

#include "forms/PaletteFillers.h"

namespace filters {

namespace {

cad::Variant text(const char* value) { return QString::fromUtf8(value); }

}  // namespace

FilterPairs EntityTypeFilter(const QString& type) { return {{0}, {type}}; }

// Code -4 opens and closes an OR group, so a type (code 0) of either TEXT or MTEXT matches.
FilterPairs TextFilter() { return {{-4, 0, 0, -4}, {text("<OR"), text("TEXT"), text("MTEXT"), text("OR>")}}; }

FilterPairs BlockFilter(const QString& boxText) {
    // The all-blocks entry becomes the wildcard "*" under code 2 (block name), which matches any
    // block.
    const QString name = boxText == forms::AllBlocksItem ? QStringLiteral("*") : boxText;
    return {{0, 2}, {text("INSERT"), name}};
}

FilterPairs ColorFilter(const QString& boxText) { return {{62}, {boxText}}; }

FilterPairs LayerFilter(const QString& boxText) { return {{8}, {boxText}}; }

FilterPairs StyleFilter(const QString& boxText) {
    // An AND group joins the TEXT-or-MTEXT test with the style name under code 7.
    return {{-4, -4, 0, 0, -4, 7, -4},
            {text("<AND"), text("<OR"), text("TEXT"), text("MTEXT"), text("OR>"), boxText, text("AND>")}};
}

}  // namespace filters
