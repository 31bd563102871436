// The save dialog with a file whose name is not UTF-8. The dialog does not list it; a file
// manager shows it with U+FFFD for the byte it could not read, and a student who types that name
// into the dialog gets it back as typed, with no question about replacing a file: it names no
// file in the folder. Saving to it is refused with a message that says the name cannot be used,
// and nothing is written, neither the file the student meant nor a new one beside it.

#include <QApplication>
#include <QFileDialog>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

#include "shared/safe_save.h"
#include "shared/save_dialog.h"
#include "support/file_dialog_typing.h"
#include "support/modal_watch.h"
#include "support/save_test_support.h"
#include "support/ui_test_support.h"

using namespace vectors::test;

namespace {

// The names in a folder as the system has them, sorted.
QByteArrayList bytesOfNames(const QByteArray& folder) {
    QByteArrayList names;
    if (DIR* listing = ::opendir(folder.constData())) {
        while (const dirent* entry = ::readdir(listing)) {
            const QByteArray name = entry->d_name;
            if (name != "." && name != "..") {
                names << name;
            }
        }
        ::closedir(listing);
    }
    std::sort(names.begin(), names.end());
    return names;
}

QByteArray bytesOf(const QByteArray& name) {
    QByteArray content;
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return "<cannot open>";
    }
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) {
        content.append(buffer, n);
    }
    ::close(fd);
    return content;
}

} // namespace

class TestSaveDialog : public QObject {
    Q_OBJECT

private slots:
    void nameNotInUtf8TypedIn() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QByteArray folder8 = QFile::encodeName(folder.path());
        const QByteArray picked = folder8 + "/old\xe9.doc"; // "old" é ".doc" in Latin-1
        const QByteArray old = "the old report\r\n";
        // QTemporaryDir removes names by their QString, which this name does not have.
        const auto removeByBytes = qScopeGuard([&] { ::unlink(picked.constData()); });
        {
            const int fd = ::open(picked.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
            QVERIFY(fd >= 0);
            QCOMPARE(::write(fd, old.constData(), std::size_t(old.size())), ssize_t(old.size()));
            ::close(fd);
        }
        const QString shown = QStringLiteral("old\uFFFD.doc");

        QWidget window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        std::unique_ptr<QFileDialog> dialog(vectors::ui::makeSaveDialog(
            &window, QStringLiteral("SaveDialog1"), QStringLiteral("doc")));
        dialog->setDirectory(folder.path());
        QString chosen;
        QVERIFY(withModal([&] { chosen = vectors::ui::chooseSaveFile(*dialog); },
                          [&](QWidget* modal) {
                              typeName(modal, folder.path(), shown);
                              // No question: the dialog takes the name for a new one.
                              const bool asked =
                                  withModal([] { QTest::keyClick(focused, Qt::Key_Return); },
                                            [](QWidget*) {}, 2000);
                              QVERIFY(!asked);
                          }));
        QCOMPARE(chosen, folder.path() + "/" + shown);

        const QByteArrayList names = bytesOfNames(folder8);
        const std::string message =
            saveFailureMessage([&] { vectors::ui::saveSafely(chosen, "the new report\r\n"); });
        QCOMPARE(QString::fromStdString(message),
                 QString::fromStdString(createFailureText(
                     chosen, "Это имя нельзя использовать: в нём есть знаки, которые не удалось "
                             "прочитать (имя не в кодировке UTF-8); выберите другое имя")));
        QCOMPARE(bytesOfNames(folder8), names);
        QCOMPARE(bytesOf(picked), old);
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    TestSaveDialog test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_save_dialog.moc"
