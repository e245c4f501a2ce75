/*
 * Runs the student sign-in. The typed number is trimmed and looked up through
 * LocalDB::loginStudent. The student and user ids must then read as positive integers before the
 * session keys are written to the preference store. Any exception becomes a Failed outcome
 * carrying the generic message, and the detail goes only to the debug log.
 */
#include "StudentSignIn.h"

#include "Conversions.h"
#include "Error.h"
#include "LocalDB.h"
#include "Logging.h"
#include "PreferenceStore.h"

namespace StudentSignIn {

std::optional<qint64> strictInteger(const QVariant &value)
{
    if (isNull(value))
        return std::nullopt;
    // Int and LongLong pass through, and a real is rejected even when whole. Anything else is
    // parsed from its text form, so " 42 " gives 42 but "4.2" gives nothing.
    switch (value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
        return value.toLongLong();
    case QMetaType::Double:
        return std::nullopt;
    default:
        return parseInteger(textOf(value));
    }
}

namespace {

void writeSession(const RowMap &student, qint64 studentId, qint64 userId)
{
    PreferenceStore &store = PreferenceStore::instance();
    // Each setter saves the file separately, so a failure midway leaves the earlier keys written.
    // The thrown KestrovaError reaches signIn's catch.
    store.setInt(PreferenceKeys::studentId, studentId);
    store.setInt(PreferenceKeys::userId, userId);
    store.setString(PreferenceKeys::studentName, textOf(student.value(QStringLiteral("full_name"))));
    store.setString(PreferenceKeys::registrationNumber,
                    textOf(student.value(QStringLiteral("registration_number"))));
    // Class and department ids are written only when they read as integers. Otherwise any earlier
    // stored value is left in place.
    if (const auto classId = strictInteger(student.value(QStringLiteral("class_id"))))
        store.setInt(PreferenceKeys::studentClassId, *classId);
    if (const auto departmentId = strictInteger(student.value(QStringLiteral("department_id"))))
        store.setInt(PreferenceKeys::studentDepartmentId, *departmentId);
}

SignInOutcome failure(const QString &error)
{
    qCDebug(lcLogin).noquote() << "Student login error:" << error;
    return {SignInOutcome::Status::Failed, failedMessage, {}};
}

} // namespace

SignInOutcome signIn(const QString &typedNumber)
{
    const QString number = typedNumber.trimmed();
    if (number.isEmpty())
        return {SignInOutcome::Status::EmptyNumber, emptyNumberMessage, {}};

    try {
        const std::optional<RowMap> student = LocalDB::loginStudent(number);
        if (!student)
            return {SignInOutcome::Status::NotFound, notFoundMessage, {}};

        const auto studentId = strictInteger(student->value(QStringLiteral("student_id")));
        // A non-positive or unreadable id is treated as a failure, not as "not found", so the user
        // sees failedMessage.
        if (!studentId || *studentId <= 0)
            throw KestrovaError(QStringLiteral("Student ID was not found."));
        const auto userId = strictInteger(student->value(QStringLiteral("user_id")));
        if (!userId || *userId <= 0)
            throw KestrovaError(QStringLiteral("User ID was not found for this student."));

        writeSession(*student, *studentId, *userId);
        return {SignInOutcome::Status::Success, {}, *student};
    } catch (const KestrovaError &error) {
        return failure(error.message());
    } catch (const std::exception &error) {
        return failure(QString::fromUtf8(error.what()));
    }
}

} // namespace StudentSignIn
