#pragma once

#include <QList>
#include <QLocale>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QTranslator;

// Switches a program between the languages whose Qt translation files
// ("<prefix>_<locale>.qm") lie in one folder, at run time. Languages are
// named by Windows locale ids (1031 German, 1033 English, 1036 French, ...),
// which is what a program stores to come back in the same language. The
// program's own texts come from its files; Qt's own texts (standard dialog
// buttons) from Qt's "qtbase" translations where they are installed.
//
// A switch installs the new translators, delivers the LanguageChange event
// to every window at once (each retranslates itself in changeEvent) and then
// calls the after-switch handler, all before it returns.
class LanguageManager final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LanguageManager)

public:
    struct Language
    {
        int localeId = 0;
        QLocale locale;
        // The name a menu shows: the language's English name, with the
        // territory for a regional translation ("German (Austria)").
        QString englishName;
        // The translation file; empty for the native language.
        QString filePath;
    };

    // `filePrefix` names the program's translation files; `native` is the
    // language the program's source texts are written in.
    LanguageManager(QString filePrefix, const QLocale &native, QObject *parent = nullptr);
    ~LanguageManager() override;

    // The folder of translated resource modules. False with a message when
    // it does not exist; the manager then keeps the folder it had.
    bool setModuleFolder(const QString &folder, QString *error = nullptr);
    QString moduleFolder() const { return m_moduleFolder; }

    // Lists the languages of `languageFolder`, the native one first and the
    // others by name; the current language becomes the native one. Files
    // that are not translations are passed over. Calls no handler.
    void initialise(const QString &languageFolder);
    QString languageFolder() const { return m_languageFolder; }

    const QList<Language> &languages() const { return m_languages; }
    // The listed language of a locale id, or nullptr.
    const Language *language(int localeId) const;

    // Loads the language and retranslates the program. A locale id that is
    // not listed, or whose file no longer loads, changes nothing: false with
    // a message.
    bool switchTo(int localeId, QString *error = nullptr);

    int currentLocaleId() const { return m_current; }
    QLocale currentLocale() const;
    int nativeLocaleId() const { return m_native.localeId; }

    // Called at the start and at the end of every switch.
    void setBeforeSwitch(std::function<void()> handler) { m_before = std::move(handler); }
    void setAfterSwitch(std::function<void()> handler) { m_after = std::move(handler); }

    // Windows locale ids. localeId gives 0 for a language the table does
    // not know; a locale without a known territory takes the language's
    // main one. locale gives the C locale for an unknown id.
    static int localeId(const QLocale &locale);
    static QLocale locale(int localeId);

signals:
    // After a switch has finished, handler included.
    void languageChanged(int localeId);

private:
    void removeTranslators();
    // Qt's own translation of a language: beside the program's files first,
    // then where Qt is installed. Absent translations are no error.
    void installQtTranslation(const QLocale &locale);

    QString m_prefix;
    Language m_native;
    QString m_moduleFolder;
    QString m_languageFolder;
    QList<Language> m_languages;
    int m_current = 0;
    std::unique_ptr<QTranslator> m_program;
    std::unique_ptr<QTranslator> m_qt;
    std::function<void()> m_before;
    std::function<void()> m_after;
};
