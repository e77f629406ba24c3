#pragma once

#include "platform/cad/TextStyles.h"
#include "platform/cad/memory/DocumentPart.h"
#include "platform/cad/memory/NameIndex.h"

#include <memory>
#include <vector>

namespace cad::memory {

class MemoryTextStyle : public TextStyle, public DocumentPart {
public:
    MemoryTextStyle(MemoryDocument* document, const QString& name);

    QString Name() override;
    QString FontFile() override;
    void setFontFile(const QString& file) override;
    double Height() override;
    void setHeight(double height) override;  // < 0 fails InvalidInput
    double Width() override;
    void setWidth(double factor) override;  // <= 0 fails InvalidInput

    const QString& name() const { return name_; }

private:
    QString name_;
    QString font_ = QStringLiteral("txt");
    double height_ = 0.0;
    double width_ = 1.0;
};

class MemoryTextStyles : public TextStyles, public DocumentPart {
public:
    explicit MemoryTextStyles(MemoryDocument* document);

    int Count() override;
    std::shared_ptr<TextStyle> Item(int index) override;
    std::shared_ptr<TextStyle> Item(const QString& name) override;
    std::shared_ptr<TextStyle> Add(const QString& name) override;

    // The table's spelling of a name; "" or unknown fails InvalidInput (a StyleName write).
    QString canonical(const QString& name) const;
    std::shared_ptr<MemoryTextStyle> find(const QString& name) const;
    void orphanAll();

private:
    std::vector<std::shared_ptr<MemoryTextStyle>> styles_;
    NameIndex index_;
};

}  // namespace cad::memory
