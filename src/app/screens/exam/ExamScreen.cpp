/*
 * Backs the student sign-in page. loginStudent validates the number, marks the screen as loading,
 * runs the sign-in call, and then either shows its message or pushes the exam dashboard; the other
 * route opens the offline results export.
 */
#include "ExamScreen.h"

#include "Navigator.h"
#include "StudentSignIn.h"

ExamScreen::ExamScreen(const ScreenContext &context, QObject *parent)
    : Screen(context, parent)
{
}

void ExamScreen::setRegistrationNumber(const QString &number)
{
    if (m_registrationNumber == number)
        return;
    m_registrationNumber = number;
    emit registrationNumberChanged();
}

void ExamScreen::setLoading(bool loading)
{
    if (m_isLoading == loading)
        return;
    m_isLoading = loading;
    emit isLoadingChanged();
}

void ExamScreen::setErrorMessage(const QString &message)
{
    if (m_errorMessage == message)
        return;
    m_errorMessage = message;
    emit errorMessageChanged();
}

void ExamScreen::loginStudent()
{
    // A second press while a sign-in is running is ignored.
    if (m_isLoading)
        return;
    // A number made only of spaces is rejected here, but the untrimmed text is what gets passed to
    // signIn.
    if (m_registrationNumber.trimmed().isEmpty()) {
        setErrorMessage(StudentSignIn::emptyNumberMessage);
        return;
    }
    setLoading(true);
    setErrorMessage({});

    const SignInOutcome outcome = StudentSignIn::signIn(m_registrationNumber);
    // signIn returns before this check, so the screen may already be gone; then loading and error
    // state are left as they are.
    if (!isShown())
        return;
    setLoading(false);
    if (outcome.status != SignInOutcome::Status::Success) {
        setErrorMessage(outcome.message);
        return;
    }
    navigator()->push(Route::ExamDashboard);
}

void ExamScreen::openOfflineResults()
{
    navigator()->push(Route::ExamResultsExport);
}
