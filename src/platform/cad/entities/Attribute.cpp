/*
 * Implements attribute references and attribute definitions, both single-line texts that add a tag
 * and, for a definition, a prompt. Each builds on the Text base: create goes through initText and
 * clone through copyTextTo, then the extra fields are copied. A tag must be non-empty and free of
 * spaces where it is checked, which is when a definition is created and when a reference's tag is
 * rewritten. The member tables place the tag members after the common ones and before the text
 * members.
 */
#include "platform/cad/entities/Attribute.h"

#include "platform/cad/Error.h"
#include "platform/cad/entities/TextMeasure.h"

namespace cad {

std::shared_ptr<Attribute> Attribute::create(const QString& tag, const QString& text, const Point3& insertionPoint,
                                             double height) {
    auto a = makeEntity<Attribute>();
    // Unlike AttributeDefinition::create, the tag is taken as given here; only setTagString
    // applies the tag rule to a reference.
    a->initText(text, insertionPoint, height);
    a->tag_ = tag;
    return a;
}

std::shared_ptr<Entity> Attribute::clone() const {
    auto a = makeEntity<Attribute>();
    copyTextTo(*a);
    a->tag_ = tag_;
    return a;
}

QString Attribute::TagString() const {
    use("TagString");
    return tag_;
}

void Attribute::setTagString(const QString& tag) {
    modify("setTagString");
    // An empty tag, or one such as PART NO holding a space, fails InvalidInput and leaves the old
    // tag in place.
    if (tag.isEmpty() || tag.contains(QLatin1Char(' ')))
        fail(ErrorKind::InvalidInput, QStringLiteral("Invalid attribute tag"));
    tag_ = tag;
}

std::int16_t Attribute::FieldLength() const {
    use("FieldLength");
    // No field length is stored; every attribute reports 0.
    return 0;
}

Point3 Attribute::TextGenerationPoint() const {
    use("TextGenerationPoint");
    // Comes from placedInsertionPoint of the text base; no point of its own is stored.
    return placedInsertionPoint();
}

const MemberTable& Attribute::members() const {
    static const MemberTable table = commonMembers()
                                         .with({member<&Attribute::TagString, &Attribute::setTagString>("TagString")})
                                         .with(textMembers())
                                         .with({
                                             member<&Attribute::TextGenerationPoint>("TextGenerationPoint"),
                                             member<&Attribute::FieldLength>("FieldLength"),
                                         });
    return table;
}

std::shared_ptr<AttributeDefinition> AttributeDefinition::create(const QString& tag, const QString& prompt,
                                                                 const QString& defaultText,
                                                                 const Point3& insertionPoint, double height) {
    if (tag.isEmpty() || tag.contains(QLatin1Char(' ')))
        fail(ErrorKind::InvalidInput, QStringLiteral("Invalid attribute tag"));
    auto d = makeEntity<AttributeDefinition>();
    d->initText(defaultText, insertionPoint, height);
    d->tag_ = tag;
    d->prompt_ = prompt;
    return d;
}

// The definition is measured by its tag rather than its default text, so its width follows the
// tag.
double AttributeDefinition::shownAdvance() const { return textAdvance(tag_); }

std::shared_ptr<Entity> AttributeDefinition::clone() const {
    auto d = makeEntity<AttributeDefinition>();
    copyTextTo(*d);
    d->tag_ = tag_;
    d->prompt_ = prompt_;
    return d;
}

QString AttributeDefinition::TagString() const {
    use("TagString");
    return tag_;
}

QString AttributeDefinition::PromptString() const {
    use("PromptString");
    return prompt_;
}

const MemberTable& AttributeDefinition::members() const {
    // Tag and prompt are listed without setters, so both are read-only through the member table.
    static const MemberTable table = commonMembers()
                                         .with({
                                             member<&AttributeDefinition::TagString>("TagString"),
                                             member<&AttributeDefinition::PromptString>("PromptString"),
                                         })
                                         .with(textMembers());
    return table;
}

}  // namespace cad
