/*
 * Fills an empty database with a deterministic school for the results benchmarks. generateSchool
 * creates every table from tableDefinitions, with or without integer primary keys, then inserts
 * settings, sessions, terms, classes, departments, subjects and their links, and students with
 * their fees. For each class, subject and assessment kind it adds one examination with its
 * questions, plus an attempt and answers for each student of that class whose department takes the
 * subject. Every insert goes through Inserter, whose count also numbers the next id, all inside
 * one transaction committed at the end. A fixed seed keeps the random values the same from run to
 * run.
 */
#include "GeneratedSchool.h"

#include "Database.h"

#include <QStringList>
#include <random>

namespace {

// Table definitions; "{key}" marks the column that becomes the primary key.
const QStringList tableDefinitions = {
    QStringLiteral(
        "settings (id {key}, school_name TEXT, current_session_id INTEGER, current_term_id INTEGER, "
        "active_assessment_type TEXT)"),
    QStringLiteral("sessions (session_id {key}, session_name TEXT)"),
    QStringLiteral("terms (term_id {key}, term_name TEXT)"),
    QStringLiteral("classes (class_id {key}, class_name TEXT)"),
    QStringLiteral("departments (dept_id {key}, dept_name TEXT)"),
    QStringLiteral("subjects (subject_id {key}, subject_name TEXT)"),
    QStringLiteral("subject_departments (id {key}, subject_id INTEGER, dept_id INTEGER)"),
    QStringLiteral("students (student_id {key}, user_id INTEGER, full_name TEXT, registration_number TEXT, "
                   "class_id INTEGER, department_id INTEGER, status INTEGER, profile_image TEXT)"),
    QStringLiteral("student_fees (id {key}, student_id INTEGER, session_id INTEGER, term_id INTEGER, amount "
                   "NUMERIC, paid_amount NUMERIC)"),
    QStringLiteral(
        "exam_subjects (id {key}, start_date TEXT, duration_minutes INTEGER, assessment_type TEXT, "
        "subject_id INTEGER, class_id INTEGER, term_id INTEGER, session_id INTEGER)"),
    QStringLiteral(
        "questions (id {key}, exam_id INTEGER, assessment_type TEXT, question TEXT, option_a TEXT, "
        "option_b TEXT, option_c TEXT, option_d TEXT, correct_answer TEXT, image TEXT, question_type "
        "TEXT, marks INTEGER)"),
    QStringLiteral(
        "exam_attempts (id {key}, user_id INTEGER, exam_id INTEGER, assessment_type TEXT, start_time "
        "INTEGER, remaining_time INTEGER, submitted INTEGER, submitted_at TEXT)"),
    QStringLiteral(
        "exam_answers (id {key}, user_id INTEGER, student_id INTEGER, exam_id INTEGER, question_id "
        "INTEGER, selected_option TEXT, submitted_at TEXT, assessment_type TEXT)"),
    QStringLiteral("exam_settings (id {key}, display_results INTEGER)"),
};

// The order matches questionCounts below, so k picks both the kind and its number of questions.
const char *const kinds[] = { "first_ca", "second_ca", "exam" };
// Correct answers and chosen options are single letters drawn from this string with random() % 4.
const QString letters = QStringLiteral("ABCD");

// Inserts rows through one prepared statement.
class Inserter
{
public:
    // Builds "INSERT INTO table VALUES (?, ...)" with one placeholder per column, e.g. "(?, ?, ?)"
    // for 3, so callers must pass every column in declared table order.
    Inserter(Database &database, const QString &table, int columns)
        : m_statement(database,
            QStringLiteral("INSERT INTO %1 VALUES (%2)")
                .arg(table, QStringList(columns, QStringLiteral("?")).join(QStringLiteral(", "))))
    { }

    // Binds, steps, then resets so the statement is ready for the next row. Callers number ids as
    // count() + 1, so ids run 1, 2, 3 within each table.
    void add(const QVariantList &values)
    {
        m_statement.bindAll(values);
        m_statement.step();
        m_statement.reset();
        ++m_count;
    }
    qint64 count() const { return m_count; }

private:
    Statement m_statement;
    qint64 m_count = 0;
};

} // namespace

