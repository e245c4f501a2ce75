// The exam portal: a student signs in with a registration number.
#pragma once

#include "Screen.h"

class ExamScreen : public Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the navigator")
    Q_PROPERTY(QString registrationNumber READ registrationNumber WRITE setRegistrationNumber NOTIFY
                   registrationNumberChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorMessageChanged)

public:
    explicit ExamScreen(const ScreenContext &context, QObject *parent = nullptr);

    QString registrationNumber() const { return m_registrationNumber; }
    void setRegistrationNumber(const QString &number);
    bool isLoading() const { return m_isLoading; }
    QString errorMessage() const { return m_errorMessage; }

    // Signs the student in and opens the exam dashboard; on failure shows the message.
    Q_INVOKABLE void loginStudent();
    Q_INVOKABLE void openOfflineResults();

signals:
    void registrationNumberChanged();
    void isLoadingChanged();
    void errorMessageChanged();

private:
    void setLoading(bool loading);
    void setErrorMessage(const QString &message);

    QString m_registrationNumber;
    bool m_isLoading = false;
    QString m_errorMessage;
};
