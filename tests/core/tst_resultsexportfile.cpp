/*
 * Tests ResultsExportFile. buildFilename and filterName look up names in an ExportFilters value
 * built in memory by filterLists. write serialises ScoreRecord rows into a JSON file in the test
 * environment's documents folder. Time comes from a ManualTimeSource installed through
 * TimeSource::setInstance, so exported_at can be predicted. scoreRecord fills every field with
 * fixed values, taking the first CA mark as the correct count capped at 15 and the total as that
 * mark plus 12.5.
 */
#include "DateTimeText.h"
#include "Error.h"
#include "ResultsExportFile.h"
#include "TestDatabase.h"
#include "TimeSource.h"

#include <QDir>
#include <QFile>
#include <QTest>

// Lets QTest table columns hold ExportSelection values.
Q_DECLARE_METATYPE(ExportSelection)

namespace {

// Builds a two-column filter row with the id first and the name second.
RowMap row(const QString &idColumn, const QVariant &id, const QString &nameColumn, const QVariant &name)
{
    RowMap row;
    row.insert(idColumn, id);
    row.insert(nameColumn, name);
    return row;
}

ExportFilters filterLists()
{
    ExportFilters filters;
    // The names contain spaces, slashes, brackets, an ampersand, dashes and a non-ASCII letter,
    // which the filename cases clean up.
    filters.classes = { row("class_id", qint64(1), "class_name", "JSS 1"),
        row("class_id", qint64(2), "class_name", "SS 2 (Gold)") };
    filters.sessions = { row("session_id", qint64(5), "session_name", "Year 5/6"),
        row("session_id", qint64(6), "session_name", "---"),
        row("session_id", QStringLiteral("7"), "session_name", QVariant()) };
    filters.terms = { row("term_id", qint64(1), "term_name", "First Term") };
    filters.departments = { row("dept_id", qint64(3), "dept_name", "Science & Arts"),
        row("dept_id", qint64(4), "dept_name", "Éco") };
    return filters;
}

ScoreRecord scoreRecord(qint64 studentId, const QString &subject, qint64 firstCaCorrect)
{
    ScoreRecord record;
    record.studentId = studentId;
    record.userId = 100 + studentId;
    record.studentName = QStringLiteral("Adé \"Ada\" Obi");
    record.fullName = record.studentName;
    record.registrationNumber = QStringLiteral("KST/001");
    record.classId = 1;
    record.className = QStringLiteral("JSS 1");
    record.departmentId = 3;
    record.departmentName = QStringLiteral("Science & Arts");
    record.subjectId = 7;
    record.subjectName = subject;
    record.sessionId = 5;
    record.sessionName = QStringLiteral("Year 5/6");
    record.termId = 1;
    record.termName = QStringLiteral("First Term");
    record.firstCaCorrect = firstCaCorrect;
    record.firstCa = double(std::min<qint64>(firstCaCorrect, 15));
    record.exam = 12.5;
    record.total = record.firstCa + record.exam;
    return record;
}

} // namespace

class TestResultsExportFile : public QObject
{
    Q_OBJECT

private slots:
    void filename_data()
    {
        QTest::addColumn<ExportSelection>("selection");
        QTest::addColumn<QString>("filename");
        // The selection fields are class, session, term and department ids. The filename joins
        // their cleaned names after scores_, with All_Departments when no department is chosen.
        // For example, "Year 5/6" becomes Year_5_6.
        QTest::newRow("all departments") << ExportSelection { 1, 5, 1,
            std::nullopt } << QStringLiteral("scores_JSS_1_Year_5_6_First_Term_All_Departments.json");
        // A run of symbols and spaces becomes one underscore: "Science & Arts" gives Science_Arts.
        QTest::newRow("department with symbols") << ExportSelection { 1, 5, 1,
            3 } << QStringLiteral("scores_JSS_1_Year_5_6_First_Term_Science_Arts.json");
        // "---" cleans to nothing but still adds a part, hence the doubled underscore.
        QTest::newRow("name of dashes leaves an empty part") << ExportSelection { 1, 6, 1,
            std::nullopt } << QStringLiteral("scores_JSS_1__First_Term_All_Departments.json");
        // "SS 2 (Gold)" loses its trailing bracket, and "Éco" loses its non-ASCII letter, leaving
        // co.
        QTest::newRow("trailing bracket") << ExportSelection { 2, 5, 1, 4 }
                                          << QStringLiteral("scores_SS_2_Gold_Year_5_6_First_Term_co.json");
        QTest::newRow("nothing chosen")
            << ExportSelection {} << QStringLiteral("scores_All_Departments.json");
        // Unknown ids and the null session name are left out entirely, not kept as empty parts.
        QTest::newRow("unknown ids and null name")
            << ExportSelection { 9, 7, 1, 9 } << QStringLiteral("scores_First_Term_All_Departments.json");
    }
    void filename()
    {
        QFETCH(ExportSelection, selection);
        QFETCH(QString, filename);
        QCOMPARE(ResultsExportFile::buildFilename(filterLists(), selection), filename);
    }

    // Ids are compared as text, so a string id "7" matches the number 7; no selection or an
    // unknown id gives an empty string.
    void filterNameMatchesIdsReadAsText()
    {
        const ExportFilters filters = filterLists();
        const QString id = QStringLiteral("session_id");
        const QString name = QStringLiteral("session_name");
        QCOMPARE(ResultsExportFile::filterName(filters.sessions, id, name, 5), QStringLiteral("Year 5/6"));
        QCOMPARE(ResultsExportFile::filterName(filters.sessions, id, name, std::nullopt), QString());
        QCOMPARE(ResultsExportFile::filterName(filters.sessions, id, name, 8), QString());
        QList<RowMap> textIds = { row(id, QStringLiteral("7"), name, QStringLiteral("Seven")) };
        QCOMPARE(ResultsExportFile::filterName(textIds, id, name, 7), QStringLiteral("Seven"));
    }

