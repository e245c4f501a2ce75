// Import benchmark: a generated package of a million rows (students, questions, exam
// answers) imported end to end, against the floor: SQLite inserting the same rows with
// one prepared statement per table in one transaction, on a file with the same settings
// as the import's new database. Each measurement runs in a process of its own, so that
// its peak resident memory is its own.
//
//   bench_package [ROWS] [WORK_FOLDER]     (defaults: 1000000, bench/out/package)
#include "BenchSchool.h"
#include "Database.h"
#include "DatabasePackageImporter.h"
#include "PackageMaker.h"
#include "PackagePassphrase.h"
#include "Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTextStream>

#include <cstdio>
#include <sqlite3.h>

namespace {

// The same phrase makes the package in main and is set as the override in the import child, so the
// child can open what the parent wrote.
const QByteArray passphrase = QByteArrayLiteral("benchmark pass phrase of the generated school");

// Resident memory now, in MiB.
double residentMegabytes()
{
    // The second field of statm is the resident page count; it is scaled by 4096 bytes a page and
    // then to MiB. Any read failure answers 0.
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    return statm.readAll().split(' ').value(1).toDouble() * 4096.0 / (1024.0 * 1024.0);
}

// Peak resident memory of this process, in KiB (VmHWM: unlike getrusage, it does not
// carry over the peak of the parent that started this process).
long peakResidentKilobytes()
{
    // The VmHWM line reads like "VmHWM:   123456 kB"; the number after the label is returned in
    // KiB, and 0 if the line or the file is absent.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return 0;
}

// Exits with status 1, which child() in the parent process treats as failure of that measurement.
void fail(const QString &message)
{
    QTextStream(stderr) << message << Qt::endl;
    std::exit(1);
}

// Points the data and documents folders and the passphrase at the benchmark's own, so the import
// writes into the work folder. The first output line is "seconds peakKiB rows" and each further
// line is one phase; main parses exactly that layout.
int runImport(const QString &file, const QString &dataDir)
{
    Paths::setDataDirOverride(dataDir);
    Paths::setDocumentsDirOverride(QDir(dataDir).filePath(QStringLiteral("documents")));
    PackagePassphrase::setOverride(passphrase);
    QElapsedTimer timer;
    timer.start();
    QStringList phases;
    qint64 last = 0;
    QString step;
    // Each progress text closes the step before it, recording its duration and the resident memory
    // at that moment; the last step is closed after importPackage returns.
    const auto onProgress = [&](const QString &text) {
        const qint64 now = timer.nsecsElapsed();
        if (!step.isEmpty())
            phases.append(QStringLiteral("%1 %2 s (resident %3 MiB)")
                              .arg(step)
                              .arg(double(now - last) / 1e9, 0, 'f', 3)
                              .arg(residentMegabytes(), 0, 'f', 0));
        step = text;
        last = now;
    };
    const DatabaseImportResult result = DatabasePackageImporter::importPackage(file, onProgress);
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    phases.append(
        QStringLiteral("%1 %2 s").arg(step).arg(double(timer.nsecsElapsed() - last) / 1e9, 0, 'f', 3));
    if (!result.success)
        fail(result.message);
    QTextStream(stdout) << seconds << ' ' << peakResidentKilobytes() << ' ' << result.totalRows << '\n'
                        << phases.join(QLatin1Char('\n')) << Qt::endl;
    return 0;
}

// All rows are generated into memory before the timer starts, so only table creation and inserts
// inside one transaction are timed.
int runFloor(std::int64_t rows, const QString &dataDir)
{
    const std::vector<BenchSchool::Table> tables = BenchSchool::tables(rows);
    std::vector<std::vector<std::vector<BenchSchool::Value>>> values(tables.size());
    for (std::size_t t = 0; t < tables.size(); ++t) {
        values[t].reserve(std::size_t(tables[t].rowCount));
        for (std::int64_t i = 0; i < tables[t].rowCount; ++i)
            values[t].push_back(tables[t].row(i));
    }
    QDir().mkpath(dataDir);
    const QString path = QDir(dataDir).filePath(QStringLiteral("floor.db"));
    QFile::remove(path);
    auto database = Database::open(path);
    database->executeScript(QStringLiteral("PRAGMA journal_mode = MEMORY; PRAGMA synchronous = OFF"));
    // Tables are created from the same schema through the importer's own createTableFromSchema, so
    // the floor inserts into identically declared tables.
    const PackageDocument schema = PackageDocument::read(BenchSchool::schemaJson());

    QElapsedTimer timer;
    timer.start();
    database->executeScript(QStringLiteral("BEGIN"));
    for (const PackageValue::Member member : schema.root().members())
        DatabasePackageImporter::createTableFromSchema(
            *database, QString::fromStdString(member.key.string()), member.value);
    for (std::size_t t = 0; t < tables.size(); ++t) {
        QStringList quoted;
        for (const std::string &column : tables[t].columns)
            quoted.append(QString::fromStdString(column));
        // For questions this gives "INSERT INTO questions (id, exam_id, ...) VALUES (?, ?, ...)"
        // with 12 placeholders; repeating "?, " and chopping 2 chars drops the trailing ", ".
        const QByteArray sql
            = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(QString::fromStdString(tables[t].name), quoted.join(QLatin1String(", ")),
                      QStringLiteral("?, ").repeated(quoted.size()).chopped(2))
                  .toUtf8();
        sqlite3_stmt *statement = nullptr;
        sqlite3_prepare_v2(database->handle(), sql.constData(), int(sql.size()), &statement, nullptr);
        for (const auto &row : values[t]) {
            for (std::size_t c = 0; c < row.size(); ++c) {
                const int index = int(c + 1);
                // Binds by the type the variant holds. SQLITE_STATIC means SQLite keeps the
                // pointer without copying, so the string must stay unchanged until the step;
                // values[t] holds it for the whole loop.
                if (const auto *integer = std::get_if<std::int64_t>(&row[c]))
                    sqlite3_bind_int64(statement, index, *integer);
                else if (const auto *real = std::get_if<double>(&row[c]))
                    sqlite3_bind_double(statement, index, *real);
                else if (const auto *text = std::get_if<std::string>(&row[c]))
                    sqlite3_bind_text(statement, index, text->data(), int(text->size()), SQLITE_STATIC);
                else
                    sqlite3_bind_null(statement, index);
            }
            if (sqlite3_step(statement) != SQLITE_DONE)
                fail(QString::fromUtf8(sqlite3_errmsg(database->handle())));
            // Reset lets the same statement run again; every column is rebound on the next row, so
            // no stale binding carries over.
            sqlite3_reset(statement);
        }
        sqlite3_finalize(statement);
    }
    database->executeScript(QStringLiteral("COMMIT"));
    QTextStream(stdout) << double(timer.nsecsElapsed()) / 1e9 << Qt::endl;
    return 0;
}

// Reruns this same executable with the given mode and waits without a timeout. Its stderr is
// forwarded, and its stdout is returned as trimmed lines. A crash or a nonzero exit ends the
// parent as well.
QStringList child(const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QCoreApplication::applicationFilePath(), arguments);
    if (!process.waitForFinished(-1) || process.exitCode() != 0)
        fail(QStringLiteral("%1 failed").arg(arguments.first()));
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed().split(QLatin1Char('\n'));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments().mid(1);
    // --import and --floor are the modes the parent starts in child processes, each measured in a
    // process of its own.
    if (arguments.value(0) == QLatin1String("--import"))
        return runImport(arguments.value(1), arguments.value(2));
    if (arguments.value(0) == QLatin1String("--floor"))
        return runFloor(arguments.value(1).toLongLong(), arguments.value(2));

