// Times the result sheet, the dashboard and the whole-class export on a generated school,
// on the database as a package leaves it and again with the supporting indexes, through
// the same calls on the same shared handle. Two schools: one whose tables have no key and
// no index at all, one with the usual integer primary keys.
//
//   bench_results [--repeat N] [--keep DIR]
#include "Error.h"
#include "GeneratedSchool.h"
#include "JsonOutput.h"
#include "LocalDB.h"
#include "Paths.h"
#include "ResultExportService.h"
#include "ResultService.h"
#include "SupportingIndexes.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

void print(const QString &line)
{
    std::printf("%s\n", qPrintable(line));
    // Flushing after each line lets progress show at once even when stdout is a pipe.
    std::fflush(stdout);
}

// The output is kept so runs with and without indexes can be compared for identical results.
struct Timing
{
    double medianMs = 0.0;
    std::string output;
};

// Runs `work` `repeat` times; answers the median time and the last output.
Timing measure(int repeat, const std::function<std::string()> &work)
{
    QList<double> times;
    Timing timing;
    for (int i = 0; i < repeat; ++i) {
        QElapsedTimer timer;
        timer.start();
        timing.output = work();
        times.append(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    // The times are sorted and the middle one taken: for 5 runs the third, for an even count the
    // upper of the two middle ones.
    timing.medianMs = times.at(times.size() / 2);
    return timing;
}

void dropSupportingIndexes(Database &database)
{
    // Each index is dropped by its prefixed, quoted name; IF EXISTS ignores any that is absent.
    for (const SupportingIndexes::IndexDefinition &index : SupportingIndexes::definitions())
        database.executeScript(
            QStringLiteral("DROP INDEX IF EXISTS \"%1\"").arg(SupportingIndexes::namePrefix + index.name));
}

QString milliseconds(double value)
{
    // 1534.2 ms prints as "1.53 s" and 842.5 as "842.50 ms".
    return value >= 1000.0 ? QStringLiteral("%1 s").arg(value / 1000.0, 0, 'f', 2)
                           : QStringLiteral("%1 ms").arg(value, 0, 'f', 2);
}

struct Measured
{
    Timing resultSheet;
    Timing dashboard;
    Timing classExport;
};

// Each measurement returns the JSON dump as its output, so the same-result check compares the full
// text of what the services returned.
Measured measureAll(const GeneratedSchool &school, int quickRepeat, int exportRepeat)
{
    Measured measured;
    measured.resultSheet = measure(quickRepeat,
        [&school] { return ResultService::getStudentResults(school.sampleStudentId)->toJson().dump(); });
    measured.dashboard = measure(quickRepeat,
        [&school] { return LocalDB::getStudentDashboard(school.dashboardStudentId)->toJson().dump(); });
    qint64 records = 0;
    // records is captured by reference and ends up holding the size from the last run of the
    // export.
    measured.classExport = measure(exportRepeat, [&school, &records] {
        const QList<ScoreRecord> list = ResultExportService::getAllStudentResults(
            school.largestClassId, std::nullopt, school.currentSessionId, school.currentTermId);
        records = list.size();
        OrderedJson all = OrderedJson::array();
        for (const ScoreRecord &record : list)
            all.push_back(record.toJson());
        return all.dump();
    });
    print(QStringLiteral("    export records: %1").arg(records));
    return measured;
}

void report(const QString &label, const Timing &without, const Timing &with)
{
    // A negative width left-aligns the label; the speed-up divides the median without indexes by
    // the median with them.
    print(QStringLiteral("  %1 %2 %3 %4x   same result: %5")
              .arg(label, -34)
              .arg(milliseconds(without.medianMs), 12)
              .arg(milliseconds(with.medianMs), 12)
              .arg(without.medianMs / with.medianMs, 8, 'f', 1)
              .arg(without.output == with.output ? QStringLiteral("yes") : QStringLiteral("NO")));
}

void runSchool(const QString &folder, const QString &title, bool primaryKeys, int repeat)
{
    // The data folder override, closing the shared handle and removing its file make each school
    // start from an empty database.
    QDir().mkpath(folder);
    Paths::setDataDirOverride(folder);
    LocalDB::closeDatabase();
    QFile::remove(LocalDB::databasePath());

    print(QStringLiteral("== %1 ==").arg(title));
    GeneratedSchool school;
    {
        QElapsedTimer timer;
        timer.start();
        // Generation uses a handle of its own, closed before LocalDB opens the same file.
        const auto database = Database::open(LocalDB::databasePath());
        school = generateSchool(*database, SchoolShape(), primaryKeys);
        database->close();
        print(QStringLiteral("  generated in %1: %2 students, %3 examinations, %4 questions, %5 attempts, %6 "
                             "answers; file %7 MB")
                  .arg(milliseconds(double(timer.elapsed())))
                  .arg(school.studentsCount)
                  .arg(school.examsCount)
                  .arg(school.questionsCount)
                  .arg(school.attemptsCount)
                  .arg(school.answersCount)
                  .arg(double(QFileInfo(LocalDB::databasePath()).size()) / 1e6, 0, 'f', 1));
    }

    // The first open adds the supporting indexes; drop them to time the database as imported.
    QElapsedTimer timer;
    timer.start();
    const auto database = LocalDB::getDB();
    print(QStringLiteral("  first open with supporting indexes created: %1")
              .arg(milliseconds(double(timer.elapsed()))));
    dropSupportingIndexes(*database);

    print(QStringLiteral("  without supporting indexes (result sheet of student %1, dashboard of student %2, "
                         "export of class %3):")
              .arg(school.sampleStudentId)
              .arg(school.dashboardStudentId)
              .arg(school.largestClassId));
    // Without indexes the class export runs once, since it is the slowest; with indexes it repeats
    // like the others.
    const Measured without = measureAll(school, repeat, 1);

    timer.restart();
    // Recreates the indexes on the same shared handle, so the second pass differs only by them.
    SupportingIndexes::ensure(*database);
    print(QStringLiteral("  supporting indexes created in %1").arg(milliseconds(double(timer.elapsed()))));
    print(QStringLiteral("  with supporting indexes:"));
    const Measured with = measureAll(school, repeat, repeat);

    print(QStringLiteral("  %1 %2 %3 %4")
              .arg(QString(), -34)
              .arg(QStringLiteral("without"), 12)
              .arg(QStringLiteral("with"), 12)
              .arg(QStringLiteral("speed-up"), 9));
    report(QStringLiteral("result sheet (one student)"), without.resultSheet, with.resultSheet);
    report(QStringLiteral("dashboard (exams not begun)"), without.dashboard, with.dashboard);
    report(QStringLiteral("class export (largest class)"), without.classExport, with.classExport);
    // Closing the shared handle lets the next school point LocalDB at its own folder and file.
    LocalDB::closeDatabase();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    // Turns off debug logging in the application's categories so only the benchmark lines are
    // printed.
    QLoggingCategory::setFilterRules(QStringLiteral("kestrova.*.debug=false"));
    const QStringList arguments = QCoreApplication::arguments();
    int repeat = 5;
    QString keep;
    // Options are read as flag-value pairs; a flag given as the last argument has no value and is
    // ignored, and --repeat never goes below 1.
    for (qsizetype i = 1; i + 1 < arguments.size(); ++i) {
        if (arguments.at(i) == QLatin1String("--repeat"))
            repeat = std::max(1, arguments.at(i + 1).toInt());
        if (arguments.at(i) == QLatin1String("--keep"))
            keep = arguments.at(i + 1);
    }

    QTemporaryDir temporary;
    // Without --keep the temporary folder is removed when main returns; with it, both schools'
    // databases stay in the given folder.
    const QString root = keep.isEmpty() ? temporary.path() : QDir(keep).absolutePath();
    // Each school gets its own subfolder; a KestrovaError prints its message to stderr and exits
    // with 1.
    try {
        runSchool(root + QStringLiteral("/no-keys"), QStringLiteral("School without keys or indexes"), false,
            repeat);
        runSchool(root + QStringLiteral("/primary-keys"), QStringLiteral("School with integer primary keys"),
            true, repeat);
    } catch (const KestrovaError &error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.message()));
        return 1;
    }
    return 0;
}
