#pragma once

#include "platform/cad/TextStyles.h"
#include "platform/cad/memory/DocumentPart.h"
#include "platform/cad/memory/NameIndex.h"

#include <memory>
#include <vector>

namespace cad::memory {

class MemoryTextStyle : public TextStyle, public DocumentPart, public std::enable_shared_from_this<MemoryTextStyle> {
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
    // Host side (file loading): its characters stand one below the other.
    void setVertical(bool vertical) { vertical_ = vertical; }
    bool vertical() const { return vertical_; }
    // What a change of the style can take back.
    struct State {
        QString font;
        double height;
        double width;
        bool operator==(const State&) const = default;
    };
    State state() const { return {font_, height_, width_}; }
    void setState(const State& state);
    std::shared_ptr<MemoryTextStyle> shared() { return shared_from_this(); }

private:
    // Before a change: the drawing's undo history takes the state.
    void changing();

    QString name_;
    QString font_ = QStringLiteral("txt");
    double height_ = 0.0;
    double width_ = 1.0;
    bool vertical_ = false;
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
    // Undo and redo of an Add: the style leaves the table, or comes back as the last one.
    void takeOut(const std::shared_ptr<MemoryTextStyle>& style);
    void putBack(const std::shared_ptr<MemoryTextStyle>& style);

private:
    std::vector<std::shared_ptr<MemoryTextStyle>> styles_;
    NameIndex index_;
};

}  // namespace cad::memory
