#include "startup/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QList>
#include <QString>
#include <QTranslator>
#include <cstdio>
#include <vector>

namespace vectors::ui {

namespace {

// The options that QGuiApplication and QApplication take out of the command line for
// themselves, as Qt's own --help-all of a windowed program lists them. The parser knows them,
// hidden from the help, so that they are not taken for unknown options.
QList<QCommandLineOption> qtOwnOptions() {
    static constexpr const char* withValue[] = {
        "platform",    "platformpluginpath", "platformtheme", "plugin",  "qwindowgeometry",
        "qwindowicon", "qwindowtitle",       "session",       "display", "name",
        "visual",      "geometry",           "icon",          "title",   "style",
        "stylesheet",  "qmljsdebugger",
    };
    static constexpr const char* flags[] = {"reverse", "nograb", "dograb", "widgetcount",
                                            "testability"};
    QList<QCommandLineOption> options;
    for (const char* name : withValue) {
        options.append(
            QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("value")));
    }
    for (const char* name : flags) {
        options.append(QCommandLineOption(QString::fromLatin1(name)));
    }
    for (QCommandLineOption& option : options) {
        option.setFlags(QCommandLineOption::HiddenFromHelp);
    }
    return options;
}

void print(std::FILE* stream, const QString& text) {
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
    std::fflush(stream);
}

} // namespace

std::optional<int> answerCommandLine(int argc, char** argv) {
    QCoreApplication::setApplicationVersion(QStringLiteral(VECTORS_VERSION));
    if (argc <= 1) {
        return std::nullopt;
    }

    // A short-lived core application, which needs no display: it gives the parser the program's
    // name as started and Qt's Russian words for its own texts ("Использование:", the errors),
    // like every other text of the program. It works on a copy of the arguments, since it takes
    // out the ones it handles itself, and the windows' application object must still see all.
    std::vector<char*> arguments(argv, argv + argc);
    arguments.push_back(nullptr);
    int count = argc;
    const QCoreApplication probe(count, arguments.data());
    QTranslator qtTranslator;
    if (qtTranslator.load(QStringLiteral("qtbase_ru"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(&qtTranslator);
    }

    QCommandLineParser parser;
    // Qt's options are written with one dash and a whole word: -style fusion.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        QStringLiteral("Действия над векторами: учебный калькулятор действий над векторами в "
                       "пространстве и на плоскости, с ходом вычислений, графиком и теорией."));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Показать эту справку и выйти."));
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Показать версию программы и выйти."));
    parser.addOption(help);
    parser.addOption(version);
    parser.addOptions(qtOwnOptions());

    // In the order of Qt's own QCommandLineParser::process: an error first, then the version,
    // then the help.
    if (!parser.parse(QCoreApplication::arguments())) {
        print(stderr, parser.errorText() + u'\n');
        return 2;
    }
    if (parser.isSet(version)) {
        print(stdout, QCoreApplication::applicationName() + u' ' +
                          QCoreApplication::applicationVersion() + u'\n');
        return 0;
    }
    if (parser.isSet(help)) {
        print(stdout, parser.helpText());
        return 0;
    }
    return std::nullopt;
}

} // namespace vectors::ui
