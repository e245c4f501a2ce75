/*
 * Keeps preferences in an in-memory QVariantMap loaded from one JSON file, and rewrites the whole
 * file after each change. The singleton opens its default file lazily through ensureOpen on the
 * first read or write, unless open() was called first. Values pass through fromJson on load and
 * toJson on save, limited to booleans, 64-bit integers, strings and string lists. write() applies
 * a change and saves it, and it restores the previous map if saving throws.
 */
#include "PreferenceStore.h"

#include "Error.h"
#include "Logging.h"
#include "Paths.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <nlohmann/json.hpp>

using Json = nlohmann::ordered_json;

namespace {

// Only booleans, integers, strings and arrays made wholly of strings are accepted. Reals, objects,
// null and mixed arrays give nothing, so open() skips that key. Integers become qint64, the type
// getInt checks for.
std::optional<QVariant> fromJson(const Json &value)
{
    if (value.is_boolean())
        return QVariant(value.get<bool>());
    if (value.is_number_integer())
        return QVariant(qint64(value.get<std::int64_t>()));
    if (value.is_string())
        return QVariant(QString::fromStdString(value.get<std::string>()));
    if (value.is_array()) {
        QStringList list;
        for (const Json &item : value) {
            if (!item.is_string())
                return std::nullopt;
            list.append(QString::fromStdString(item.get<std::string>()));
        }
        return QVariant(list);
    }
    return std::nullopt;
}

// setInt always wraps a qint64, so integers arrive here as LongLong. Strings fall to the default
// branch and are written as text.
Json toJson(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::LongLong:
        return value.toLongLong();
    case QMetaType::QStringList: {
        Json list = Json::array();
        for (const QString &item : value.toStringList())
            list.push_back(item.toStdString());
        return list;
    }
    default:
        return value.toString().toStdString();
    }
}

} // namespace

PreferenceStore &PreferenceStore::instance()
{
    // A function-local static is built on first call, with initialization that is thread-safe
    // under C++11 rules.
    static PreferenceStore store;
    return store;
}

QString PreferenceStore::defaultFilePath()
{
    return QDir(Paths::dataDir()).filePath(QStringLiteral("preferences.json"));
}

void PreferenceStore::open(const QString &filePath)
{
    // The path and open flag are set before reading. A missing or unreadable file therefore still
    // leaves an open, empty store, which the next write creates at this path.
    m_path = filePath;
    m_values.clear();
    m_open = true;

    QFile file(filePath);
    if (!file.exists())
        return;
    QString problem;
    if (!file.open(QIODevice::ReadOnly)) {
        problem = file.errorString();
    } else {
        const QByteArray bytes = file.readAll();
        file.close();
        // Parsing with exceptions disabled yields a discarded value instead of throwing. That
        // value fails is_object, so malformed text takes the set-aside path.
        const Json document = Json::parse(bytes.constBegin(), bytes.constEnd(), nullptr, false);
        if (!document.is_object()) {
            problem = QStringLiteral("not a JSON object");
        } else {
            for (const auto &[key, value] : document.items()) {
                if (const auto converted = fromJson(value))
                    m_values.insert(QString::fromStdString(key), *converted);
                else
                    qCWarning(lcPreferences) << "Preference store: ignoring value of unknown type under"
                                             << QString::fromStdString(key);
            }
            // A successful load returns here, so only read and parse failures reach the rename
            // below.
            return;
        }
    }
    qCWarning(lcPreferences).noquote() << "Preference store unreadable:" << filePath << "-" << problem;
    // The unreadable file is moved aside under a local-time suffix. The next save then writes a
    // fresh file rather than overwriting it. The rename's result is not checked.
    const QString aside = filePath + QStringLiteral(".corrupt-")
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QFile::rename(filePath, aside);
}

void PreferenceStore::ensureOpen() const
{
    // Const getters may trigger the lazy load, hence the const_cast. The singleton itself is a
    // non-const static.
    if (!m_open)
        const_cast<PreferenceStore *>(this)->open(defaultFilePath());
}

bool PreferenceStore::contains(const QString &key) const
{
    ensureOpen();
    return m_values.contains(key);
}

std::optional<bool> PreferenceStore::getBool(const QString &key) const
{
    ensureOpen();
    // A missing key yields an invalid QVariant, so a missing key and a value of another type both
    // give nothing. For example, a key set with setString("3") read with getInt gives nothing.
    const QVariant value = m_values.value(key);
    if (value.typeId() != QMetaType::Bool)
        return std::nullopt;
    return value.toBool();
}

std::optional<qint64> PreferenceStore::getInt(const QString &key) const
{
    ensureOpen();
    const QVariant value = m_values.value(key);
    if (value.typeId() != QMetaType::LongLong)
        return std::nullopt;
    return value.toLongLong();
}

std::optional<QString> PreferenceStore::getString(const QString &key) const
{
    ensureOpen();
    const QVariant value = m_values.value(key);
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}

std::optional<QStringList> PreferenceStore::getStringList(const QString &key) const
{
    ensureOpen();
    const QVariant value = m_values.value(key);
    if (value.typeId() != QMetaType::QStringList)
        return std::nullopt;
    return value.toStringList();
}

void PreferenceStore::setBool(const QString &key, bool value)
{
    write(key, QVariant(value));
}

void PreferenceStore::setInt(const QString &key, qint64 value)
{
    write(key, QVariant(value));
}

void PreferenceStore::setString(const QString &key, const QString &value)
{
    write(key, QVariant(value));
}

void PreferenceStore::setStringList(const QString &key, const QStringList &value)
{
    write(key, QVariant(value));
}

void PreferenceStore::remove(const QString &key)
{
    write(key, std::nullopt);
}

QStringList PreferenceStore::keys() const
{
    ensureOpen();
    return m_values.keys();
}

void PreferenceStore::write(const QString &key, const std::optional<QVariant> &value)
{
    ensureOpen();
    // The whole map is copied so a failed save restores it exactly, including a key that was being
    // removed.
    const QVariantMap before = m_values;
    if (value)
        m_values.insert(key, *value);
    else
        m_values.remove(key);
    try {
        save();
    } catch (...) {
        m_values = before;
        throw;
    }
}

void PreferenceStore::save() const
{
    Json document = Json::object();
    for (auto it = m_values.constBegin(); it != m_values.constEnd(); ++it)
        document[it.key().toStdString()] = toJson(it.value());
    const std::string text = document.dump(2);

    // The data folder is created on demand. QSaveFile writes to a temporary file and replaces
    // m_path only on commit, so a failure leaves the old file.
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
        throw KestrovaError(QStringLiteral("Unable to save preferences: %1").arg(file.errorString()));
    file.write(text.data(), qint64(text.size()));
    if (!file.commit())
        throw KestrovaError(QStringLiteral("Unable to save preferences: %1").arg(file.errorString()));
}

// Example: exam 12, user 7 and type "CA" give "exam_order_12_7_CA".
QString PreferenceKeys::examOrder(qint64 examId, qint64 userId, const QString &assessmentType)
{
    return QStringLiteral("exam_order_%1_%2_%3").arg(examId).arg(userId).arg(assessmentType);
}
