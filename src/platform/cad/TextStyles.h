#pragma once

#include <QString>

#include <memory>

namespace cad {

class TextStyle {
public:
    virtual ~TextStyle() = default;

    virtual QString Name() = 0;
    virtual QString FontFile() = 0;
    virtual void setFontFile(const QString& file) = 0;
    virtual double Height() = 0;  // fixed height, 0 = none
    virtual void setHeight(double height) = 0;
    virtual double Width() = 0;  // width factor
    virtual void setWidth(double factor) = 0;
};

// The text style table, in table order; "Standard" is always there.
class TextStyles {
public:
    virtual ~TextStyles() = default;

    virtual int Count() = 0;
    virtual std::shared_ptr<TextStyle> Item(int index) = 0;            // out of range: KeyNotFound
    virtual std::shared_ptr<TextStyle> Item(const QString& name) = 0;  // without regard to case; missing: KeyNotFound
    // A new style; an existing name returns that style. "" fails InvalidInput.
    virtual std::shared_ptr<TextStyle> Add(const QString& name) = 0;
};

}  // namespace cad