    const std::int64_t rows = arguments.size() > 0 ? arguments.at(0).toLongLong() : 1000000;
    const QString work
        = QDir(arguments.size() > 1 ? arguments.at(1) : QStringLiteral("bench/out/package")).absolutePath();
    // The work folder is wiped first, so the package file and both databases always start fresh.
    QDir(work).removeRecursively();
    QDir().mkpath(work);
    const QString packageFile = QDir(work).filePath(QStringLiteral("school.vqd"));
    {
        QTextStream(stdout) << "Generating a package of " << rows << " rows..." << Qt::endl;
        const std::string package
            = PackageMaker::makePackage(BenchSchool::document(BenchSchool::tables(rows)), passphrase);
        QFile file(packageFile);
        if (!file.open(QIODevice::WriteOnly)
            || file.write(package.data(), qint64(package.size())) != qint64(package.size()))
            fail(file.errorString());
    }
    const double packageMegabytes = double(QFileInfo(packageFile).size()) / (1024.0 * 1024.0);

    const QStringList import
        = child({ QStringLiteral("--import"), packageFile, QDir(work).filePath(QStringLiteral("data")) });
    const QStringList figures = import.first().split(QLatin1Char(' '));
    const double importSeconds = figures.at(0).toDouble();
    // VmHWM arrives in KiB; dividing by 1024 gives MiB to compare with the package size.
    const double peakMegabytes = figures.at(1).toDouble() / 1024.0;
    const double floorSeconds = child(
        { QStringLiteral("--floor"), QString::number(rows), QDir(work).filePath(QStringLiteral("floor")) })
                                    .first()
                                    .toDouble();

    QTextStream out(stdout);
    out.setRealNumberNotation(QTextStream::FixedNotation);
    out.setRealNumberPrecision(2);
    // Both ratios put the import over the floor and the peak memory over the file size; a ratio of
    // 1.00 means equal.
    out << "Rows imported:           " << figures.at(2) << "\n"
        << "Package file:            " << packageMegabytes << " MiB\n"
        << "Import, end to end:      " << importSeconds << " s\n"
        << "Floor (SQLite inserts):  " << floorSeconds << " s\n"
        << "Import / floor:          " << importSeconds / floorSeconds << " (goal <= 1.50)\n"
        << "Peak resident memory:    " << peakMegabytes << " MiB\n"
        << "Peak memory / file size: " << peakMegabytes / packageMegabytes << " (goal <= 2.50)\n"
        << "Import phases:\n  " << import.mid(1).join(QStringLiteral("\n  ")) << Qt::endl;
    return 0;
}
