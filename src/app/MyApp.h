// The root of the application: builds the window and shows the first page.
#pragma once

#include <QObject>

class QQmlApplicationEngine;
class Navigator;
class DialogService;

class MyApp : public QObject
{
    Q_OBJECT

public:
    explicit MyApp(bool isInstalled, QObject *parent = nullptr);

    bool isInstalled() const { return m_isInstalled; }
    Navigator *navigator() const { return m_navigator; }
    DialogService *dialogs() const { return m_dialogs; }

    // Loads the window into `engine` and shows HomeScreen when the installation is done,
    // WelcomeScreen otherwise. Answers false when the window could not be loaded.
    bool build(QQmlApplicationEngine &engine);

private:
    bool m_isInstalled;
    Navigator *m_navigator;
    DialogService *m_dialogs;
};
