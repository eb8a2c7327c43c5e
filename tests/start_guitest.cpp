// Qt's own texts in German: the translation main installs before the first window.

#include "start.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTranslator>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The box is built anew on each call, so its text follows the translator installed at that moment.
QString buttonBoxText(QDialogButtonBox::StandardButton which)
{
    QDialogButtonBox box(which);
    return box.button(which)->text();
}

// The buttons of Qt's own save dialog (the one the archive's "Speichern unter" shows).
QString fileDialogButtons()
{
    QFileDialog dialog;
    // A native dialog would not offer its buttons as Qt child widgets, and the search below
    // depends on them.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    QStringList texts;
    for (auto *box : dialog.findChildren<QDialogButtonBox *>())
        for (QAbstractButton *b : box->buttons())
            texts << b->text();
    return texts.join(QLatin1Char('|'));
}

// The first entries of an edit field's right-click menu.
QString editMenuTexts()
{
    QLineEdit edit;
    // The caller owns the menu that createStandardContextMenu returns.
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList texts;
    // Separators are passed over and two entries are enough. An action's text may carry its
    // shortcut after a tab, which is cut off so that the result does not depend on the platform's
    // keys.
    for (QAction *a : menu->actions())
        if (!a->isSeparator() && texts.size() < 2)
            texts << a->text().section(QLatin1Char('\t'), 0, 0);
    return texts.join(QLatin1Char('|'));
}

// text is a function, not a stored string, because the same case is asked again before, during and
// after the translation.
struct QtText {
    const char *what;
    std::function<QString()> text;
    QString english;
    QString german;
};

const std::vector<QtText> &qtTexts()
{
    static const std::vector<QtText> cases = {
        {"Cancel button", [] { return buttonBoxText(QDialogButtonBox::Cancel); }, QStringLiteral("Cancel"),
         QStringLiteral("Abbrechen")},
        {"Yes button", [] { return buttonBoxText(QDialogButtonBox::Yes); }, QStringLiteral("&Yes"),
         QStringLiteral("&Ja")},
        {"save dialog", fileDialogButtons, QStringLiteral("&Save|Cancel"), QStringLiteral("S&peichern|Abbrechen")},
        {"edit field menu", editMenuTexts, QStringLiteral("&Undo|&Redo"),
         QStringLiteral("&Rückgängig|Wieder&herstellen")},
    };
    return cases;
}

// The English pass comes first and uses ASSERT: if the texts were already German, the later check
// would prove nothing about installGermanQt.
TEST(GermanQt, QtStandardTextsComeOutGermanWithTheTranslation)
{
    const QString dir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!QFile::exists(dir + QStringLiteral("/qtbase_de.qm")))
        GTEST_SKIP() << "no qtbase_de.qm in " << qPrintable(dir) << " (Debian: qt6-translations-l10n)";

    for (const QtText &c : qtTexts())
        ASSERT_EQ(c.text(), c.english) << c.what << ": English before";

    QTranslator *translator = lotto::installGermanQt(*qApp);
    ASSERT_NE(translator, nullptr);
    EXPECT_EQ(translator->parent(), qApp);
    for (const QtText &c : qtTexts())
        EXPECT_EQ(c.text(), c.german) << c.what;

    // qApp owns the translator and outlives this test. Without the removal, later tests would see
    // German texts, and the next one would find a QTranslator child.
    QCoreApplication::removeTranslator(translator);
    delete translator;
    for (const QtText &c : qtTexts())
        EXPECT_EQ(c.text(), c.english) << c.what << ": English again without the translation";
}

// An empty directory stands for a missing translation. Besides the null result, qApp must have no
// translator left as a child, which would show one created but not cleaned up.
TEST(GermanQt, WithoutTheTranslationFileQtStaysEnglishAndNothingIsInstalled)
{
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    EXPECT_EQ(lotto::installGermanQt(*qApp, empty.path()), nullptr);
    EXPECT_TRUE(qApp->findChildren<QTranslator *>().isEmpty());
    EXPECT_EQ(buttonBoxText(QDialogButtonBox::Cancel), QStringLiteral("Cancel"));
}

} // namespace
