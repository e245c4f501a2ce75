// The exam portal's sign-in: looks a registration number up in school.db and writes the
// StudentSession into the preference store. Shared by the portal screen and the CLI.
#pragma once

#include "RowMap.h"

#include <QString>

struct SignInOutcome {
    enum class Status { Success, EmptyNumber, NotFound, Failed };
    Status status = Status::Failed;
    // The text the portal shows; empty on success.
    QString message;
    // The student's row (students.* plus username, role, class_name, dept_name) on success.
    RowMap student;
};

namespace StudentSignIn {

inline const QString emptyNumberMessage = QStringLiteral("Please enter your registration number.");
inline const QString notFoundMessage = QStringLiteral("Student not found. Please check your registration number.");
inline const QString failedMessage = QStringLiteral("Unable to access the local database.");

// Runs the whole sign-in for the text typed into the field. Failures are written to the
// debug log as "Student login error: {error}".
SignInOutcome signIn(const QString &typedNumber);

// A column read strictly as a decimal integer: an integer value as it is, a text (or
// blob) parsed with white space around it ignored; a real (12.0) or null does not parse.
std::optional<qint64> strictInteger(const QVariant &value);

} // namespace StudentSignIn
