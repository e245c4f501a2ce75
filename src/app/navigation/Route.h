// Every full-window page of the application.
#pragma once

#include <QString>

enum class Route {
    Home,
    Welcome,
    Installation,
    DatabaseImport,
    Receipt,
    Exam,
    Settings,
    ExamDashboard,
    ExamResultsExport,
    TakeExam,
    TheoryExam,
    StudentResults,
};
