/*
 * make encrypts a plain JSON document into a package file. inspect decrypts a package and reports
 * its status, package block, per-table column and row counts, image count, checksums and any
 * validation problem without touching the database. Both use the pass phrase from
 * --passphrase-file when given and otherwise the configured one. An unreadable file, a missing
 * pass phrase or a failed write surfaces as a KestrovaError, which runPackageCommand prints with
 * exit code 1.
 */
#include "CliArguments.h"
#include "CliOutput.h"
#include "Commands.h"
#include "DatabasePackageImporter.h"
#include "Error.h"
#include "JsonText.h"
#include "PackageChecksum.h"
#include "PackageMaker.h"
#include "PackagePassphrase.h"
#include "PassphraseOption.h"

#include <QFile>
#include <QSaveFile>

namespace {

const QString usage
    = QStringLiteral("Usage: kestrova-cli package make DOCUMENT.json -o OUT.vqd [--passphrase-file FILE]\n"
                     "       kestrova-cli package inspect PACKAGE [--passphrase-file FILE]");

// Reads the whole file as bytes. An open failure throws with the path and Qt's error text.
std::string readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw KestrovaError(QStringLiteral("Unable to read %1: %2").arg(path, file.errorString()));
    return file.readAll().toStdString();
}

// An empty value means no pass phrase is available, which is reported with the library's own
// message.
QByteArray configuredPassphrase()
{
    const std::optional<QByteArray> passphrase = PackagePassphrase::value();
    if (!passphrase)
        throw KestrovaError(PackagePassphrase::notConfiguredMessage());
    return *passphrase;
}

// Converts a package value tree to JSON recursively, keeping member order. Missing and null both
// become null, integers marked isBigInteger are written as reals, and strings and keys pass
// through validUtf8.
OrderedJson toOrderedJson(const PackageValue &value)
{
    switch (value.type()) {
    case PackageValue::Type::Missing:
    case PackageValue::Type::Null:
        return nullptr;
    case PackageValue::Type::Bool:
        return value.isTrue();
    case PackageValue::Type::Integer:
        return value.isBigInteger() ? OrderedJson(value.toReal())
                                    : OrderedJson(std::int64_t(value.toInteger()));
    case PackageValue::Type::Real:
        return value.toReal();
    case PackageValue::Type::String:
        return JsonText::validUtf8(value.string());
    case PackageValue::Type::Array: {
        OrderedJson array = OrderedJson::array();
        for (const PackageValue item : value.items())
            array.push_back(toOrderedJson(item));
        return array;
    }
    case PackageValue::Type::Object: {
        OrderedJson object = OrderedJson::object();
        for (const PackageValue::Member member : value.members())
            object[JsonText::validUtf8(member.key.string())] = toOrderedJson(member.value);
        return object;
    }
    }
    // Reached only for a type outside the listed cases.
    return nullptr;
}

// Counts the entries of question_images.images whether it is an array or an object; anything else,
// including absence, counts as 0.
qint64 imageCount(const PackageValue &questionImages)
{
    const PackageValue images = questionImages.member("images");
    return images.isArray() || images.isObject() ? qint64(images.size()) : 0;
}

// Lists schema tables in schema order, then data tables that the schema lacks. columns is null
// when the schema entry is not an object, and rows is null when data is not an array. For example,
// a table found only in data with 12 rows gives columns null and rows 12.
OrderedJson tables(const PackageValue &schema, const PackageValue &data)
{
    OrderedJson list = OrderedJson::array();
    const auto describe = [&](const PackageValue &key) {
        const std::string name = JsonText::validUtf8(key.string());
        const PackageValue definition = schema.member(name);
        const PackageValue rows = data.member(name);
        OrderedJson entry = OrderedJson::object();
        entry["name"] = name;
        entry["columns"]
            = definition.isObject() ? OrderedJson(definition.member("columns").size()) : OrderedJson(nullptr);
        entry["rows"] = rows.isArray() ? OrderedJson(rows.size()) : OrderedJson(nullptr);
        list.push_back(entry);
    };
    for (const PackageValue::Member member : schema.members())
        describe(member.key);
    for (const PackageValue::Member member : data.members()) {
        // Tables the schema names were already described by the first loop.
        if (schema.member(member.key.string()).isMissing())
            describe(member.key);
    }
    return list;
}

