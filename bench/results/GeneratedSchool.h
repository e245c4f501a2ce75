// A generated school of realistic size for the benchmarks: classes, departments,
// subjects, students, fees, examinations of the current term with their questions, and
// every student's attempts and answers.
#pragma once

#include <QString>

class Database;

struct SchoolShape
{
    int students = 1500;
    int classes = 24;
    // The first class gets this many students, the others share the rest.
    int largestClass = 70;
    int departments = 3;
    // Subjects every department takes, and subjects of one department only.
    int commonSubjects = 5;
    int departmentSubjects = 10;
    // Questions per examination of first_ca, second_ca and exam.
    int firstCaQuestions = 10;
    int secondCaQuestions = 10;
    int examQuestions = 30;
};

struct GeneratedSchool
{
    qint64 studentsCount = 0;
    qint64 examsCount = 0;
    qint64 questionsCount = 0;
    qint64 attemptsCount = 0;
    qint64 answersCount = 0;
    // A student of the largest class, and that class.
    qint64 sampleStudentId = 0;
    // A student of the largest class who has not begun the current assessment ("exam"),
    // as on the dashboard before the examinations.
    qint64 dashboardStudentId = 0;
    qint64 largestClassId = 0;
    qint64 currentSessionId = 0;
    qint64 currentTermId = 0;
};

// Fills an empty database. With `primaryKeys` the id columns are declared INTEGER PRIMARY
// KEY, as a typical package would; without, the tables carry no key and no index at all.
GeneratedSchool generateSchool(Database &database, const SchoolShape &shape, bool primaryKeys);