    void fileIsWrittenWhole()
    {
        TestEnvironment environment;
        // The clock starts at a fixed microsecond count and only moves when advanced.
        ManualTimeSource time(1'718'000'000'123'000);
        TimeSource::setInstance(&time);
        const ExportSelection selection { 1, 5, 1, std::nullopt };
        const QList<ScoreRecord> records
            = { scoreRecord(1, QStringLiteral("Biology"), 18), scoreRecord(1, QStringLiteral("English"), 3) };

        const QString path = ResultsExportFile::write(filterLists(), selection, records);
        const QString expectedPath = environment.documentsDir()
            + QStringLiteral("/scores_JSS_1_Year_5_6_First_Term_All_Departments.json");
        // write returns the full path of the file it wrote.
        QCOMPARE(path, expectedPath);

        QString recordText;
        for (const ScoreRecord &record : records) {
            if (!recordText.isEmpty())
                recordText += QStringLiteral(",\n");
            // The expected record text uses six-space indentation, escaped inner quotes, and é
            // kept as UTF-8. It takes marks from scoreRecord: 18 correct caps at 15 with a total
            // of 27.5, while 3 correct gives 3.0 with a total of 15.5.
            recordText
                += QStringLiteral("    {\n"
                                  "      \"student_id\": 1,\n"
                                  "      \"user_id\": 101,\n"
                                  "      \"student_name\": \"Adé \\\"Ada\\\" Obi\",\n"
                                  "      \"full_name\": \"Adé \\\"Ada\\\" Obi\",\n"
                                  "      \"registration_number\": \"KST/001\",\n"
                                  "      \"class_id\": 1,\n"
                                  "      \"class_name\": \"JSS 1\",\n"
                                  "      \"department_id\": 3,\n"
                                  "      \"department_name\": \"Science & Arts\",\n"
                                  "      \"subject_id\": 7,\n"
                                  "      \"subject_name\": \"%1\",\n"
                                  "      \"session_id\": 5,\n"
                                  "      \"session_name\": \"Year 5/6\",\n"
                                  "      \"term_id\": 1,\n"
                                  "      \"term_name\": \"First Term\",\n"
                                  "      \"first_ca_correct\": %2,\n"
                                  "      \"second_ca_correct\": 0,\n"
                                  "      \"exam_correct\": 0,\n"
                                  "      \"first_ca\": %3,\n"
                                  "      \"second_ca\": 0.0,\n"
                                  "      \"exam\": 12.5,\n"
                                  "      \"total\": %4\n"
                                  "    }")
                       .arg(record.subjectName)
                       .arg(record.firstCaCorrect)
                       .arg(record.firstCaCorrect == 18 ? QStringLiteral("15.0") : QStringLiteral("3.0"),
                           record.firstCaCorrect == 18 ? QStringLiteral("27.5") : QStringLiteral("15.5"));
        }
        // student_count is 1 because both records share student 1, while scores still lists each
        // record. With no department, department_id is null and department_name is empty, and
        // whole-number doubles print with .0.
        const QString expected
            = QStringLiteral("{\n"
                             "  \"export_info\": {\n"
                             "    \"exported_at\": \"%1\",\n"
                             "    \"filename\": \"scores_JSS_1_Year_5_6_First_Term_All_Departments.json\",\n"
                             "    \"class_id\": 1,\n"
                             "    \"session_id\": 5,\n"
                             "    \"term_id\": 1,\n"
                             "    \"department_id\": null,\n"
                             "    \"class_name\": \"JSS 1\",\n"
                             "    \"session_name\": \"Year 5/6\",\n"
                             "    \"term_name\": \"First Term\",\n"
                             "    \"department_name\": \"\"\n"
                             "  },\n"
                             "  \"student_count\": 1,\n"
                             "  \"scores\": [\n"
                             "%2\n"
                             "  ]\n"
                             "}")
                  .arg(localDateTimeText(time.nowMicroseconds()), recordText);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(file.readAll()), expected);
        file.close();

        // A second export of the same filters replaces the file and leaves nothing else.
        time.advance(1000);
        // After the clock moves on 1000 microseconds, the same selection maps to the same path and
        // the file is replaced.
        QCOMPARE(ResultsExportFile::write(filterLists(), selection, records.mid(0, 1)), path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray second = file.readAll();
        QVERIFY(second.contains(
            "\"exported_at\": \"" + localDateTimeText(time.nowMicroseconds()).toUtf8() + "\""));
        // The second export holds only the Biology record, so the old content must be gone.
        QVERIFY(!second.contains("English"));
        // Exactly one file remains, so no temporary or backup copy is left behind.
        QCOMPARE(QDir(environment.documentsDir()).entryList(QDir::Files).size(), 1);
        // The installed instance points at a local object, so it is cleared before the test
        // returns.
        TimeSource::setInstance(nullptr);
    }

    void unwritableFolderFails()
    {
        TestEnvironment environment;
        // With the documents folder removed, write must throw KestrovaError instead of returning a
        // path.
        QVERIFY(QDir(environment.documentsDir()).removeRecursively());
        QVERIFY_THROWS_EXCEPTION(KestrovaError,
            ResultsExportFile::write(filterLists(), ExportSelection { 1, 5, 1, std::nullopt },
                { scoreRecord(1, QStringLiteral("Biology"), 1) }));
    }
};

QTEST_GUILESS_MAIN(TestResultsExportFile)
#include "tst_resultsexportfile.moc"