int make(const CliArguments &parsed)
{
    const std::optional<QString> output = parsed.option(QStringLiteral("-o"));
    if (parsed.positional().size() != 2 || !output)
        throw CliUsageError { usage };
    const std::string package
        = PackageMaker::makePackage(readFile(parsed.positional().at(1)), configuredPassphrase());
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves an existing file as it was.
    QSaveFile file(*output);
    // A short write counts as a failure, just as an open or commit error does.
    if (!file.open(QIODevice::WriteOnly)
        || file.write(package.data(), qint64(package.size())) != qint64(package.size()) || !file.commit())
        throw KestrovaError(QStringLiteral("Unable to write %1: %2").arg(*output, file.errorString()));
    CliOutput::printLine(QStringLiteral("Package written to %1.").arg(*output));
    return 0;
}

int inspect(const CliArguments &parsed)
{
    if (parsed.positional().size() != 2)
        throw CliUsageError { usage };
    // Read and decryption errors are not caught here; they reach runPackageCommand, which exits 1
    // without printing a report.
    PackageEnvelope envelope = PackageEnvelope::read(PackageBuffer(readFile(parsed.positional().at(1))));
    const PackageDocument document
        = DatabasePackageImporter::decryptPackage(std::move(envelope), configuredPassphrase());
    const PackageValue root = document.root();

    QString problem;
    // Only validation and checksum problems go into the report; problem stays empty when both
    // pass.
    try {
        DatabasePackageImporter::validatePackage(document);
        if (!DatabasePackageImporter::verifyChecksum(document))
            problem = QStringLiteral("Package verification failed. The file may be damaged or modified.");
    } catch (const KestrovaError &error) {
        problem = error.message();
    }

    OrderedJson report = OrderedJson::object();
    report["status"] = toOrderedJson(root.member("status"));
    report["package"] = toOrderedJson(root.member("package"));
    report["tables"] = tables(root.member("schema"), root.member("data"));
    report["imageCount"] = imageCount(root.member("question_images"));
    const PackageValue carried = root.member("package").member("checksum");
    // carried is the checksum stated in the package block, or null when absent. computed is
    // recalculated from the root, so the two can be compared side by side.
    report["checksum"]
        = { { "carried", carried.isAbsent() ? OrderedJson(nullptr) : OrderedJson(carried.textUtf8()) },
              { "computed", PackageChecksum::compute(root) } };
    report["problem"] = problem.isEmpty() ? OrderedJson(nullptr) : OrderedJson(problem.toStdString());
    CliOutput::printJson(report);
    // The report is printed even when there is a problem; only the exit code differs.
    return problem.isEmpty() ? 0 : 1;
}

} // namespace

int runPackageCommand(const QStringList &arguments)
{
    const QSet<QString> options = { QStringLiteral("-o"), PassphraseOption::name };
    const CliArguments parsed(arguments, options);
    // Checked before the pass phrase file is read, so a bad command line fails without touching
    // it.
    if (parsed.positional().isEmpty() || !parsed.unknown(options).isEmpty())
        throw CliUsageError { usage };
    // Applied before either action, so configuredPassphrase sees the override.
    PassphraseOption::apply(parsed);
    try {
        if (parsed.positional().first() == QLatin1String("make"))
            return make(parsed);
        if (parsed.positional().first() == QLatin1String("inspect"))
            return inspect(parsed);
    } catch (const KestrovaError &error) {
        CliOutput::printError(error.message());
        return 1;
    }
    // Reached for an action other than make or inspect.
    throw CliUsageError { usage };
}
