// The persistent key–value preference store: typed values (boolean, integer, text, list
// of texts) kept in one JSON file in the data folder. Reads are answered from memory;
// every write replaces the file atomically (temporary file, flush, rename), so a crash
// or power cut during a write leaves either the old or the new store, never a broken one.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

class PreferenceStore
{
public:
    // The process-wide store. Before open() is called it opens the default file
    // (preferences.json in the data folder) on first use.
    static PreferenceStore &instance();

    // Loads every key of the store at `filePath` (which need not exist yet). A file that
    // cannot be read or parsed is reported in the debug log, set aside as
    // "{file}.corrupt-{time}" and the store starts empty.
    void open(const QString &filePath);
    QString filePath() const { return m_path; }
    static QString defaultFilePath();

    bool contains(const QString &key) const;
    std::optional<bool> getBool(const QString &key) const;
    std::optional<qint64> getInt(const QString &key) const;
    std::optional<QString> getString(const QString &key) const;
    std::optional<QStringList> getStringList(const QString &key) const;

    // Each write completes (file replaced and flushed) before it returns; on failure it
    // throws KestrovaError and the store keeps its earlier value.
    void setBool(const QString &key, bool value);
    void setInt(const QString &key, qint64 value);
    void setString(const QString &key, const QString &value);
    void setStringList(const QString &key, const QStringList &value);
    void remove(const QString &key);

    QStringList keys() const;

private:
    void ensureOpen() const;
    void write(const QString &key, const std::optional<QVariant> &value);
    void save() const;

    QString m_path;
    QVariantMap m_values;
    bool m_open = false;
};

// Preference keys of the application.
namespace PreferenceKeys {
inline const QString installed = QStringLiteral("installed");
inline const QString domain = QStringLiteral("domain");
inline const QString adminVerified = QStringLiteral("admin_verified");
inline const QString isLoggedIn = QStringLiteral("is_logged_in");
inline const QString studentId = QStringLiteral("student_id");
inline const QString userId = QStringLiteral("user_id");
inline const QString studentName = QStringLiteral("student_name");
inline const QString registrationNumber = QStringLiteral("registration_number");
inline const QString studentClassId = QStringLiteral("student_class_id");
inline const QString studentDepartmentId = QStringLiteral("student_department_id");

// "exam_order_{examId}_{userId}_{assessmentType}"
QString examOrder(qint64 examId, qint64 userId, const QString &assessmentType);
} // namespace PreferenceKeys
