/*
 * Gives each DXF entity its type name through a visitor, and works out which layers, linetypes and
 * text styles a drawing names without defining them. visitNames is the one walk over an entity's
 * names. It is shared by DxfNamesUsed, which keeps names as written in first-use order, and by
 * Collectors, whose three collectors start from the folded names their tables already define.
 * missingTableEntries feeds every source of names into the collectors, then turns what their
 * names() give back into new table entries with defaults.
 */
#include "platform/cad/memory/dxf/DxfDrawing.h"

#include "platform/cad/memory/dxf/DxfNames.h"

#include <QSet>

namespace cad::dxf {

namespace {

struct TypeNameOf {
    QString operator()(const DxfLine&) const { return QStringLiteral("LINE"); }
    QString operator()(const DxfCircle&) const { return QStringLiteral("CIRCLE"); }
    QString operator()(const DxfArc&) const { return QStringLiteral("ARC"); }
    QString operator()(const DxfPoint&) const { return QStringLiteral("POINT"); }
    QString operator()(const DxfText&) const { return QStringLiteral("TEXT"); }
    QString operator()(const DxfMText&) const { return QStringLiteral("MTEXT"); }
    QString operator()(const DxfLwPolyline&) const { return QStringLiteral("LWPOLYLINE"); }
    QString operator()(const DxfPolyline&) const { return QStringLiteral("POLYLINE"); }
    QString operator()(const DxfInsert&) const { return QStringLiteral("INSERT"); }
    QString operator()(const DxfSolid&) const { return QStringLiteral("SOLID"); }
    QString operator()(const DxfHatch&) const { return QStringLiteral("HATCH"); }
    QString operator()(const DxfEllipse&) const { return QStringLiteral("ELLIPSE"); }
    QString operator()(const DxfDimension&) const { return QStringLiteral("DIMENSION"); }
    // An unknown kind reports the type text as it was read.
    QString operator()(const DxfUnknown& unknown) const { return unknown.type; }
};

}  // namespace

QString DxfEntity::typeName() const { return std::visit(TypeNameOf{}, geometry); }

namespace {

template <typename Entry>
QSet<QString> foldedNames(const std::vector<Entry>& entries) {
    QSet<QString> names;
    // Folding makes "Walls" and "WALLS" one name in the set.
    for (const auto& entry : entries) names.insert(entry.name.toCaseFolded());
    return names;
}

// Calls `layer`, `linetype` and `style` with the names the entity uses, in that order.
template <class Layer, class Linetype, class Style>
void visitNames(const DxfEntity& entity, Layer layer, Linetype linetype, Style style) {
    auto common = [&](const DxfCommon& c) {
        layer(c.layer);
        linetype(c.linetype);
    };
    common(entity.common);
    if (const auto* text = std::get_if<DxfText>(&entity.geometry))
        style(text->style);
    else if (const auto* mtext = std::get_if<DxfMText>(&entity.geometry))
        style(mtext->style);
    else if (const auto* insert = std::get_if<DxfInsert>(&entity.geometry)) {
        for (const auto& attribute : insert->attributes) {
            common(attribute.common);
            style(attribute.style);
        }
    }
}

struct Collectors {
    FoldedNames layers;
    FoldedNames styles;
    FoldedNames linetypes;

    void addCommon(const DxfCommon& common) {
        layers.add(common.layer);
        linetypes.add(common.linetype);
    }
    void addEntity(const DxfEntity& entity) {
        visitNames(
            entity, [&](const QString& n) { layers.add(n); }, [&](const QString& n) { linetypes.add(n); },
            [&](const QString& n) { styles.add(n); });
    }
};

}  // namespace

// Ordered compares names exactly as written, so "Walls" and "WALLS" are both kept; case is left to
// the collectors that later take these names.
void DxfNamesUsed::add(const DxfEntity& entity) {
    visitNames(
        entity, [&](const QString& n) { layers_.add(n); }, [&](const QString& n) { linetypes_.add(n); },
        [&](const QString& n) { styles_.add(n); });
}

void DxfNamesUsed::add(const DxfAttributeDefinition& definition) {
    layers_.add(definition.common.layer);
    linetypes_.add(definition.common.linetype);
    styles_.add(definition.style);
}

DxfMissingEntries missingTableEntries(const DxfDrawing& drawing, const DxfNamesUsed* handedOn,
                                      const DxfNamesUsed* handedOnInBlocks) {
    QSet<QString> knownLinetypes = foldedNames(drawing.linetypes);
    // The built-ins go in lower case because the set holds folded names, so BYLAYER, ByLayer and
    // bylayer all count as known.
    for (const char* builtIn : {"bylayer", "byblock", "continuous"})
        knownLinetypes.insert(QString::fromLatin1(builtIn));
    Collectors collect{FoldedNames(foldedNames(drawing.layers)), FoldedNames(foldedNames(drawing.textStyles)),
                       FoldedNames(knownLinetypes)};
    // Layer "0", style "Standard" and the header's current layer and text style count as used even
    // when no entity names them.
    collect.layers.add(QStringLiteral("0"));
    collect.styles.add(QStringLiteral("Standard"));
    collect.layers.add(drawing.header.currentLayer);
    collect.styles.add(drawing.header.textStyle);
    // Each layer's own linetype counts as used as well.
    for (const auto& layer : drawing.layers) collect.linetypes.add(layer.linetype);
    for (const auto& entity : drawing.entities) collect.addEntity(entity);
    auto addHandedOn = [&collect](const DxfNamesUsed* names) {
        // A null pointer adds nothing, which is what the defaulted arguments give.
        if (!names) return;
        for (const auto& name : names->layers_.names) collect.layers.add(name);
        for (const auto& name : names->linetypes_.names) collect.linetypes.add(name);
        for (const auto& name : names->styles_.names) collect.styles.add(name);
    };
    // The handed-on names of model space and the active layout go in right after that drawing's
    // entities, and those handed on in blocks go in just before the drawing's own blocks.
    addHandedOn(handedOn);
    for (const auto& layout : drawing.layouts)
        for (const auto& entity : layout.entities) collect.addEntity(entity);
    addHandedOn(handedOnInBlocks);
    for (const auto& block : drawing.blocks) {
        for (const auto& entity : block.entities) collect.addEntity(entity);
        for (const auto& definition : block.attributeDefinitions) {
            // An attribute definition gives its layer and linetype through addCommon, and its
            // style separately.
            collect.addCommon(definition.common);
            collect.styles.add(definition.style);
        }
    }

    DxfMissingEntries missing;
    // Each name the layer collector gives back becomes a layer with DxfLayer's defaults: colour 7,
    // on, linetype CONTINUOUS.
    for (const auto& name : collect.layers.names()) {
        DxfLayer layer;
        layer.name = name;
        missing.layers.push_back(layer);
    }
    for (const auto& name : collect.styles.names()) {
        DxfTextStyle style;
        style.name = name;
        // A new style gets font file "txt"; its other fields keep DxfTextStyle's defaults.
        style.fontFile = QStringLiteral("txt");
        missing.textStyles.push_back(style);
    }
    for (const auto& name : collect.linetypes.names()) {
        DxfLinetype linetype;
        linetype.name = name;
        // A new linetype has an empty pattern and an empty description.
        missing.linetypes.push_back(linetype);
    }
    return missing;
}

}  // namespace cad::dxf
