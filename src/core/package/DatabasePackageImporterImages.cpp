/*
 * Imports the question images that a package carries. The `images` value under `question_images`
 * is either an array of objects with `path` and `contents`, or an object whose keys are paths and
 * whose values are contents. Each pair with non-empty texts goes to saveQuestionImage, which
 * decodes the base64 contents, writes them under their bare file name into exam_images and
 * repoints `questions.image` from the package path to the written file. importQuestionImages adds
 * up the 1 or 0 that each save answers.
 */
#include "Base64.h"
#include "Database.h"
#include "DatabasePackageImporter.h"
#include "Error.h"
#include "Logging.h"
#include "Paths.h"

#include <QDir>
#include <QSaveFile>

namespace {

// The last component of a picture's path; both slashes separate, trailing ones are ignored.
QString fileNameOf(const QString &path)
{
    // Example: "pics\q1.png" and "pics/q1.png/" both give "q1.png", while "///" gives an empty
    // name.
    const QStringList parts = path.split(QRegularExpression(QStringLiteral("[/\\\\]")), Qt::SkipEmptyParts);
    return parts.isEmpty() ? QString() : parts.last();
}

} // namespace

QString DatabasePackageImporter::imagesFolder()
{
    const QString documents = Paths::documentsDir();
    if (documents.isEmpty())
        throw KestrovaError(QStringLiteral("Unable to find the documents folder."));
    return QDir(documents).filePath(QStringLiteral("exam_images"));
}

qint64 DatabasePackageImporter::importQuestionImages(
    const PackageDocument &document, Database &database, const Progress &onProgress)
{
    const PackageValue questionImages = document.root().member("question_images");
    // A package without images returns 0 before the folder is looked up or created.
    if (!questionImages.isObject())
        return 0;
    const PackageValue images = questionImages.member("images");
    if (images.isAbsent())
        return 0;
    const QString folder = imagesFolder();
    if (!QDir().mkpath(folder))
        throw KestrovaError(QStringLiteral("Unable to create the folder %1.").arg(folder));

    qint64 count = 0;
    if (images.isArray()) {
        // Entries that are not objects, lack either member or have empty text are skipped without
        // being counted.
        for (const PackageValue image : images.items()) {
            if (!image.isObject())
                continue;
            const PackageValue path = image.member("path");
            const PackageValue contents = image.member("contents");
            if (path.isAbsent() || contents.isAbsent())
                continue;
            const QString pathText = path.text();
            const QString contentsText = contents.text();
            if (!pathText.isEmpty() && !contentsText.isEmpty())
                count += saveQuestionImage(pathText, contentsText, folder, database, onProgress);
        }
    } else if (images.isObject()) {
        for (const PackageValue::Member image : images.members()) {
            if (image.value.isAbsent())
                continue;
            const QString pathText = image.key.text();
            const QString contentsText = image.value.text();
            if (!pathText.isEmpty() && !contentsText.isEmpty())
                count += saveQuestionImage(pathText, contentsText, folder, database, onProgress);
        }
    }
    return count;
}

int DatabasePackageImporter::saveQuestionImage(const QString &path, const QString &contents,
    const QString &folder, Database &database, const Progress &onProgress)
{
    QString encoded = contents.trimmed();
    // Everything up to the last comma is dropped, so "data:image/png;base64,AAAA" keeps only
    // "AAAA"; text without a comma is decoded whole.
    const qsizetype comma = encoded.lastIndexOf(QLatin1Char(','));
    if (comma >= 0)
        encoded = encoded.mid(comma + 1);
    const auto bytes = Base64::decode(encoded.toStdString());
    if (!bytes)
        return 0;
    const QString name = fileNameOf(path);
    // "." and ".." would name the folder itself or its parent rather than a file inside it, so
    // they are refused.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return 0;
    if (onProgress)
        onProgress(QStringLiteral("Importing question image: %1").arg(name));

    const QString filePath = QDir::toNativeSeparators(folder + QLatin1Char('/') + name);
    // QSaveFile replaces the target only on commit, so a failed write leaves an existing file of
    // that name as it was. Two paths with the same file name end up in one file, the later one
    // winning.
    QSaveFile file(filePath);
    if (!file.open(QIODevice::WriteOnly)
        || file.write(bytes->data(), qint64(bytes->size())) != qint64(bytes->size()) || !file.commit()) {
        qCDebug(lcImport).noquote() << "Question image" << name << "not written:" << file.errorString();
        return 0;
    }
    try {
        // A failed link is only logged: the file is already written, so the image still counts.
        if (database.queryOne(
                QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name='questions'")))
            database.execute(QStringLiteral("UPDATE \"questions\" SET \"image\" = ? WHERE \"image\" = ?"),
                { filePath, path });
    } catch (const DatabaseError &error) {
        qCDebug(lcImport).noquote() << "Question image" << name << "not linked:" << error.message();
    }
    return 1;
}
