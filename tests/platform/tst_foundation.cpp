/*
 * Tests foundation services. NotificationCenter is checked for delivery order, dropping of gone
 * observers and removal during delivery. Both credential stores are covered: an in-memory double
 * that takes over CredentialStore::instance() while it exists, and the keyring-backed store when
 * no keyring answers. The rest covers Bundle lookups, the Documents folder, and PrivateFile's
 * remove and write. initTestCase points the session bus at a path that does not exist, so every
 * keyring test meets the same failure on any machine. Process-wide state such as the credential
 * instance and the Documents root is restored before each test returns.
 */
#include "foundation/Bundle.h"
#include "foundation/CredentialStore.h"
#include "foundation/Documents.h"
#include "foundation/KeychainCredentialStore.h"
#include "foundation/NotificationCenter.h"
#include "foundation/PrivateFile.h"
#include "support/MemoryCredentialStore.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {
QByteArray contents(const QString &path)
{
    QFile file(path);
    // Gives an empty array when the file can't be opened, so a missing file compares unequal to
    // "old".
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

class TestFoundation : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // No keyring can answer in this program, whatever the machine has.
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/ampora-test-bus");
    }

    void notificationsReachObserversInRegistrationOrder()
    {
        NotificationCenter center;
        QObject context;
        QStringList log;
        center.observe("login", &context, [&](const QVariant &object, const QVariantMap &info) {
            log << "first:" + object.toString() + ":" + info.value("k").toString();
        });
        center.observe("other", &context, [&](const QVariant &, const QVariantMap &) { log << "other"; });
        center.observe("login", &context, [&](const QVariant &, const QVariantMap &) { log << "second"; });
        center.post("login", "obj", { { "k", "v" } });
        // The "other" observer is not called; the two "login" observers run in registration order,
        // with the object and info passed through.
        QCOMPARE(log, QStringList({ "first:obj:v", "second" }));
    }

    void observerOfAGoneContextIsSkippedAndDropped()
    {
        NotificationCenter center;
        int calls = 0;
        auto *page = new QObject;
        QObject app;
        center.observe("n", page, [&](const QVariant &, const QVariantMap &) { ++calls; });
        center.observe("n", &app, [&](const QVariant &, const QVariantMap &) { calls += 10; });
        // Deleting the context before the post makes its observer be skipped and removed, so only
        // 10 is added and one observer remains.
        delete page;
        center.post("n");
        QCOMPARE(calls, 10);
        QCOMPARE(center.observerCount("n"), 1);
    }

    void observerRemovedDuringDeliveryIsNotCalled()
    {
        NotificationCenter center;
        QObject context;
        QStringList log;
        // Captured by reference, so the first observer reads the id assigned after its own
        // registration.
        NotificationCenter::ObserverId second = 0;
        center.observe("n", &context, [&](const QVariant &, const QVariantMap &) {
            log << "first";
            center.remove(second);
            // Added while delivering: waits for the next post.
            center.observe("n", &context, [&](const QVariant &, const QVariantMap &) { log << "late"; });
        });
        second = center.observe("n", &context, [&](const QVariant &, const QVariantMap &) { log << "second"; });
        center.post("n");
        // Removing "second" during the post stops it within the same delivery, and "late", added
        // during that delivery, is not called either.
        QCOMPARE(log, QStringList({ "first" }));
    }

    void removedObserverStopsReceiving()
    {
        NotificationCenter center;
        QObject context;
        int calls = 0;
        const auto id = center.observe("n", &context, [&](const QVariant &, const QVariantMap &) { ++calls; });
        center.post("n");
        center.remove(id);
        center.post("n");
        QCOMPARE(calls, 1);
    }

    void memoryStoreKeepsWhatWasSaved()
    {
        MemoryCredentialStore store;
        // Constructing the double makes it the process-wide instance.
        QCOMPARE(CredentialStore::instance(), &store);
        QObject context;
        bool saved = false;
        // The double answers before save returns, so the flag can be checked at once.
        store.save("13800000000", "secret", &context, [&](bool ok) { saved = ok; });
        QVERIFY(saved);
        QCOMPARE(store.secrets().value("13800000000"), QStringLiteral("secret"));

        std::optional<QString> answer;
        CredentialStore::instance()->read("13800000000", &context, [&](std::optional<QString> s) { answer = s; });
        QCOMPARE(answer, std::optional<QString>("secret"));

        bool removed = false;
        store.remove("13800000000", &context, [&] { removed = true; });
        QVERIFY(removed);
        // Preset to a value so the check proves the read cleared the answer to nullopt rather than
        // leaving it untouched.
        answer = QString("stale");
        store.read("13800000000", &context, [&](std::optional<QString> s) { answer = s; });
        QVERIFY(!answer.has_value());

        // With saves set to fail, the callback gets false and nothing is stored.
        store.setFailSaves(true);
        saved = true;
        store.save("a", "b", &context, [&](bool ok) { saved = ok; });
        QVERIFY(!saved);
        QVERIFY(store.secrets().isEmpty());
    }

    void destroyedDoubleHandsBackTheDefaultStore()
    {
        {
            MemoryCredentialStore store;
            QCOMPARE(CredentialStore::instance(), &store);
        }
        // Once the double is destroyed, the instance is the keyring store again.
        QVERIFY(dynamic_cast<KeychainCredentialStore *>(CredentialStore::instance()));
    }

    // A machine where no keyring answers (the session bus is pointed nowhere): a save reports the failure,
    // nothing reads back, and the missing keyring is said once on standard error.
    void keychainWithoutAKeyringRefusesTheSave()
    {
        // Static because the handler is a capture-less lambda converted to a function pointer, so
        // it can reach only static data.
        static QStringList warnings;
        warnings.clear();
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext &, const QString &text) { warnings << text; });
        KeychainCredentialStore store;
        QObject context;
        // The process id makes the account name differ between concurrent runs.
        const QString account = QStringLiteral("ampora-test-%1").arg(QCoreApplication::applicationPid());
        // Two failing saves are made so the warning can be shown to appear only once.
        for (const char *secret : { "pw-1", "pw-2" }) {
            std::optional<bool> saved;
            store.save(account, QString::fromLatin1(secret), &context, [&](bool ok) { saved = ok; });
            // The keyring store answers asynchronously; each wait allows up to 20 seconds.
            QVERIFY(QTest::qWaitFor([&] { return saved.has_value(); }, 20000));
            QVERIFY(!*saved);
        }
        // The outer optional records that the callback ran, and the inner one holds what it read.
        std::optional<std::optional<QString>> answer;
        store.read(account, &context, [&](std::optional<QString> s) { answer = s; });
        QVERIFY(QTest::qWaitFor([&] { return answer.has_value(); }, 20000));
        // The earlier handler is put back before the final checks.
        qInstallMessageHandler(previous);
        QVERIFY(!answer->has_value());
        QCOMPARE(warnings.filter(QStringLiteral("keyring")).size(), 1);
    }

    void keychainAnswerForAGoneContextIsDropped()
    {
        KeychainCredentialStore store;
        auto *page = new QObject;
        bool called = false;
        bool other = false;
        QObject app;
        // Both reads are sent before the page is deleted; the answer for the surviving context
        // proves the answers came back, so a call for the page would have happened by then.
        store.read("ampora-test-none", page, [&](std::optional<QString>) { called = true; });
        store.read("ampora-test-none", &app, [&](std::optional<QString>) { other = true; });
        delete page;
        QVERIFY(QTest::qWaitFor([&] { return other; }, 20000));
        QVERIFY(!called);
    }

    void bundleResources()
    {
        // Each kind of file lands in its own resource folder: sounds, texts or images.
        QCOMPARE(Bundle::resourcePath("shake_sound_male.mp3"), QStringLiteral(":/sounds/shake_sound_male.mp3"));
        QCOMPARE(Bundle::resourcePath("Localizable.json"), QStringLiteral(":/texts/Localizable.json"));
        QCOMPARE(Bundle::resourcePath("top_btn_ic_back.svg"), QStringLiteral(":/images/top_btn_ic_back.svg"));
        // The full file name is needed: no extension guessing.
        QVERIFY(Bundle::resourcePath("shake_sound_male").isEmpty());
        QVERIFY(Bundle::resourcePath("missing.mp3").isEmpty());
        QVERIFY(Bundle::resourcePath("").isEmpty());
        // A string with no translation comes back as its own key.
        QCOMPARE(Bundle::localizedString("Loading..."), QStringLiteral("Loading..."));
        QCOMPARE(Bundle::localizedString("no such key"), QStringLiteral("no such key"));
        QVERIFY(!Bundle::version().isEmpty());
        QVERIFY(Bundle::urlSchemes().contains("ampora"));
    }

    void documentsFolderIsMadeOnDemand()
    {
        QTemporaryDir root;
        // The root is redirected, and the folder is expected to be named Documents beneath it.
        Documents::setRootForTesting(root.path());
        const QString expected = root.path() + "/Documents";
        QVERIFY(!QFileInfo::exists(expected));
        // Asking for the path creates the folder.
        QCOMPARE(Documents::path(), expected);
        QVERIFY(QFileInfo(expected).isDir());
        QCOMPARE(Documents::filePath("headImage.png"), expected + "/headImage.png");
        // An empty root gives back the default location.
        Documents::setRootForTesting({});
    }

    // A removal takes what writes cut short left beside the file (the file's name, a dot and six characters) and
    // nothing else of the folder.
    void removalTakesWhatUnfinishedWritesLeft_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("removed");
        // Only the exact file name, a dot and six characters match; every other row must survive.
        QTest::newRow("a temporary") << "IDCard.png.a1B2c3" << true;
        QTest::newRow("six characters of any kind") << "IDCard.png.-_.x9Z" << true;
        QTest::newRow("five characters") << "IDCard.png.a1B2c" << false;
        QTest::newRow("seven characters") << "IDCard.png.a1B2c3d" << false;
        QTest::newRow("no dot") << "IDCard.pngXa1B2c3" << false;
        QTest::newRow("the name's own dot is no wildcard") << "IDCardXpng.a1B2c3" << false;
        QTest::newRow("a longer name") << "oldIDCard.png.a1B2c3" << false;
        QTest::newRow("another file's") << "headImage.png.a1B2c3" << false;
    }
    void removalTakesWhatUnfinishedWritesLeft()
    {
        QFETCH(QString, name);
        QFETCH(bool, removed);
        QTemporaryDir root;
        for (const QString &file : { QStringLiteral("IDCard.png"), name }) {
            QFile f(root.filePath(file));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("\xFF\xD8");
        }
        // Removes the file and, per the table, any leftover temporary beside it.
        PrivateFile::remove(root.filePath("IDCard.png"));
        QVERIFY(!QFile::exists(root.filePath("IDCard.png")));
        QCOMPARE(QFile::exists(root.filePath(name)), !removed);
    }

    // Failures that hold for root too, which ignores file modes.
    void failedWriteKeepsTheOldFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("folder");
        // A folder where the file should go makes the write fail whatever the process's rights.
        QTest::newRow("a folder in the file's place") << "photo.jpg" << true;
        // The file's name fits; the temporary file's beside it is too long.
        QTest::newRow("no room for the temporary name") << QString(250, 'p') << false;
    }
    void failedWriteKeepsTheOldFile()
    {
        QFETCH(QString, name);
        QFETCH(bool, folder);
        QTemporaryDir root;
        const QString path = root.filePath(name);
        QFile old(path);
        if (folder) {
            QVERIFY(QDir().mkdir(path));
        } else {
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old");
            old.close();
        }
        // The failed write reports false and leaves the existing file or folder as it was.
        QVERIFY(!PrivateFile::write(path, "new"));
        QCOMPARE(QFileInfo(path).isDir(), folder);
        if (!folder)
            QCOMPARE(contents(path), QByteArray("old"));
        // Exactly one entry remains, so no temporary file was left behind.
        QCOMPARE(QDir(root.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestFoundation)
#include "tst_foundation.moc"
