// The program's own file dialogs as a user meets them: the steel schedule's dialogs list the
// schedule files under their own filter, and the host's Open starts in the active drawing's
// folder and stays open when the name typed is no file.

#include "RealProgram.h"

#include "civil/Frm강재료표.h"
#include "civil/SteelScheduleFile.h"
#include "forms/ToolForms.h"
#include "platform/cad/memory/MemoryDocument.h"
#include "platform/cad/memory/MemoryHost.h"
#include "platform/cad/view/HostWindow.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/QtDialogs.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

namespace realtest {
namespace {

// The names the dialog lists in the folder it shows (the ones a filter hides left out).
QStringList listed(QFileDialog* dialog) {
    QStringList names;
    const auto* view = dialog->findChild<QListView*>(QStringLiteral("listView"));
    if (view == nullptr || view->model() == nullptr) return names;
    const QAbstractItemModel* model = view->model();
    const QModelIndex root = view->rootIndex();
    for (int r = 0; r < model->rowCount(root); ++r) {
        const QModelIndex item = model->index(r, 0, root);
        if (model->flags(item).testFlag(Qt::ItemIsEnabled)) names << item.data().toString();
    }
    return names;
}

// Pasted into the dialog's file name box and taken as Enter takes it (a name typed letter by
// letter would bring up the box's completions, which take Enter for themselves). It is taken
// after the step, pasted once more right before: a dialog that has just opened may have put its
// own first name into the box meanwhile. What it opens (a box of the dialog's own) is for the
// next steps. No dialog in front yet: false, and the step runs again.
bool nameTaken(QFileDialog* dialog, const QString& name) {
    if (dialog == nullptr || !dialog->isVisible()) return false;
    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (edit == nullptr) {
        ADD_FAILURE() << "no file name box";
        return true;
    }
    edit->setFocus(Qt::OtherFocusReason);
    edit->setText(name);
    QTimer::singleShot(0, dialog, [dialog, edit, name] {
        edit->setText(name);
        QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
    });
    return true;
}

QComboBox* filterBox(QFileDialog* dialog) { return dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo")); }

class FileDialogs : public RealProgramTest {
protected:
    // The program's own dialogs instead of the suite's recorder.
    ui::QtDialogs real;
    std::unique_ptr<ui::ScopedDialogs> shown = std::make_unique<ui::ScopedDialogs>(real);
    QTemporaryDir folder;
    QString inFolder(const QString& name) const { return QDir(folder.path()).filePath(name); }
};

TEST_F(FileDialogs, TheSteelScheduleDialogsListScheduleFilesUnderTheirOwnFilter) {
    civil::ScheduleTable schedule;
    schedule.setRows(3);
    schedule.setTextMatrix(1, civil::ColDivision, QStringLiteral("WEB"));
    schedule.setTextMatrix(1, civil::ColSize, QStringLiteral("200x20"));
    schedule.setTextMatrix(1, civil::ColLength, QStringLiteral("1000"));
    schedule.setTextMatrix(1, civil::ColQuantity, QStringLiteral("2"));
    civil::WriteScheduleFile(inFolder(QStringLiteral("교량.강재료")), schedule);
    QFile other(inFolder(QStringLiteral("메모.txt")));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();

    clickPaletteButton(QStringLiteral("Cmd강재료표"));
    auto* steel = forms::Forms().Find<civil::Frm강재료표>();
    ASSERT_NE(steel, nullptr);
    ASSERT_TRUE(waitFor([steel] { return framed(*steel); }));

    // What each filter lists, once the folder is shown.
    QString caption;
    QStringList underOwnFilter, underAll, underOwnAgain;
    const auto listedOnce = [](QStringList& into, const QString& awaited) {
        return [&into, awaited] {
            QFileDialog* dialog = modalInFront<QFileDialog>();
            if (dialog == nullptr) return false;
            into = listed(dialog);
            return into.contains(awaited);
        };
    };
    ModalUser user;
    user.then([this] {
            QFileDialog* dialog = modalInFront<QFileDialog>();
            if (dialog == nullptr || !dialog->isVisible()) return false;
            return nameTaken(dialog, folder.path());
        })
        .then(listedOnce(underOwnFilter, QStringLiteral("교량.강재료")))
        .then([&caption] {
            QFileDialog* dialog = modalInFront<QFileDialog>();
            caption = filterBox(dialog)->currentText();
            QTest::keyClick(filterBox(dialog), Qt::Key_Down);
            return true;
        })
        .then(listedOnce(underAll, QStringLiteral("메모.txt")))
        .then([] {
            QTest::keyClick(filterBox(modalInFront<QFileDialog>()), Qt::Key_Up);
            return true;
        })
        .then([&underOwnAgain] {
            underOwnAgain = listed(modalInFront<QFileDialog>());
            return !underOwnAgain.contains(QStringLiteral("메모.txt"));
        })
        .then([] {
            return nameTaken(modalInFront<QFileDialog>(), QStringLiteral("교량"));
        });
    QTest::mouseClick(steel->CmdOpen, Qt::LeftButton);
    ASSERT_TRUE(waitFor([&user] { return user.stepsLeft() == 0 && modalInFront<QWidget>() == nullptr; }, 15000))
        << user.stepsLeft() << " steps left; listed under the schedule filter: "
        << underOwnFilter.join(QStringLiteral(", ")).toStdString();
    EXPECT_EQ(caption, QStringLiteral("재료표화일 (*.강재료)"));
    EXPECT_EQ(underOwnFilter, QStringList{QStringLiteral("교량.강재료")});
    EXPECT_TRUE(underAll.contains(QStringLiteral("교량.강재료")));
    EXPECT_EQ(underOwnAgain, QStringList{QStringLiteral("교량.강재료")});
    EXPECT_EQ(steel->Grid->TextMatrix(1, civil::ColSize), QStringLiteral("200x20"));

    // The Save dialog lists them too, and a name typed without extension gets the schedule's.
    QStringList underSave;
    ModalUser saving;
    saving
        .then([this] {
            QFileDialog* dialog = modalInFront<QFileDialog>();
            if (dialog == nullptr || !dialog->isVisible()) return false;
            return nameTaken(dialog, folder.path());
        })
        .then(listedOnce(underSave, QStringLiteral("교량.강재료")))
        .then([] {
            return nameTaken(modalInFront<QFileDialog>(), QStringLiteral("사본"));
        });
    QTest::mouseClick(steel->CmdSave, Qt::LeftButton);
    ASSERT_TRUE(waitFor([&saving] { return saving.stepsLeft() == 0 && modalInFront<QWidget>() == nullptr; }, 15000))
        << saving.stepsLeft() << " steps left";
    EXPECT_EQ(underSave, QStringList{QStringLiteral("교량.강재료")});
    EXPECT_TRUE(QFileInfo::exists(inFolder(QStringLiteral("사본.강재료"))));
    forms::Forms().UnloadAll();
}

TEST_F(FileDialogs, HostOpenStartsInTheDrawingsFolderAndStaysOpenOnAMissingName) {
    const auto original = drawing();
    QString error;
    ASSERT_TRUE(hostWindow().saveDrawingAs(inFolder(QStringLiteral("work.dxf")), &error)) << error.toStdString();
    ASSERT_TRUE(QFile::copy(inFolder(QStringLiteral("work.dxf")), inFolder(QStringLiteral("other.dxf"))));
    const QString shownBefore = commandLineText();

    QString startedIn, notFound;
    bool openAfterMissing = false;
    ModalUser user;
    user.then([&startedIn] {
            QFileDialog* dialog = modalInFront<QFileDialog>();
            if (dialog == nullptr || !dialog->isVisible()) return false;
            startedIn = dialog->directory().absolutePath();
            return nameTaken(dialog, QStringLiteral("missing.dxf"));
        })
        .then([&notFound] {
            // The dialog says so in a box of its own.
            auto* box = modalInFront<QMessageBox>();
            if (box == nullptr || !box->isVisible()) return false;
            notFound = box->text();
            QTimer::singleShot(0, box, [box] { QTest::keyClick(box, Qt::Key_Return); });
            return true;
        })
        .then([&openAfterMissing] {
            // Back at the dialog, once the box is gone.
            QFileDialog* dialog = modalInFront<QFileDialog>();
            if (dialog == nullptr || !dialog->isVisible() || !dialog->isActiveWindow()) return false;
            openAfterMissing = true;
            return nameTaken(dialog, QStringLiteral("other.dxf"));
        });
    hostWindow().activateWindow();
    QTest::keyClick(hostWindow().windowHandle(), Qt::Key_O, Qt::ControlModifier);
    ASSERT_TRUE(waitFor([&user] { return user.stepsLeft() == 0 && modalInFront<QWidget>() == nullptr; }, 15000))
        << user.stepsLeft() << " steps left";

    EXPECT_EQ(startedIn, QDir(folder.path()).absolutePath());
    EXPECT_TRUE(notFound.contains(QStringLiteral("missing.dxf"))) << notFound.toStdString();
    EXPECT_TRUE(openAfterMissing) << "the dialog closed on a name that is no file";
    EXPECT_EQ(drawing()->filePath(), QFileInfo(inFolder(QStringLiteral("other.dxf"))).absoluteFilePath());
    EXPECT_FALSE(commandLineText().mid(shownBefore.size()).contains(QStringLiteral("Unknown command")))
        << commandLineText().toStdString();

    // The suite's drawing is the active one again for the tests after this one.
    for (int i = 0; i < program().host()->documentCount(); ++i) {
        if (program().host()->document(i) != original) {
            program().host()->closeDocument(i);
            break;
        }
    }
    hostWindow().refresh();
    EXPECT_EQ(drawing(), original);
}

}  // namespace
}  // namespace realtest
