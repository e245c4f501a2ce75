/*
 * Drives the package importer end to end with edited fixture documents and checks how the
 * question_images section becomes files under exam_images and image paths in the questions table.
 * Each test builds a fresh TestEnvironment, changes the fixture document and passes it to import.
 * import writes the package and keeps only the image progress messages. images and fileBytes then
 * read back the database column and the saved file. init and cleanup wrap every test with the
 * fixture passphrase override and clear it afterwards.
 */
#include "DatabasePackageImporter.h"
#include "LocalDB.h"
#include "PackageFixture.h"
#include "PackagePassphrase.h"
#include "TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace PackageFixture;

class TestQuestionImages : public QObject
{
    Q_OBJECT

    struct Run
    {
        DatabaseImportResult result;
        QStringList imageProgress;
    };

    static Run import(const TestEnvironment &environment, const OrderedJson &plain)
    {
        // The package always goes to the same file name in the environment's data directory, so
        // each test relies on its own environment to stay separate.
        const QString path = QDir(environment.dataDir()).filePath(QStringLiteral("school.vqd"));
        writeFile(path, package(plain));
        Run run;
        run.result = DatabasePackageImporter::importPackage(path, [&run](const QString &text) {
            // The callback receives every progress message, and only those with this prefix are
            // kept, so tests can compare image messages in order without depending on any other
            // progress text.
            if (text.startsWith(QLatin1String("Importing question image")))
                run.imageProgress.append(text);
        });
        return run;
    }

    static QStringList images()
    {
        QStringList values;
        // Rows are ordered by id, so positions in the returned list stay stable and can be
        // compared with the expected lists below.
        for (const RowMap &row :
            LocalDB::getDB()->query(QStringLiteral("SELECT image FROM questions ORDER BY id")))
            values.append(row.value(QStringLiteral("image")).toString());
        return values;
    }

    static QByteArray fileBytes(const QString &path)
    {
        QFile file(path);
        // A missing or unreadable file yields an empty array, so the comparison fails instead of
        // the test crashing.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    void init() { PackagePassphrase::setOverride(passphrase); }
    void cleanup() { PackagePassphrase::setOverride(std::nullopt); }

    void arrayAndObjectFormsAgree_data()
    {
        QTest::addColumn<bool>("objectForm");
        QTest::newRow("array") << false;
        QTest::newRow("object") << true;
    }

    void arrayAndObjectFormsAgree()
    {
        QFETCH(bool, objectForm);
        TestEnvironment environment;
        OrderedJson plain = document();
        const std::string png = pixelPng;
        if (objectForm) {
            // The object form keys each image by its path with the data URL as the value, while
            // the array form sets contents on the first entry of the fixture's list. Both forms
            // must produce the same file and the same rows.
            plain["question_images"]["images"] = OrderedJson::object();
            plain["question_images"]["images"]["uploads/questions/q12.png"] = "data:image/png;base64," + png;
        } else {
            plain["question_images"]["images"][0]["contents"] = "data:image/png;base64," + png;
        }
        const Run run = import(environment, plain);
        QVERIFY2(run.result.success, qPrintable(run.result.message));
        QCOMPARE(run.result.imageCount, 1);
        const QString saved
            = QDir(environment.documentsDir()).filePath(QStringLiteral("exam_images/q12.png"));
        // The saved bytes match only if the data URL prefix is stripped before base64 decoding.
        QCOMPARE(fileBytes(saved), QByteArray::fromBase64(QByteArray::fromStdString(png)));
        // The first question now points at the saved file, the second keeps
        // /uploads/questions/q12.png and the third stays empty.
        QCOMPARE(images(), QStringList({ saved, QStringLiteral("/uploads/questions/q12.png"), QString() }));
    }

    void skippedPictures()
    {
        TestEnvironment environment;
        OrderedJson plain = document();
        // Of these nine entries only three are written: the two one.png files and dir/trailing/,
        // whose last segment becomes the file name. The .. path, the empty path, the empty,
        // invalid or missing contents and the bare string are skipped without failing the import.
        plain["question_images"]["images"] = OrderedJson::parse(R"j([
            {"path": "a/one.png", "contents": "AAEC"},
            {"path": "b/one.png", "contents": "  AwQF  "},
            {"path": "x/..", "contents": "AAEC"},
            {"path": "", "contents": "AAEC"},
            {"path": "c/empty.png", "contents": ""},
            {"path": "c/bad.png", "contents": "***"},
            {"path": "c/none.png"},
            "not an object",
            {"path": "dir/trailing/", "contents": "AAEC"}
        ])j");
        plain["data"]["questions"][0]["image"] = "a/one.png";
        plain["data"]["questions"][1]["image"] = "b/one.png";
        const Run run = import(environment, plain);
        QVERIFY2(run.result.success, qPrintable(run.result.message));
        QCOMPARE(run.result.imageCount, 3);
        QCOMPARE(run.imageProgress,
            QStringList({ "Importing question image: one.png", "Importing question image: one.png",
                "Importing question image: trailing" }));
        const QString shared
            = QDir(environment.documentsDir()).filePath(QStringLiteral("exam_images/one.png"));
        // Both one.png entries land on the same file, and the second one's bytes win, with the
        // whitespace around its base64 trimmed. Both questions then point at that one file.
        QCOMPARE(fileBytes(shared), QByteArray("\x03\x04\x05"));
        QCOMPARE(images().mid(0, 2), QStringList({ shared, shared }));
    }

    void withoutQuestionsTableFilesAreStillWritten()
    {
        TestEnvironment environment;
        OrderedJson plain = document();
        // With the questions table removed from both schema and data, images are still saved and
        // counted.
        plain["schema"].erase("questions");
        plain["data"].erase("questions");
        const Run run = import(environment, plain);
        QVERIFY2(run.result.success, qPrintable(run.result.message));
        QCOMPARE(run.result.imageCount, 1);
        QVERIFY(
            QFile::exists(QDir(environment.documentsDir()).filePath(QStringLiteral("exam_images/q12.png"))));
    }

    void withoutImagesNoFolderIsCreated_data()
    {
        QTest::addColumn<bool>("asNull");
        QTest::newRow("missing") << false;
        QTest::newRow("null") << true;
    }

    void withoutImagesNoFolderIsCreated()
    {
        QFETCH(bool, asNull);
        TestEnvironment environment;
        OrderedJson plain = document();
        // An absent question_images key and a null one must both count zero images and leave no
        // exam_images directory behind.
        if (asNull)
            plain["question_images"] = nullptr;
        else
            plain.erase("question_images");
        const Run run = import(environment, plain);
        QVERIFY2(run.result.success, qPrintable(run.result.message));
        QCOMPARE(run.result.imageCount, 0);
        QVERIFY(!QDir(environment.documentsDir()).exists(QStringLiteral("exam_images")));
    }
};

QTEST_GUILESS_MAIN(TestQuestionImages)
#include "tst_questionimages.moc"