GeneratedSchool generateSchool(Database &database, const SchoolShape &shape, bool primaryKeys)
{
    // A fixed seed makes names, fee payments, correct letters and chosen answers repeat exactly
    // between runs and between the two schools.
    std::mt19937 random(20240917);
    // True when random() % 100 falls below percent, so chance(97) holds for residues 0 to 96.
    auto chance = [&random](int percent) { return int(random() % 100) < percent; };

    // Table creation and every insert run in this one transaction, committed only at the end.
    Transaction transaction(database);
    for (const QString &definition : tableDefinitions) {
        QString sql = QStringLiteral("CREATE TABLE ") + definition;
        // With primaryKeys, "id {key}" becomes "id INTEGER PRIMARY KEY", otherwise plain "id
        // INTEGER"; the other columns are the same either way.
        sql.replace(QStringLiteral("{key}"),
            primaryKeys ? QStringLiteral("INTEGER PRIMARY KEY") : QStringLiteral("INTEGER"));
        database.executeScript(sql);
    }

    GeneratedSchool school;
    // These ids match the settings row inserted next, and class 1 is the one that gets the largest
    // share of students below.
    school.currentSessionId = 3;
    school.currentTermId = 1;
    school.largestClassId = 1;
    database.execute(QStringLiteral("INSERT INTO settings VALUES (1, 'Generated College', 3, 1, 'exam')"));
    database.execute(QStringLiteral("INSERT INTO exam_settings VALUES (1, 1)"));
    database.executeScript(
        QStringLiteral("INSERT INTO sessions VALUES (1, '2022/2023'), (2, '2023/2024'), (3, "
                       "'2024/2025'); INSERT INTO terms VALUES (1, 'First Term'), (2, 'Second "
                       "Term'), (3, 'Third Term');"));

    Inserter classes(database, QStringLiteral("classes"), 2);
    // Class c=6 is named "JSS 2B": (6-1)/4+1 gives 2 and (6-1)%4 gives B.
    for (int c = 1; c <= shape.classes; ++c)
        classes.add({ c, QStringLiteral("JSS %1%2").arg((c - 1) / 4 + 1).arg(QChar(u'A' + (c - 1) % 4)) });

    // Subjects 1 .. commonSubjects are common; then departmentSubjects per department.
    Inserter departments(database, QStringLiteral("departments"), 2);
    Inserter subjects(database, QStringLiteral("subjects"), 2);
    Inserter subjectDepartments(database, QStringLiteral("subject_departments"), 3);
    // With the defaults, 5 common subjects + 3 departments × 10 gives 35 subjects.
    const int subjectCount = shape.commonSubjects + shape.departments * shape.departmentSubjects;
    for (int s = 1; s <= subjectCount; ++s)
        subjects.add({ s, QStringLiteral("Subject %1").arg(s, 2, 10, QLatin1Char('0')) });
    // Each department is linked to all common subjects and then to its own block; with the
    // defaults department 2 gets subjects 16 to 25.
    for (int d = 1; d <= shape.departments; ++d) {
        departments.add({ d, QStringLiteral("Department %1").arg(d) });
        for (int s = 1; s <= shape.commonSubjects; ++s)
            subjectDepartments.add({ subjectDepartments.count() + 1, s, d });
        for (int s = 0; s < shape.departmentSubjects; ++s)
            subjectDepartments.add({ subjectDepartments.count() + 1,
                shape.commonSubjects + (d - 1) * shape.departmentSubjects + s + 1, d });
    }
    // Inverts the numbering above: subject 18 gives (18-5-1)/10+1 = 2, so only department 2 takes
    // it, and every department takes subjects 1 to 5.
    auto departmentTakes = [&shape](int department, int subject) {
        if (subject <= shape.commonSubjects)
            return true;
        return (subject - shape.commonSubjects - 1) / shape.departmentSubjects + 1 == department;
    };

    // Students: the largest class first, the others share the rest evenly.
    struct Student
    {
        qint64 id;
        qint64 userId;
        int classId;
        int department;
    };
    // Students are kept grouped by class so the examination loop can reach each class's students
    // directly.
    QList<QList<Student>> byClass(shape.classes);
    Inserter students(database, QStringLiteral("students"), 8);
    Inserter fees(database, QStringLiteral("student_fees"), 6);
    for (int i = 0; i < shape.students; ++i) {
        // The first largestClass students go to class 1, the rest round-robin over classes 2 and
        // up: with the defaults, i=70 goes to class 2, i=92 to 24 and i=93 back to 2.
        const int classId = i < shape.largestClass ? 1 : 2 + (i - shape.largestClass) % (shape.classes - 1);
        // Departments cycle 1..departments by index, and user ids start at 5001, which attempts
        // and answers reuse.
        const Student student { i + 1, 5000 + i + 1, classId, i % shape.departments + 1 };
        byClass[classId - 1].append(student);
        // The registration number is padded to 5 digits (id 42 gives GEN/00042), and status is 1
        // for about 97 students in 100.
        students.add({ student.id, student.userId, QStringLiteral("Student %1").arg(random() % 100000),
            QStringLiteral("GEN/%1").arg(student.id, 5, 10, QLatin1Char('0')), classId, student.department,
            chance(97) ? 1 : 0, QVariant() });
        // Each student gets two fee rows per term in session 3: one of 45000, paid fully in about
        // 80% of cases, and one whose amounts are stored as text.
        for (int term = 1; term <= 3; ++term) {
            fees.add({ fees.count() + 1, student.id, 3, term, 45000, chance(80) ? 45000 : 10000 });
            fees.add({ fees.count() + 1, student.id, 3, term, QStringLiteral("5000"), QStringLiteral("0") });
        }
    }
    school.studentsCount = students.count();
    // The middle and the last student of class 1; the last is left without "exam" attempts below.
    school.sampleStudentId = byClass[0].at(byClass[0].size() / 2).id;
    school.dashboardStudentId = byClass[0].last().id;

    Inserter exams(database, QStringLiteral("exam_subjects"), 8);
    Inserter questions(database, QStringLiteral("questions"), 12);
    Inserter attempts(database, QStringLiteral("exam_attempts"), 8);
    Inserter answers(database, QStringLiteral("exam_answers"), 8);
    const int questionCounts[] = { shape.firstCaQuestions, shape.secondCaQuestions, shape.examQuestions };
    // One examination per class, subject and kind: with the defaults 24 × 35 × 3 = 2520
    // examinations and 24 × 35 × 50 = 42000 questions.
    for (int c = 1; c <= shape.classes; ++c) {
        for (int s = 1; s <= subjectCount; ++s) {
            for (int k = 0; k < 3; ++k) {
                const QString kind = QLatin1String(kinds[k]);
                const qint64 examId = exams.count() + 1;
                // k sets the month field and the subject the day field; the "exam" kind lasts 90
                // minutes and the others 30.
                exams.add({ examId,
                    QStringLiteral("2024-%1-%2 09:00:00")
                        .arg(10 + k)
                        .arg(s % 28 + 1, 2, 10, QLatin1Char('0')),
                    k == 2 ? 90 : 30, kind, s, c, school.currentTermId, school.currentSessionId });
                // Keeps each question's id with its correct letter so the answers below can be
                // right or wrong against it.
                QList<std::pair<qint64, QString>> examQuestions;
                for (int q = 0; q < questionCounts[k]; ++q) {
                    const qint64 questionId = questions.count() + 1;
                    const QString correct = letters.at(int(random() % 4));
                    questions.add({ questionId, examId, kind, QStringLiteral("Question %1").arg(questionId),
                        QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"),
                        correct, QVariant(), QStringLiteral("objective"), 1 });
                    examQuestions.append({ questionId, correct });
                }
                for (const Student &student : byClass[c - 1]) {
                    // A student only sits subjects their department takes, common or their own
                    // block.
                    if (!departmentTakes(student.department, s))
                        continue;
                    // This leaves the dashboard student with no attempt and no answers for the
                    // "exam" kind.
                    if (student.id == school.dashboardStudentId && kind == QLatin1String("exam"))
                        continue;
                    // Each attempt is stored as submitted, with no time remaining.
                    attempts.add({ attempts.count() + 1, student.userId, examId, kind, 1727773200, 0, 1,
                        QStringLiteral("2024-10-01T09:30:00.000") });
                    for (const auto &[questionId, correct] : examQuestions) {
                        // The correct letter is chosen in about 60% of cases; otherwise a random
                        // letter, which may also be correct.
                        const QString chosen = chance(60) ? correct : letters.at(int(random() % 4));
                        answers.add({ answers.count() + 1, student.userId, student.id, examId, questionId,
                            chosen, QStringLiteral("2024-10-01T09:20:00.000"), kind });
                    }
                }
            }
        }
    }
    school.examsCount = exams.count();
    school.questionsCount = questions.count();
    school.attemptsCount = attempts.count();
    school.answersCount = answers.count();
    // Committing last means the whole school is written at once or not at all by this function.
    transaction.commit();
    return school;
}
