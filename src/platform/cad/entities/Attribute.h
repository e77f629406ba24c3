#pragma once

#include "platform/cad/entities/Text.h"

namespace cad {

// An attribute reference on a block reference (ATTRIB, "AcDbAttributeReference"). It has the
// text members of a single-line text and a tag. The attributes of a reference come from
// BlockReference::GetAttributes; their extents count for the reference.
class Attribute : public Text {
public:
    static std::shared_ptr<Attribute> create(const QString& tag, const QString& text, const Point3& insertionPoint,
                                             double height);

    QString TagString() const;
    void setTagString(const QString& tag);
    std::int16_t FieldLength() const;
    Point3 TextGenerationPoint() const;  // the insertion point

    QString dxfType() const override { return QStringLiteral("ATTRIB"); }

protected:
    Attribute() = default;
    QString className() const override { return QStringLiteral("AcDbAttributeReference"); }
    std::shared_ptr<Entity> clone() const override;
    const MemberTable& members() const override;
    TOLVANE_ENTITY_STATE(Attribute)

private:
    QString tag_;
};

// An attribute definition inside a block definition (ATTDEF, "AcDbAttributeDefinition"): the
// tag, the prompt and the default text that a new reference copies into its attribute.
class AttributeDefinition : public Text {
public:
    static std::shared_ptr<AttributeDefinition> create(const QString& tag, const QString& prompt,
                                                       const QString& defaultText, const Point3& insertionPoint,
                                                       double height);

    QString TagString() const;
    QString PromptString() const;
    // TextString is the default text.

    QString dxfType() const override { return QStringLiteral("ATTDEF"); }

protected:
    AttributeDefinition() = default;
    QString className() const override { return QStringLiteral("AcDbAttributeDefinition"); }
    std::shared_ptr<Entity> clone() const override;
    const MemberTable& members() const override;
    double shownAdvance() const override;
    TOLVANE_ENTITY_STATE(AttributeDefinition)

private:
    QString tag_;
    QString prompt_;
};

}  // namespace cad
