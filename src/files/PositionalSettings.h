#pragma once

// A settings file of the drawing-file tools: a banner line, a version line, then one value
// per line in a fixed order, each line belonging to one control of the tool window. A text
// box is written as its text; a check box as 0 or 1 after one blank; an option pair as
// "True" or "False". Reading gives each value to its control the way the user's input
// would, so the control's own handler runs, and only when the value differs from the one
// shown. CP949 with CR LF, replaced as a whole when written.

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace files {

class PositionalSettings {
public:
    PositionalSettings(QString banner, QString version);

    // The next line holds the text of `box`.
    PositionalSettings& Text(QLineEdit* box);
    // The next line holds the state of `box`; `afterRead` runs once the line has been applied.
    PositionalSettings& Check(QCheckBox* box, std::function<void()> afterRead = {});
    // The next line is "True" while `whenTrue` is chosen; reading anything but exactly
    // "True" chooses `otherwise`.
    PositionalSettings& Option(QRadioButton* whenTrue, QRadioButton* otherwise);

    // Every line as it is written, banner and version first.
    QStringList Lines() const;
    // Applies the lines after the version line in order. Nothing is applied unless line 2
    // is exactly the version line; reading stops at a missing line or a check-box line that
    // is not 0 or 1, keeping what was applied before. False when the version did not match.
    bool Apply(const QStringList& lines) const;

    // Reads the file and applies it; a missing or unreadable file changes nothing (false).
    bool Load(const QString& path) const;
    // Writes the file; throws host::FileError when it cannot, the old file then untouched.
    void Save(const QString& path) const;

    // The form a check box takes in the file: " 0" or " 1".
    static QString CheckLine(bool ticked);

private:
    enum class Kind { Text, Check, Option };
    struct Entry {
        Kind kind = Kind::Text;
        QLineEdit* box = nullptr;
        QCheckBox* check = nullptr;
        QRadioButton* whenTrue = nullptr;
        QRadioButton* otherwise = nullptr;
        std::function<void()> afterRead;
    };

    QString banner_;
    QString version_;
    std::vector<Entry> entries_;
};

}  // namespace files
