// Qt's own texts, such as the photo chooser's, come in the app's language.
#include "device/ImagePicker.h"
#include "support/AppHarness.h"
#include "support/LoggedInLaunch.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QtTest>

namespace {
QFileDialog *openChooser()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *dialog = qobject_cast<QFileDialog *>(w); dialog && dialog->isVisible())
            return dialog;
    return nullptr;
}

// Every label's and button's text in the chooser.
QStringList textsOf(const QFileDialog *dialog)
{
    QStringList texts;
    // Labels are collected first and then buttons, but the order does not matter because the test
    // only asks whether a text is present.
    for (const QLabel *label : dialog->findChildren<QLabel *>())
        texts << label->text();
    for (const QAbstractButton *button : dialog->findChildren<QAbstractButton *>())
        texts << button->text();
    return texts;
}
} // namespace

// Each data row starts with its own AppHarness, made in init and dropped in cleanup, so a launch
// never carries over from one row to the next.
class TestQtTexts : public QObject {
    Q_OBJECT
    std::unique_ptr<AppHarness> h;

private Q_SLOTS:
    void init()
    {
        h = std::make_unique<AppHarness>();
        // The desktop picker, the file chooser a person sees.
        ImagePicker::setShared(nullptr);
    }
    void cleanup()
    {
        // Any chooser still open is rejected before the harness goes. Otherwise a dialog left by a
        // failed row would outlive its harness, and the next row's openChooser could find it.
        if (QFileDialog *dialog = openChooser())
            dialog->reject();
        h.reset();
    }

    // Each row pairs the text the chooser must show with the untranslated Qt text it must not
    // show. The "&" mnemonic markers are kept because text() returns them as written.
    void photoChooserSpeaksChinese_data()
    {
        QTest::addColumn<QString>("chinese");
        QTest::addColumn<QString>("english");
        QTest::newRow("folder") << "查找范围："
                                << "Look in:";
        QTest::newRow("file name") << "文件名称(&N)："
                                   << "File &name:";
        QTest::newRow("file type") << "文件类型："
                                   << "Files of type:";
        QTest::newRow("open") << "打开(&O)"
                              << "&Open";
        QTest::newRow("cancel") << "取消"
                                << "Cancel";
    }
    void photoChooserSpeaksChinese()
    {
        QFETCH(QString, chinese);
        QFETCH(QString, english);
        // Mine tab → personal information → head image → the photo library.
        QVERIFY(LoggedInLaunch::launch(*h));
        QVERIFY(h->driver().tap("我的"));
        QVERIFY(h->driver().tap("headImageButton"));
        QVERIFY(h->driver().tap("headPhoto"));
        QVERIFY(h->driver().tapAlertButton("从手机相册选择"));
        QFileDialog *dialog = openChooser();
        QVERIFY(dialog);
        const QStringList texts = textsOf(dialog);
        // On failure, the message lists every text found, joined by " | ", so the wrong language
        // can be seen at once.
        QVERIFY2(texts.contains(chinese), qPrintable(texts.join(" | ")));
        // Checking that the English text is absent rules out a chooser that shows both languages.
        QVERIFY(!texts.contains(english));
    }
};

QTEST_MAIN(TestQtTexts)
#include "tst_qttexts.moc"
